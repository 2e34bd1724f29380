/*
 * Drives Game through the fixture's fake services and checks what the board shows. The clock tests
 * cover the cost of each tick, the bonus brackets and the values held at the 16-bit limits. The
 * event tests cover which window and menu events stop or start the timer, show the score panel or
 * clear the minimized flag. Show aces is checked through an event that runs during its timed wait
 * and records the slots: the cost, the restore afterwards, and which input the wait lets through.
 * The sorted-deck view is checked to change only pictures.
 */
#include "GameFixture.h"

#include <functional>

namespace mornelle::testing {
namespace {

using ClockTest = GameFixture;

TEST_F(ClockTest, EachTickCostsAPointAndTheBonusFallsByBrackets)
{
    struct Case {
        int ticks; // since the deal
        std::int16_t bonus;
        const char* label;
    };
    // The bonus is 1000 through 60 seconds, then 500 through 70, 300 through 80, 200 through 90,
    // and 100 from 91 on. The label's minutes may pass two digits, so 6000 seconds shows 100:00.
    const Case cases[] = {
        {1, 1000, "00:01"}, {60, 1000, "01:00"}, {61, 500, "01:01"},  {70, 500, "01:10"},
        {71, 300, "01:11"}, {80, 300, "01:20"},  {81, 200, "01:21"},  {90, 200, "01:30"},
        {91, 100, "01:31"}, {100, 100, "01:40"}, {101, 100, "01:41"}, {6000, 100, "100:00"},
    };
    Deal(SortedDeck());
    // done carries over between cases, so the ticks add up and the cases must come in rising
    // order.
    int done = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        for (; done < c.ticks; ++done) game.ClockTick();
        EXPECT_EQ(board.Bonus, c.bonus);
        EXPECT_EQ(board.LbBonus(), std::to_string(c.bonus));
        EXPECT_EQ(board.Label1(), c.label);
        EXPECT_EQ(board.ElapsedSeconds, c.ticks);
        EXPECT_EQ(board.Score, -c.ticks);
        EXPECT_EQ(board.LbScore(), std::to_string(-c.ticks));
    }
}

TEST_F(ClockTest, AVeryLongGameKeepsTheLowestBonusAndTheLowestScore)
{
    Deal(SortedDeck());
    // 546 minutes and 7 seconds: one more second no longer fits 16 bits.
    board.ClockMinutes = 546;
    board.ClockSeconds = 7;
    board.Bonus = 100;
    board.Score = INT16_MIN + 1;
    game.ClockTick();
    game.ClockTick();
    EXPECT_EQ(board.Bonus, 100);
    EXPECT_EQ(board.Label1(), "546:09");
    EXPECT_EQ(board.Score, INT16_MIN);
    EXPECT_EQ(board.LbScore(), "-32768");
}

// What stops and restarts the clock, and what shows the score table panel.
TEST_F(ClockTest, PauseAndWindowEventsSwitchTheClock)
{
    enum Action { Pause, Minimize, Restore, Activate, PrefsOpen, PrefsSave, Scale };
    struct Case {
        const char* what;
        bool inGame, timerBefore;
        Action action;
        bool timerAfter, panelAfter, minimizedAfter;
    };
    // Pause, minimize, opening the preferences and opening the scale panel stop the clock.
    // Restore, activate and saving the preferences start it only in a game. Only restore clears
    // the minimized flag. Only pause, minimize and opening the preferences hide the panel.
    const Case cases[] = {
        {"pause in a game", true, true, Pause, false, false, true},
        {"pause outside a game", false, false, Pause, false, false, true},
        {"minimize in a game", true, true, Minimize, false, false, true},
        {"restore in a game", true, false, Restore, true, true, false},
        {"restore outside a game", false, false, Restore, false, true, false},
        {"activate outside a game", false, false, Activate, false, true, true},
        {"activate in a game", true, true, Activate, true, true, true},
        {"preferences opened in a game", true, true, PrefsOpen, false, false, true},
        {"preferences saved in a game", true, false, PrefsSave, true, true, true},
        {"preferences saved outside a game", false, false, PrefsSave, false, true, true},
        {"scale panel in a game", true, true, Scale, false, true, true},
        {"scale panel outside a game", false, true, Scale, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board.GameInProgress = c.inGame;
        board.TimerOn = c.timerBefore;
        // Each case starts with the panel shown and the window marked minimized, so the
        // after-values show what the action itself changed.
        board.PicScoreVisible = true;
        board.WindowMinimized = true;
        switch (c.action) {
        case Pause: game.PauseGame(); break;
        case Minimize: game.WindowResized(true); break;
        case Restore: game.WindowResized(false); break;
        case Activate: game.WindowActivated(); break;
        case PrefsOpen: game.PreferencesOpened(); break;
        case PrefsSave: game.PreferencesSaved(); break;
        case Scale: game.ScalePanelOpened(); break;
        }
        EXPECT_EQ(board.TimerOn, c.timerAfter);
        EXPECT_EQ(board.PicScoreVisible, c.panelAfter);
        EXPECT_EQ(board.WindowMinimized, c.minimizedAfter);
    }

    // Activation with a game running leaves a hidden panel hidden.
    board.GameInProgress = true;
    board.PicScoreVisible = false;
    game.WindowActivated();
    EXPECT_FALSE(board.PicScoreVisible);
}

class ShowAcesTest : public GameFixture {
protected:
    // What the slots showed during the wait, seen by an event that runs in it.
    std::vector<Picture> seen;
    void LookDuringWait()
    {
        // Copies the whole array numbered from 1, element 0 included, which is why it holds
        // SlotCount + 1 entries.
        services.eventsDuringWait.push_back([this] { seen.assign(board.SlotShows.begin(), board.SlotShows.end()); });
    }
};

TEST_F(ShowAcesTest, TheHiddenAcesShowForAMomentAtACost)
{
    // This deck puts the Aces 13, 26, 39 and 52 at positions 5, 17, 30 and 48, so all four lie on
    // the board.
    Deal(DeckWith({{5, 13}, {17, 26}, {30, 39}, {48, 52}}));
    const std::int64_t start = services.clockMs;
    LookDuringWait();
    game.ShowAces();

    ASSERT_EQ(seen.size(), std::size_t{SlotCount + 1});
    for (int s = 1; s <= SlotCount; ++s) {
        const bool ace = IsAce(board.DeckOrder[s]);
        EXPECT_EQ(seen[s], ace ? Picture::face(board.DeckOrder[s]) : Picture::back()) << s;
        EXPECT_EQ(board.SlotShows[s], Picture::back()) << s;
    }
    // The peek lasts at least 1500 ms on the fake clock and costs 30 points from a score of 0.
    EXPECT_GE(services.clockMs - start, 1500);
    EXPECT_EQ(board.Score, -30);
    EXPECT_EQ(board.LbScore(), "-30");
    EXPECT_FALSE(game.ShowingAces());
}

TEST_F(ShowAcesTest, AcesInTheStockAreNotShownButStillCost)
{
    Deal(SortedDeck());
    LookDuringWait();
    game.ShowAces();
    // No slot turns face up, yet the 30 points are still charged.
    for (int s = 1; s <= SlotCount; ++s) EXPECT_EQ(seen[s], Picture::back()) << s;
    EXPECT_EQ(board.Score, -30);
}

TEST_F(ShowAcesTest, AnAceUncoveredEarlierShowsOverItsCardThenTheCardReturns)
{
    Deal(DeckWith({{2, 39}}));
    Hold(1);
    game.DropOnSlot(1);
    Hold(2);
    game.DropOnSlot(2); // uncovers the Ace of diamonds
    const std::int16_t score = board.Score;
    LookDuringWait();
    game.ShowAces();
    // During the wait, slot 2 shows the Ace lying under card 2; afterwards it shows card 2 again.
    EXPECT_EQ(seen[2], Picture::face(39));
    EXPECT_EQ(board.SlotShows[2], Picture::face(2));
    EXPECT_EQ(board.Score, score - 30);
}

// The clock ticks during the wait; the player's input is refused, a second
// Show aces with it.
TEST_F(ShowAcesTest, InputDuringTheWait)
{
    struct Case {
        const char* what;
        std::function<void(Game&)> during;
        int scoreChange;
        Picture slot2After;
        const char* label;
    };
    // Only the clock gets through during the wait: its tick costs one more point and moves the
    // label. The second Show aces, the drop and the end-and-new-game are all refused, leaving one
    // 30-point charge, slot 2 backed and the clock at 00:00.
    const Case cases[] = {
        {"a second Show aces", [](Game& g) { g.ShowAces(); }, -30, Picture::back(), "00:00"},
        {"a tick of the clock", [](Game& g) { g.ClockTick(); }, -31, Picture::back(), "00:01"},
        {"a placement on the Ace's slot", [](Game& g) { g.DropOnSlot(2); }, -30, Picture::back(), "00:00"},
        {"the game given up and a new one dealt",
         [](Game& g) {
             g.EndGameNow();
             g.NewGame();
         },
         -30, Picture::back(), "00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case deals again, so no earlier charge or placement carries over.
        Deal(DeckWith({{2, 39}}));
        Hold(2);
        const std::int16_t score = board.Score;
        services.eventsDuringWait.push_back([this, &c] { c.during(game); });
        game.ShowAces();
        EXPECT_EQ(board.Score, score + c.scoreChange);
        EXPECT_EQ(board.SlotShows[2], c.slot2After);
        EXPECT_EQ(board.Label1(), c.label);
        EXPECT_FALSE(game.ShowingAces());
    }
}

using SortedDeckTest = GameFixture;

TEST_F(SortedDeckTest, TheBoardShowsEachSuitInOrderAndTheStockTheAces)
{
    Deal(DeckWith({{50, 7}}));
    game.TakeFromStock(2);
    Hold(1);
    game.DropOnSlot(1);
    // Kept to show that ShowSortedDeck changes only pictures and the panel, never the play state.
    const Board before = board;
    board.PicScoreVisible = true;

    game.ShowSortedDeck();

    for (CardId card = 1; card <= CardCount; ++card) {
        if (IsAce(card)) continue;
        EXPECT_EQ(board.SlotShows[SortedSlotOf(card)], Picture::face(card)) << card;
    }
    const CardId aces[] = {13, 26, 39, 52};
    // The four stock places show the Aces 13, 26, 39 and 52, in suit order.
    for (int k = 1; k <= StockCount; ++k) EXPECT_EQ(board.StockShows[k], Picture::face(aces[k - 1])) << k;
    EXPECT_FALSE(board.InStock[2]); // a taken stock card stays hidden
    EXPECT_TRUE(board.InStock[1]);
    EXPECT_FALSE(board.PicScoreVisible);
    EXPECT_EQ(board.SlotPlaced, before.SlotPlaced);
    EXPECT_EQ(board.RowSuit, before.RowSuit);
    EXPECT_EQ(board.CurrentCard, before.CurrentCard);
    EXPECT_EQ(board.EncoursShows, before.EncoursShows);
    EXPECT_EQ(board.Score, before.Score);
}

} // namespace
} // namespace mornelle::testing
