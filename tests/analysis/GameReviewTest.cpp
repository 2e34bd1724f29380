// The review of a game: the chances it gives are the ones the read-out showed
// during play, the best of the choices is never below the move played, and a
// finished game ends on its certain outcome.
#include "analysis/GameReview.h"
#include "game/DealReview.h"
#include "game/GameFixture.h"

#include <random>

namespace mornelle::testing {
namespace {

using analysis::GameReview;
using analysis::ReviewEntry;

constexpr int Samples = 64;

class GameReviewTest : public GameFixture {
protected:
    // What the read-out shows for the position on the board.
    double ReadOut()
    {
        const auto e = ChancesShown(board, Samples);
        EXPECT_TRUE(e.has_value());
        return e ? e->chance : -1;
    }
    // Random play with Show aces, peeks and undos; the read-out after each
    // stock card taken and each accepted placement.
    std::vector<double> PlayAtRandom(std::mt19937_64& rng)
    {
        std::vector<double> shown;
        while (board.GameInProgress) {
            const std::size_t before = game.record.actions.size();
            const int roll = static_cast<int>(rng() % 100);
            if (roll < 3) game.ShowAces();
            else if (roll < 12) game.UndoLastPlacement();
            else if (board.CurrentCard == NoCard) game.TakeFromStock(FirstStockCard(board));
            else {
                const SlotChoices choices = ChoicesForHand(board);
                if (choices.count == 0) break;
                game.DropOnSlot(choices.slot[static_cast<std::size_t>(rng() % choices.count)]);
            }
            if (game.record.actions.size() == before) continue;
            const Action::Kind kind = game.record.actions.back().kind;
            if (kind == Action::Take || kind == Action::Place) shown.push_back(ReadOut());
        }
        return shown;
    }
};

TEST_F(GameReviewTest, ChancesAreTheReadOutsAndTheBestIsNeverBelowThePlay)
{
    int won = 0, lost = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937_64 rng(seed);
        game.SeedShuffle(seed * 7919);
        game.NewGame();
        const std::vector<double> shown = PlayAtRandom(rng);
        const auto review = ReviewGameOf(game, Samples);
        ASSERT_TRUE(review.has_value());
        ASSERT_EQ(review->entries.size(), shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const ReviewEntry& e = review->entries[i];
            EXPECT_EQ(e.chance, shown[i]) << "entry " << i;
            EXPECT_EQ(e.action, game.record.actions[e.recordIndex]);
            if (!e.hadChoice) {
                EXPECT_EQ(e.best, analysis::ActionLine{e.action});
            }
            EXPECT_GE(e.bestChance, e.playedChance);
            if (e.marked) {
                EXPECT_GE(e.Cost(), analysis::MarkThreshold);
                EXPECT_GT(e.Cost(), e.error);
            }
            // A look is never followed by the move the player made.
            if (e.best.size() > 1) {
                EXPECT_NE(e.best.back(), e.action);
            }
        }
        ASSERT_TRUE(review->over);
        EXPECT_EQ(review->entries.back().chance, review->won ? 1.0 : 0.0);
        (review->won ? won : lost)++;
    }
    EXPECT_GT(lost, 0);
}

TEST_F(GameReviewTest, AWonGameEndsAtOneAndItsFirstCardWeighsEveryRow)
{
    Deal(WinningDeck());
    game.TakeFromStock(1);
    for (SlotIndex s = 1; s <= SlotCount; ++s) game.DropOnSlot(s);
    for (int k = 2; k <= StockCount; ++k) game.TakeFromStock(k);
    ASSERT_FALSE(board.GameInProgress);
    const auto review = ReviewGameOf(game, Samples);
    ASSERT_TRUE(review.has_value());
    EXPECT_TRUE(review->won);
    ASSERT_EQ(review->entries.size(), 1u + SlotCount + 3u);
    EXPECT_EQ(review->entries.back().chance, 1.0);
    // The Two of hearts could open any row in either direction, all alike
    // to a player who had seen nothing; what showing the Aces first was worth
    // is weighed there, once for the game.
    EXPECT_FALSE(review->entries[1].hadChoice);
    EXPECT_FALSE(review->entries[0].hadChoice);
    EXPECT_TRUE(review->showAcesAtStart.has_value());
    EXPECT_EQ(ActionsText({review->entries[0].action}), "take_from_stock 1");
    EXPECT_EQ(ActionsText({review->entries[1].action}), "drop 1");
}

TEST_F(GameReviewTest, AStoredGameIsReviewedFromItsDealNumberAndText)
{
    std::mt19937_64 rng(5);
    game.NewDeal(123456);
    PlayAtRandom(rng);
    const std::string text = EncodeRecord(game.record);
    const auto live = ReviewGameOf(game, Samples);
    const auto stored = analysis::ReviewStoredGame(123456, text, Samples);
    ASSERT_TRUE(live && stored);
    ASSERT_EQ(live->entries.size(), stored->entries.size());
    for (std::size_t i = 0; i < live->entries.size(); ++i) {
        EXPECT_EQ(live->entries[i].chance, stored->entries[i].chance);
        EXPECT_EQ(live->entries[i].best, stored->entries[i].best);
    }
    // Another deal, a deal without number, a text that is no record.
    EXPECT_FALSE(analysis::ReviewStoredGame(123457, text, Samples).has_value());
    EXPECT_FALSE(analysis::ReviewStoredGame(NoDealNumber, text, Samples).has_value());
    EXPECT_FALSE(analysis::ReviewStoredGame(123456, "1o:p1", Samples).has_value());
    EXPECT_FALSE(analysis::ReviewStoredGame(123456, "garbage", Samples).has_value());
}

// A restart keeps the last game in the history: it is the one reviewed and
// analysed until a deal is played.
TEST_F(GameReviewTest, AfterARestartTheLastGameKeptIsTheOneLookedAtAgain)
{
    std::mt19937_64 rng(5);
    game.NewDeal(123456);
    PlayAtRandom(rng);
    ASSERT_FALSE(board.GameInProgress);

    Game next(services, Folders{folder, folder});
    EXPECT_FALSE(next.CommandAllowed(Command::ReviewGame)) << "nothing kept yet";
    next.Load();
    EXPECT_TRUE(next.CommandAllowed(Command::ReviewGame));
    EXPECT_TRUE(next.CommandAllowed(Command::AnalyseDeal));
    const auto last = LastPlayedDeal(next);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->deal, 123456u);
    EXPECT_EQ(last->record, game.record);
    EXPECT_EQ(PlacedInLastDeal(next), board.PlacedCount());
    EXPECT_EQ(AnalyseDealOf(next).line.size(), AnalyseDealOf(game).line.size());

