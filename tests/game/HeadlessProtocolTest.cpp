/*
 * Tests for the headless protocol, run one text line at a time through RunLine against a Session
 * that has its own folder, which is removed afterwards. Each command returns a JSON state line and
 * writes complaints to a separate stream. Member pulls single values out of the state line, and
 * Repeated and NewGameLine build the expected text and the input lines. The cases cover a whole
 * won game, the clock, bad lines, the deal check, the menu gates and JSON quoting.
 */
#include "GameFixture.h"
#include "Json.h"
#include "Protocol.h"

#include <sstream>

namespace mornelle::testing {
namespace {

using headless::RunLine;
using headless::Session;

// The raw JSON text of member `key` of the top-level object of `line`.
std::string Member(const std::string& line, const std::string& key)
{
    // Matches the first occurrence of the quoted key anywhere in the line, so a nested member with
    // the same name that comes earlier would be found instead.
    const std::string name = "\"" + key + "\":";
    const std::size_t at = line.find(name);
    // A readable placeholder, so a failing EXPECT_EQ shows which key was absent instead of an
    // empty string.
    if (at == std::string::npos) return "<missing " + key + ">";
    std::size_t i = at + name.size();
    const std::size_t start = i;
    // The value ends at a comma or closing bracket at depth 0, so for {"a":[1,2],"b":3} key a
    // gives [1,2] and key b gives 3.
    int depth = 0;
    bool inString = false;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (inString) {
            // Skips the character after a backslash, so an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            // A closer at depth 0 belongs to the enclosing object, so it ends the value and is not
            // part of it.
            if (depth == 0) break;
            --depth;
        } else if (c == ',' && depth == 0) {
            break;
        }
    }
    return line.substr(start, i - start);
}

// A JSON array of n copies of item, for example n = 2 with item false gives [false,false], and n =
// 0 gives [].
std::string Repeated(const std::string& item, int n)
{
    std::string text = "[";
    for (int i = 0; i < n; ++i) text += (i > 0 ? "," : "") + item;
    return text + "]";
}

// Lists deck places 1..52 in order, leaving out the unused index 0, as the 52 arguments of
// new_game.
std::string NewGameLine(const Deck& deck)
{
    std::string line = "new_game";
    for (int i = 1; i <= CardCount; ++i) line += " " + std::to_string(deck[i]);
    return line;
}

class ProtocolTest : public ::testing::Test {
protected:
    // Declared before session, so the folder exists when the Session is built from it.
    std::filesystem::path folder = FreshTestFolder();
    Session session{Folders{folder, folder}};
    std::ostringstream err;

