// Input that arrives while an operation lets events run (a sound, the deal's
// steps, Show aces' wait, a question) is refused: whatever the player does
// then, the game ends up exactly as the first operation alone leaves it.
#include "game/GameFixture.h"

#include <functional>
#include <map>

namespace mornelle::testing {
namespace {

// What an operation may change, the clock's own time aside.
struct Snapshot {
    // Built from the whole board; with the fields after it, everything an operation may change
    // enters the defaulted comparison.
    RulesState rules;
    std::int16_t score = 0;
    std::string lbScore;
    std::array<Picture, SlotCount + 1> slots{};
    Picture hand;
    std::array<Picture, 5> aces{};
    std::array<bool, 5> aceMarks{};
    std::array<Suit, RowCount + 1> markers{};
    bool undoArmed = false;
    bool inProgress = false;
    bool timerOn = false;
    bool minimized = false;
    std::uint32_t deal = 0;
    HintShown hint;
    std::map<std::string, std::string> store;
    std::vector<std::string> sounds;
    std::uint64_t gamesPlayed = 0;
    // Memberwise comparison over every field, so one differing picture, sound or stored value
    // fails the check.
    bool operator==(const Snapshot&) const = default;
};

// A fixture that tests create by hand, several per test, rather than through TEST_F.
class World : public GameFixture {
public:
    // gtest's Test declares TestBody pure virtual; this empty body lets World be constructed
    // directly.
    void TestBody() override {}
    Snapshot Take() const
    {
        const Board& b = game.board;
        // The braces initialize Snapshot in field order, so these values must keep that order.
        return {b,
                b.Score,
                b.LbScore(),
                b.SlotShows,
                b.EncoursShows,
                b.AceShows,
                b.AceMarked,
                b.RowMarkerShows,
                b.UndoArmed,
                b.GameInProgress,
                b.TimerOn,
                b.WindowMinimized,
                b.DealNumber,
                b.hint,
                services.store,
                services.sounds,
                game.GamesPlayed()};
    }
    using GameFixture::Deal;
    using GameFixture::Hold;
    using GameFixture::services;
    // Exposes the fixture's protected game and board to the scenario lambdas, which are not
    // members.
    Game& G() { return game; }
    Board& B() { return board; }
};

// before sets the board up and operation is the call under test; both run the same way on a
// reference World and on each disturbed one.
struct Scenario {
    const char* what;
    std::function<void(World&)> before;
    std::function<void(World&)> operation;
};

struct Input {
    const char* what;
    std::function<void(Game&)> give;
};

void InGame(World& w) { w.Deal(SortedDeck()); }
void BetweenGames(World& w)
{
    w.Deal(SortedDeck());
    w.G().EndGameNow();
}

const Scenario Scenarios[] = {
    {"an accepted drop",
     [](World& w) {
         InGame(w);
         w.Hold(1);
     },
     [](World& w) { w.G().DropOnSlot(1); }},
    {"a refused drop",
     [](World& w) {
         InGame(w);
         w.Hold(1);
     },
     [](World& w) { w.G().DropOnSlot(5); }},
    {"a drag entering a slot", InGame, [](World& w) { w.G().DragOverSlot(3, DragState::Enter); }},
    {"a stock card taken",
     [](World& w) {
         // Stock place 1 holds card 5, not an Ace, unlike the sorted deal of the next scenario.
         w.Deal(DeckWith({{49, 5}}));
     },
     [](World& w) { w.G().TakeFromStock(1); }},
    {"an Ace taken from the stock", InGame, [](World& w) { w.G().TakeFromStock(1); }},
    {"an undo",
     [](World& w) {
         InGame(w);
         w.Hold(1);
         w.G().DropOnSlot(1);
     },
     [](World& w) { w.G().UndoLastPlacement(); }},
    {"Show aces",
     [](World& w) {
         w.Deal(DeckWith({{7, 26}}));
     },
     [](World& w) { w.G().ShowAces(); }},
    {"a new game", BetweenGames, [](World& w) { w.G().NewGame(); }},
    {"the end of a game that enters the table",
     [](World& w) {
         InGame(w);
         w.Hold(1);
         w.G().DropOnSlot(1);
     },
     [](World& w) { w.G().EndGameNow(); }},
    {"the placement that ends the game",
     [](World& w) {
         // With the stock emptied and three Aces already set aside, card 2 dropped on slot 2
         // uncovers the last Ace and so ends the game.
         w.Deal(DeckWith({{2, 13}}));
         Board& b = w.B();
         b.InStock.fill(false);
         b.AcesTurned = 3;
         // Places 1 to 3 already hold the other three Aces, matching AcesTurned; the entries at
         // index 0 and 4 are NoCard.
         b.AcePlace = {NoCard, 26, 39, 52, NoCard};
         w.Hold(2);
     },
     [](World& w) { w.G().DropOnSlot(2); }},
    {"deleting the scores",
     [](World& w) {
         BetweenGames(w);
         // Answers the confirmation yes, so the operation goes on and lets events run while
         // asking.
         w.services.yesNoAnswers.push_back(true);
     },
     [](World& w) { w.G().DeleteScores(); }},
    {"choosing a deal",
     [](World& w) {
         BetweenGames(w);
         // The deal number typed in reply to the question.
         w.services.nameAnswers.push_back("42");
     },
     [](World& w) { w.G().ChooseDeal(); }},
    {"resetting the statistics",
     [](World& w) {
         BetweenGames(w);
         w.services.yesNoAnswers.push_back(true);
     },
     [](World& w) { w.G().ResetStatistics(); }},
};

const Input Inputs[] = {
    {"a second drop", [](Game& g) { g.DropOnSlot(1); }},
    {"a drop elsewhere", [](Game& g) { g.DropOnSlot(2); }},
    {"a stock click", [](Game& g) { g.TakeFromStock(2); }},
    {"an undo", [](Game& g) { g.UndoLastPlacement(); }},
    {"F2", [](Game& g) { g.NewGame(); }},
    {"replaying the deal", [](Game& g) { g.ReplayDeal(); }},
    {"End the game", [](Game& g) { g.EndGameNow(); }},
    {"Show aces", [](Game& g) { g.ShowAces(); }},
    {"a drag", [](Game& g) { g.DragOverSlot(9, DragState::Enter); }},
    {"a hint", [](Game& g) { g.ShowHint(); }},
    {"the pause key", [](Game& g) { g.PauseGame(); }},
};

TEST(Reentry, InputWhileAnOperationLetsEventsRunChangesNothing)
{
    for (const Scenario& scenario : Scenarios) {
        SCOPED_TRACE(scenario.what);
        // The reference run: the same setup and operation with no input injected.
        World alone;
        scenario.before(alone);
        scenario.operation(alone);
        const Snapshot expected = alone.Take();

        for (const Input& input : Inputs) {
            SCOPED_TRACE(input.what);
            World world;
            scenario.before(world);
            bool delivered = false;
            bool commandsAllowed = true;
            // Called when the operation lets events run, as a player's input would arrive then.
            world.services.inputWhileEventsRun.push_back([&] {
                delivered = true;
                // Records whether any of three menu commands is offered mid-operation; each must
                // be refused.
                commandsAllowed = world.G().CommandAllowed(Command::New) || world.G().CommandAllowed(Command::Fin) ||
                                  world.G().CommandAllowed(Command::ShowAces);
                input.give(world.G());
            });
            scenario.operation(world);
            // Otherwise the operation let no events run and proves nothing.
            ASSERT_TRUE(delivered);
            EXPECT_FALSE(commandsAllowed);
            // Whole-state equality; the two checks after it repeat score and placed count so a
            // failure shows the differing value.
            EXPECT_TRUE(world.Take() == expected);
            EXPECT_EQ(world.G().board.Score, expected.score);
            EXPECT_EQ(world.G().board.PlacedCount(), expected.rules.PlacedCount());
        }
    }
}

// Sounds come after the change they belong to: while a placement's sound
// plays, the slot is already placed and the score already counts it.
TEST(Reentry, AnOperationsStateIsWholeBeforeItsFirstSound)
{
    World world;
    InGame(world);
    world.Hold(1);
    // Cleared so that a non-empty list afterwards proves the drop itself played a sound.
    world.services.sounds.clear();
    bool placedWhenHeard = false;
    std::int16_t scoreWhenHeard = 0;
    // Runs while the drop's sound plays and captures slot and score as the player would see them
    // then.
    world.services.inputWhileEventsRun.push_back([&] {
        placedWhenHeard = world.G().board.SlotPlaced[1];
        scoreWhenHeard = world.G().board.Score;
    });
    world.G().DropOnSlot(1);
    ASSERT_FALSE(world.services.sounds.empty());
    EXPECT_TRUE(placedWhenHeard);
    EXPECT_EQ(scoreWhenHeard, world.G().board.Score);
}

// The window closes what was asked during an operation once it has finished:
// it hears of the end of each outermost operation once, never of a refused one.
TEST(Reentry, TheEndOfEachOutermostOperationIsToldOnce)
{
    World world;
    InGame(world);
    world.Hold(1);
    const int before = world.services.operationsFinished;
    // An undo tried inside the drop's events is refused and must not be reported as a finished
    // operation.
    world.services.inputWhileEventsRun.push_back([&] { world.G().UndoLastPlacement(); });
    world.G().DropOnSlot(1);
    // Exactly one more: the drop, with nothing for the refused nested undo.
    EXPECT_EQ(world.services.operationsFinished, before + 1);
}

} // namespace
} // namespace mornelle::testing