    next.NewDeal(7);
    next.EndGameNow();
    EXPECT_EQ(LastPlayedDeal(next)->deal, 7u);
}

TEST_F(GameReviewTest, ProgressCountsTheEntriesAndCanStop)
{
    Deal(WinningDeck());
    game.TakeFromStock(1);
    for (SlotIndex s = 1; s <= 5; ++s) game.DropOnSlot(s);
    std::vector<std::pair<int, int>> calls;
    const auto all = ReviewGameOf(game, Samples, [&calls](int done, int total) {
        calls.emplace_back(done, total);
        return true;
    });
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}}));
    int asked = 0;
    const auto stopped = ReviewGameOf(game, Samples, [&asked](int, int) { return ++asked < 2; });
    EXPECT_FALSE(stopped.has_value());
    EXPECT_EQ(asked, 2);
}

// Deal 305, the first card from stock card 1: slot 3 hides an Ace, and the
// first placement may go to any row in either direction.
TEST_F(GameReviewTest, AChoiceIsMarkedOnlyWhereWhatWasSeenMadeItCostly)
{
    using A = Action;
    struct Case {
        const char* name;
        bool acesShown;
        std::vector<A> after; // after the first drop on slot 3
        int marks;
        bool namesAnotherSlot; // the mark names a drop elsewhere, without a look
    };
    const std::vector<Case> cases = {
        // Nothing told the slots apart: no mark, and no look advised where
        // the whole game's worth of the Aces is told instead.
        {"blind", false, {}, 0, false},
        // The Aces showed the Ace under slot 3: another slot was better.
        {"aces shown", true, {}, 1, true},
        // The same decision taken back and made again: one mark.
        {"made again after an undo", true, {{A::Undo, 0}, {A::Place, 3}}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.NewDeal(305);
        ASSERT_TRUE(IsAce(board.DeckOrder[3]));
        if (c.acesShown) game.ShowAces();
        game.TakeFromStock(1);
        game.DropOnSlot(3);
        for (const A& a : c.after) {
            if (a.kind == A::Undo) game.UndoLastPlacement();
            else game.DropOnSlot(a.index);
        }
        const auto review = ReviewGameOf(game);
        ASSERT_TRUE(review.has_value());
        EXPECT_EQ(review->Marks(), c.marks);
        EXPECT_EQ(review->showAcesAtStart.has_value(), !c.acesShown);
        for (const ReviewEntry& e : review->entries) {
            if (!e.marked) continue;
            EXPECT_GE(e.Cost(), analysis::MarkThreshold);
            EXPECT_GT(e.Cost(), e.error);
            EXPECT_LT(e.error, 0.01);
            ASSERT_EQ(e.best.size(), 1u);
            EXPECT_EQ(e.best.front().kind == A::Place && e.best.front().index != 3, c.namesAnotherSlot);
            EXPECT_FALSE(IsAce(board.DeckOrder[e.best.front().index]));
        }
        game.EndGameNow();
    }
}

TEST(GameReviewText, LinesReadAsTheHeadlessCommands)
{
    using A = Action;
    EXPECT_EQ(ActionsText({{A::ShowAces, 0}, {A::Place, 17}}), "show_aces; drop 17");
    EXPECT_EQ(ActionsText({{A::Place, 5}, {A::Undo, 0}, {A::Place, 29}}), "drop 5; undo; drop 29");
}

} // namespace
} // namespace mornelle::testing