    // Complaints go to err and the returned text is the state line.
    std::string Run(const std::string& line) { return RunLine(session, line, err); }
    ~ProtocolTest() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

TEST_F(ProtocolTest, AWholeGameWonOnAConstructedDeck)
{
    std::string state = Run(NewGameLine(WinningDeck()));
    EXPECT_EQ(Member(state, "sounds"), "[0,0,0,0,1,1,1,1]");
    EXPECT_EQ(Member(state, "game_in_progress"), "true");
    EXPECT_EQ(Member(state, "hand"), "\"P\"");

    state = Run("take_from_stock 1");
    EXPECT_EQ(Member(state, "hand"), "1");
    EXPECT_EQ(Member(state, "sounds"), "[2]");
    EXPECT_EQ(Member(state, "timer_on"), "true");

    for (int slot = 1; slot <= SlotCount; ++slot) {
        state = Run("drop " + std::to_string(slot));
        // Only the last placement, which completes slot 48, adds event 6 to the placement sound 3.
        ASSERT_EQ(Member(state, "sounds"), slot < SlotCount ? "[3]" : "[3,6]") << slot;
    }
    EXPECT_EQ(Member(state, "hand"), "\"P\"");
    EXPECT_EQ(Member(state, "direction"), "1");
    EXPECT_EQ(Member(state, "row_markers"), "[\"COEUR\",\"PIQUE\",\"CARREAU\",\"TREFLE\"]");
    EXPECT_EQ(Member(state, "score"), "910"); // 47 x 20 - 30

    // Sixty-five seconds of clock, which the finished game shows as 01:05 in label1.
    Run("ticks 65");
    Run("take_from_stock 2");
    Run("take_from_stock 3");
    // The three Aces left in the stock are taken, which ends the game after the chain is complete.
    state = Run("take_from_stock 4");

    EXPECT_EQ(Member(state, "game_in_progress"), "false");
    EXPECT_EQ(Member(state, "slot_marks"), Repeated("\"POSE\"", SlotCount));
    EXPECT_EQ(Member(state, "ace_shows"), "[13,26,39,52]");
    EXPECT_EQ(Member(state, "ace_marks"), Repeated("\"AS\"", 4));
    EXPECT_EQ(Member(state, "stock_visible"), Repeated("false", 4));
    // 910 - 65 seconds - 3 Aces from the stock, then the bonus of 61..70 s.
    EXPECT_EQ(Member(state, "score"), "1255");
    EXPECT_EQ(Member(state, "lb_bonus"), "\"0\"");
    EXPECT_EQ(Member(state, "label1"), "\"01:05\"");
    EXPECT_EQ(Member(state, "timer_on"), "false");
    EXPECT_EQ(Member(state, "sounds"), "[2,6,7]"); // the score enters the table
    EXPECT_EQ(Member(state, "pic_score_visible"), "true");
    EXPECT_EQ(Member(state, "row_markers"), Repeated("\"RIEN\"", 4));
    EXPECT_EQ(Member(state, "menus"),
              "{\"MnNew\":true,\"MnFin\":false,\"MnUndo\":false,\"MnPause\":false,\"MnAs\":false,"
              "\"MnPulzze\":true,\"MnDelScores\":true}");
    EXPECT_EQ(err.str(), "");
}

TEST_F(ProtocolTest, TheClockRunsOnlyWhileItsTimerIsOn)
{
    struct Step {
        const char* line;
        const char* label;
        const char* timer;
    };
    // new_game_seed sets up a game, but the timer stays off until the first stock card is taken.
    Run("new_game_seed 7");
    const Step steps[] = {
        {"ticks 5", "\"00:00\"", "false"},        // not started before the first stock click
        {"take_from_stock 1", "\"00:00\"", "true"},
        {"ticks 5", "\"00:05\"", "true"},
        {"pause", "\"00:05\"", "false"},
        {"ticks 3", "\"00:05\"", "false"},
        {"window_restored", "\"00:05\"", "true"},
        {"ticks 1", "\"00:06\"", "true"},
        {"window_minimized", "\"00:06\"", "false"},
    };
    // Each step is checked on the state line it returns, so the steps must run in the table's
    // order.
    for (const Step& step : steps) {
        const std::string state = Run(step.line);
        EXPECT_EQ(Member(state, "label1"), step.label) << step.line;
        EXPECT_EQ(Member(state, "timer_on"), step.timer) << step.line;
    }
}

TEST_F(ProtocolTest, ABadLineIsReportedAndChangesNothing)
{
    Run("new_game_seed 3");
    const std::string before = Run("state");
    struct Case {
        const char* line;
        const char* complaint;
    };
    const Case cases[] = {
        {"fly_away", "unknown command \"fly_away\""},
        {"drop", "drop: expects 1 argument(s), got 0"},
        {"drop 49", "drop: the slot must be a whole number from 1 to 48"},
        {"drop 4x", "not \"4x\""},
        {"drag_over 3 7", "the drag state must be"},
        {"take_from_stock 0", "the stock card must be"},
        {"ticks -1", "the tick count must be"},
        {"new_game_seed 5", "new_game_seed: MnNew is disabled"},
        {"undo now", "undo: expects 0 argument(s), got 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Cleared for each case so that the search looks only at this line's complaint.
        err.str("");
        const std::string state = Run(c.line);
        EXPECT_NE(err.str().find(c.complaint), std::string::npos) << err.str();
        // The state line still comes, with nothing played.
        EXPECT_EQ(state, before);
    }

    err.str("");
    // Blank lines and lines starting with # give no state line and no complaint.
    EXPECT_EQ(Run(""), "");
    EXPECT_EQ(Run("   # a comment"), "");
    EXPECT_EQ(err.str(), "");
}

TEST_F(ProtocolTest, ADealMustBeAPermutation)
{
    Deck deck = SortedDeck();
    // Place 52 repeats the card at place 51, so one card appears twice and another is missing.
    deck[52] = deck[51];
    std::string state = Run(NewGameLine(deck));
    EXPECT_NE(err.str().find("appears twice"), std::string::npos) << err.str();
    EXPECT_EQ(Member(state, "game_in_progress"), "false");

    err.str("");
    state = Run("new_game 1 2 3");
    EXPECT_NE(err.str().find("expects 52 argument(s), got 3"), std::string::npos) << err.str();
    EXPECT_EQ(Member(state, "game_in_progress"), "false");
}

TEST_F(ProtocolTest, MenuCommandsFollowTheirMenuAndTheMouseCommandsDoNot)
{
    // Between games: no Show aces, no End game; the sorted deck is there.
    Run("show_aces");
    Run("end_game_now");
    // Between games both entries are disabled, so both commands are refused with a named
    // complaint.
    EXPECT_NE(err.str().find("show_aces: MnAs is disabled"), std::string::npos);
    EXPECT_NE(err.str().find("end_game_now: MnFin is disabled"), std::string::npos);
    std::string state = Run("show_sorted_deck");
    EXPECT_EQ(Member(state, "stock_shows"), "[13,26,39,52]");

    err.str("");
    // Card 1 is fixed at place 49, the first stock place, so take_from_stock 1 picks it up later.
    Run(NewGameLine(DeckWith({{49, 1}})));
    state = Run("show_sorted_deck");
    EXPECT_NE(err.str().find("MnPulzze is disabled"), std::string::npos);
    // Show aces is allowed during a game and costs 30 points at once.
    state = Run("show_aces");
    EXPECT_EQ(Member(state, "score"), "-30");

    // Undo needs no enabled menu entry: the right button works anyway.
    Run("take_from_stock 1");
    Run("drop 1");
    state = Run("undo");
    // Undo plays event 5 and puts the card from slot 1 back in the hand.
    EXPECT_EQ(Member(state, "sounds"), "[5]");
    EXPECT_EQ(Member(state, "hand"), "1");

    state = Run("end_game_now");
    EXPECT_EQ(Member(state, "game_in_progress"), "false");
}

TEST(JsonText, StringsAreEscaped)
{
    struct Case {
        std::string text, json;
    };
    const Case cases[] = {
        {"plain", "\"plain\""},       {"a\"b", "\"a\\\"b\""},        {"back\\slash", "\"back\\\\slash\""},
        {"two\nlines", "\"two\\nlines\""}, {std::string("\x01", 1), "\"\\u0001\""}, {"Préférences", "\"Préférences\""},
    };
    for (const Case& c : cases) EXPECT_EQ(headless::QuoteJson(c.text), c.json) << c.text;

    headless::JsonWriter json;
    // The writer adds the commas between array items and between object members, as the expected
    // text shows.
    json.BeginObject().Key("a").BeginArray().Number(1).Null().Bool(false).EndArray();
    json.Key("b").BeginObject().Key("c").String("d").EndObject().EndObject();
    EXPECT_EQ(json.Text(), R"({"a":[1,null,false],"b":{"c":"d"}})");
}

} // namespace
} // namespace mornelle::testing
