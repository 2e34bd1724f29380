// The per-user options, read from their table: each one's store value, its
// default, what a damaged value reads as; the question before giving up a
// game; and the docs' list of keys against the table.
#include "game/UserOptions.h"
#include "game/GameFixture.h"

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace mornelle::testing {
namespace {

class UserOptionsTest : public GameFixture {
protected:
    std::unique_ptr<Game> Restart()
    {
        auto next = std::make_unique<Game>(services, Folders{folder, folder});
        next->Load();
        return next;
    }
};

// Every option, stored values one by one: only "1" and "0" are values; a
// missing, damaged or edited one is the option's default.
TEST_F(UserOptionsTest, EachOptionReadsItsStoredValueOrItsDefault)
{
    struct Case {
        std::optional<std::string> stored;
        std::optional<bool> reads; // nullopt: the default
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt}, {"1", true},           {"0", false},
        {"", std::nullopt},           {"01", std::nullopt},  {" 1", std::nullopt},
        {"true", std::nullopt},       {"yes", std::nullopt}, {std::string("1\0", 2), std::nullopt},
    };
    for (const UserOptionRow& row : UserOptionTable) {
        const std::string key(row.key);
        EXPECT_EQ(game.Option(row.option), row.defaultOn) << key << " before any load";
        for (const Case& c : cases) {
            if (c.stored) services.store[key] = *c.stored;
            else services.store.erase(key);
            EXPECT_EQ(Restart()->Option(row.option), c.reads.value_or(row.defaultOn))
                << key << " stored as \"" << c.stored.value_or("(none)") << "\"";
        }
        // A change is written at once, under the option's own key only.
        const auto before = services.store;
        game.SetOption(row.option, !row.defaultOn);
        EXPECT_EQ(services.store[key], row.defaultOn ? "0" : "1") << key;
        EXPECT_EQ(Restart()->Option(row.option), !row.defaultOn) << key;
        for (const auto& [name, value] : before) {
            if (name == key) continue;
            EXPECT_EQ(services.store[name], value) << key << " changed " << name;
        }
    }
}

// With the option on, End Game during a game asks first and a "no" leaves
// the game as it was; off (the default) nothing is asked. A new deal cannot
// give a game up: its entries are off during a game.
TEST_F(UserOptionsTest, EndingAGameAsksFirstOnlyWithTheOption)
{
    struct Case {
        bool optionOn;
        bool answer;
        bool asked;
        bool gameEnds;
    };
    const Case cases[] = {
        {false, false, false, true},
        {true, false, true, false},
        {true, true, true, true},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.optionOn ? "on" : "off") + (c.answer ? ", yes" : ", no");
        game.SetOption(UserOption::ConfirmGiveUp, false);
        Deal(WinningDeck());
        game.TakeFromStock(1);
        game.SetOption(UserOption::ConfirmGiveUp, c.optionOn);
        EXPECT_FALSE(game.CommandAllowed(Command::New)) << label;
        const Play before = board;
        const std::int64_t played = game.statistics.played;
        services.yesNoAnswers = {c.answer};
        game.EndGameNow();
        EXPECT_EQ(services.yesNoAnswers.empty(), c.asked) << label;
        EXPECT_EQ(board.GameInProgress, !c.gameEnds) << label;
        EXPECT_EQ(game.statistics.played, played + (c.gameEnds ? 1 : 0)) << label;
        if (!c.gameEnds) {
            EXPECT_EQ(static_cast<const Play&>(board), before) << label;
        }
    }
    // Between games nothing is asked.
    game.SetOption(UserOption::ConfirmGiveUp, true);
    services.yesNoAnswers = {false};
    game.NewGame();
    EXPECT_TRUE(board.GameInProgress);
    EXPECT_EQ(services.yesNoAnswers.size(), 1u);
}

std::string ReadSourceFile(const char* path)
{
    std::ifstream in(std::string(MORNELLE_SOURCE_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The backquoted (README) or roman (manual page) words of a list.
std::set<std::string> KeysListed(const std::string& text, const std::string& listPattern)
{
    std::smatch list;
    if (!std::regex_search(text, list, std::regex(listPattern))) return {};
    std::set<std::string> keys;
    const std::string listed = list[1];
    const std::regex word("[A-Z][A-Za-z]+");
    for (std::sregex_iterator it(listed.begin(), listed.end(), word), end; it != end; ++it) keys.insert(it->str());
    return keys;
}

// The README and the manual page list the options' keys: exactly the
// table's; the headless docs give each headless command.
TEST(UserOptionDocs, ListTheTablesKeysAndCommands)
{
    std::set<std::string> keys;
    for (const UserOptionRow& row : UserOptionTable) keys.insert(std::string(row.key));
    EXPECT_EQ(KeysListed(ReadSourceFile("README.md"), R"(the options added since\s*\(([^)]*), 1 or\s+0\))"), keys);
    EXPECT_EQ(KeysListed(ReadSourceFile("packaging/mornelle.6"),
                         R"(the options added to the preferences\s*\.RB \(([^\n]*),\s*1 or 0)"),
              keys);

    const std::string headless = ReadSourceFile("docs/headless.md");
    for (const UserOptionRow& row : UserOptionTable) {
        if (row.headlessCommand.empty()) continue;
        EXPECT_NE(headless.find("| `" + std::string(row.headlessCommand) + " 0\\|1` |"), std::string::npos)
            << row.headlessCommand;
        EXPECT_NE(headless.find("\"" + std::string(row.key) + "\""), std::string::npos) << row.key;
    }
}

} // namespace
} // namespace mornelle::testing
