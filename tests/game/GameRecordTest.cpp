// The record of a game: its text form, and the replay of a record on its deal,
// which must follow the game step for step.
#include "rules/GameRecord.h"
#include "game/GameFixture.h"

#include <random>

namespace mornelle::testing {
namespace {

using A = Action;

struct CodecCase {
    const char* text;
    bool fixedSuits;
    std::vector<Action> actions;
};

TEST(GameRecordCodec, ReadsWhatItWritesAndWritesWhatItReads)
{
    const std::vector<CodecCase> cases = {
        {"1o:", false, {}},
        {"1f:", true, {}},
        {"1o:t1p17", false, {{A::Take, 1}, {A::Place, 17}}},
        {"1o:t4p48ap1ut2",
         false,
         {{A::Take, 4}, {A::Place, 48}, {A::ShowAces, 0}, {A::Place, 1}, {A::Undo, 0}, {A::Take, 2}}},
        {"1f:t3p10p20t1", true, {{A::Take, 3}, {A::Place, 10}, {A::Place, 20}, {A::Take, 1}}},
    };
    for (const CodecCase& c : cases) {
        SCOPED_TRACE(c.text);
        const GameRecord record{c.fixedSuits, c.actions};
        EXPECT_EQ(EncodeRecord(record), c.text);
        const auto read = DecodeRecord(c.text);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, record);
    }
}

TEST(GameRecordCodec, RefusesMalformedAndImpossibleTexts)
{
    const std::vector<std::string> refused = {
        "",
        "1",
        "1o",
        "1o;",
        "2o:",
        "0o:",
        "1x:",
        "1O:",
        " 1o:",
        "1o: ",
        "1o:t1 ",
        "1o:T1",
        "1o:x", // form
        "1o:t",
        "1o:t0",
        "1o:t5",
        "1o:t01",
        "1o:p",
        "1o:p0",
        "1o:p49",
        "1o:p07",
        "1o:p100",
        "1o:r1",
        "1o:a1",
        "1o:u2", // numbers
        "1o:t1t1",
        "1o:t2p3t2", // a stock card taken twice
        "1o:aa",
        "1o:t1ap2a", // Show aces kept twice
        "1o:u",
        "1o:t1p2uu",                 // more undos than placements
        std::string("1o:t1\0p2", 8), // a NUL inside
    };
    for (const std::string& text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DecodeRecord(text).has_value());
    }
    // More placements standing than the board has slots.
    std::string full = "1o:t1";
    for (int s = 1; s <= SlotCount; ++s) full += "p" + std::to_string(s);
    EXPECT_TRUE(DecodeRecord(full).has_value());
    EXPECT_FALSE(DecodeRecord(full + "p1").has_value());
    EXPECT_TRUE(DecodeRecord(full + "up1").has_value());
    // Past the longest text kept.
    std::string longText = "1o:";
    while (longText.size() <= MaxRecordText) longText += "pu";
    EXPECT_FALSE(DecodeRecord(longText).has_value());
}

// The winning chain deal: the stock's Two of hearts runs through slots 1..48.
TEST(GameRecordReplay, RefusesActionsTheGameCouldNotHaveRecorded)
{
    const Deck deck = WinningDeck();
    const std::vector<std::pair<std::string, bool>> cases = {
        {"1o:t1p1p2p3", true},  {"1o:t1p1p2ut2", false}, // a stock card with a card in hand
        {"1o:p1", false},                                // a placement with an empty hand
        {"1o:t1p2", false},                              // the Two of hearts refused on slot 2
        {"1o:t1p1p1", false},                            // a placed slot
        {"1o:t1p1ut2", false},                           // the undo put the Two back in the hand
        {"1o:t1p1p2uu", false},                          // one step deep
        {"1o:t1p1ap2", true},
    };
    for (const auto& [text, fits] : cases) {
        SCOPED_TRACE(text);
        const auto record = DecodeRecord(text);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(ReplayRecord(deck, *record).has_value(), fits);
    }
    // Nothing after the end: the whole chain, then the three Aces of the stock.
    std::string won = "1o:t1";
    for (int s = 1; s <= SlotCount; ++s) won += "p" + std::to_string(s);
    won += "t2t3t4";
    const auto record = DecodeRecord(won);
    ASSERT_TRUE(record.has_value());
    std::optional<Play> played = ReplayRecord(deck, *record);
    ASSERT_TRUE(played.has_value());
    EXPECT_TRUE(played->Over());
    EXPECT_TRUE(played->Won());
    EXPECT_FALSE(played->Replay({A::ShowAces, 0}));
}

class GameRecordFollowsTheGame : public GameFixture {
protected:
    // Random play through the ordinary operations, refused drops, Show aces
    // and undos included; after each step the record, replayed on the deal,
    // must stand exactly where the game stands and know what the player knows.
    void PlayAndCompare(std::mt19937_64& rng)
    {
        const auto deck = board.DeckOrder;
        for (int step = 0; step < 400 && board.GameInProgress; ++step) {
            const int roll = static_cast<int>(rng() % 100);
            if (roll < 3) game.ShowAces();
            else if (roll < 13) game.UndoLastPlacement();
            else if (roll < 23) game.DropOnSlot(static_cast<SlotIndex>(1 + rng() % SlotCount));
            else if (board.CurrentCard == NoCard) game.TakeFromStock(static_cast<int>(1 + rng() % StockCount));
            else {
                const SlotChoices choices = ChoicesForHand(board);
                if (choices.count == 0) break;
                game.DropOnSlot(choices.slot[static_cast<std::size_t>(rng() % choices.count)]);
            }
            const GameRecord& record = game.record;
            ASSERT_EQ(DecodeRecord(EncodeRecord(record)), record);
            const std::optional<Play> player = ReplayRecord(deck, record);
            ASSERT_TRUE(player.has_value()) << EncodeRecord(record);
            if (board.GameInProgress) {
                // The whole play: rules' state, sight, undo and record alike.
                ASSERT_EQ(*player, static_cast<const Play&>(board)) << EncodeRecord(record);
            } else {
                ASSERT_TRUE(player->Over());
            }
            ASSERT_EQ(player->sight.seenUnder, game.sight.seenUnder);
            ASSERT_EQ(player->sight.acesLocated, game.sight.acesLocated);
            ASSERT_EQ(player->sight.dealtRowSuits, game.sight.dealtRowSuits);
            ASSERT_EQ(player->sight.dealtDirection, game.sight.dealtDirection);
        }
    }
};

TEST_F(GameRecordFollowsTheGame, StepForStepWithOpenAndFixedRows)
{
    for (const bool fixed : {false, true}) {
        game.ApplyPicturePreferences(fixed);
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(::testing::Message() << "fixed " << fixed << " seed " << seed);
            std::mt19937_64 rng(seed);
            game.SeedShuffle(seed);
            game.NewGame();
            EXPECT_EQ(game.record, (GameRecord{fixed, {}}));
            PlayAndCompare(rng);
            if (board.GameInProgress) game.EndGameNow();
            if (HasFatalFailure()) return;
        }
    }
}

} // namespace
} // namespace mornelle::testing
