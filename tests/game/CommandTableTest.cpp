// The table of commands: a name looked up that is not in it stops at once,
// and its columns decide what the entries and the keys allow.
#include "game/Commands.h"
#include "game/GameFixture.h"

#include <stdexcept>

namespace mornelle::testing {
namespace {

// A misspelt name once gave a null entry that failed far from the typo.
TEST(CommandTableTest, ANameNotInTheTableFailsAtOnce)
{
    EXPECT_EQ(FindCommand("MnNwe"), nullptr);
    EXPECT_EQ(FindCommand(""), nullptr); // the command with no entry has no name
#ifdef NDEBUG
    EXPECT_THROW(CommandNamed("MnNwe"), std::invalid_argument);
#else
    EXPECT_DEATH(CommandNamed("MnNwe"), "no command has this object name");
#endif
    for (const CommandEntry& e : CommandTable()) {
        if (e.menu == MenuId::None) continue;
        EXPECT_EQ(CommandNamed(e.objectName).command, e.command) << e.objectName;
        EXPECT_EQ(&CommandOf(e.command), &e) << e.objectName;
    }
}

using CommandPredicateTest = GameFixture;

// Undo and Pause show their menu flags, but the right mouse button and the
// P key act whatever the entries show; every other command follows its entry.
TEST_F(CommandPredicateTest, EntriesThatOnlyShowStateDoNotBarTheirKeys)
{
    ASSERT_FALSE(board.GameInProgress);
    for (Command c : {Command::Undo, Command::Pause}) {
        EXPECT_FALSE(game.MenuEnabled(c)) << CommandOf(c).objectName;
        EXPECT_TRUE(game.CommandAllowed(c)) << CommandOf(c).objectName;
    }
    EXPECT_FALSE(game.MenuEnabled(Command::Fin));
    EXPECT_FALSE(game.CommandAllowed(Command::Fin));
}

// A replay of a line owns the board: the analysis and the reviews wait for
// its end, the other commands do not.
TEST_F(CommandPredicateTest, AReplayTurnsOffOnlyTheCommandsThatShowADeal)
{
    game.NewGame();
    game.EndGameNow();
    const struct {
        Command command;
        bool duringReplay;
    } cases[] = {
        {Command::AnalyseDeal, false}, {Command::ReviewGame, false}, {Command::ReviewStoredGame, false},
        {Command::New, true},          {Command::Statistics, true},  {Command::Sound, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.command));
        EXPECT_TRUE(game.MenuEnabled(c.command));
        EXPECT_TRUE(game.CommandAllowed(c.command));
        EXPECT_EQ(game.MenuEnabled(c.command, true), c.duringReplay);
        EXPECT_EQ(game.CommandAllowed(c.command, true), c.duringReplay);
    }
}

} // namespace
} // namespace mornelle::testing
