// Every game that starts is counted once in the statistics, however it ends
// and however many copies of the game share the player's store.
#include "GameFixture.h"

#include "scores/GamesPlayed.h"

#include <memory>

namespace mornelle::testing {
namespace {

// A copy of the game sharing the player's store with the others.
struct Copy {
    // With a user folder, a game left by closing waits there for the next start.
    Copy(std::shared_ptr<FakeStore> store, const std::filesystem::path& folder, std::uint64_t seed,
         const std::filesystem::path& userFolder = {})
        : services(std::move(store)), game(services, Folders{folder, folder})
    {
        services.seed = seed;
        game.SetUserFolder(userFolder);
        game.Load();
    }
    FakeServices services;
    Game game;
};

std::int64_t StoredPlayed(const FakeStore& store) { return ReadStatistics(store.values).played; }

std::uint64_t StoredCount(const FakeStore& store)
{
    const auto it = store.values.find("Windows");
    return it == store.values.end() ? 0 : DecodeGamesPlayed(it->second);
}

int Notes(const FakeStore& store)
{
    int notes = 0;
    for (const auto& [name, value] : store.values) notes += OpenGameId(name) ? 1 : 0;
    return notes;
}

class SharedStoreTest : public ::testing::Test {
protected:
    ~SharedStoreTest() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();
    std::filesystem::path folder = FreshTestFolder();
};

TEST_F(SharedStoreTest, ACopyStartingCountsOnlyTheGamesOfCopiesThatAreGone)
{
    Copy a(store, folder, 1);
    a.game.NewGame();
    a.game.TakeFromStock(1);

    // B starts while A plays: A's game is A's to count.
    Copy b(store, folder, 2);
    EXPECT_EQ(b.game.statistics.played, 0);
    b.game.NewGame();
    EXPECT_EQ(Notes(*store), 2);

    // A's end clears A's note only.
    a.game.EndGameNow();
    EXPECT_EQ(StoredPlayed(*store), 1);
    EXPECT_EQ(Notes(*store), 1);
    b.game.EndGameNow();
    EXPECT_EQ(StoredPlayed(*store), 2);
    EXPECT_EQ(StoredCount(*store), 2u);
    EXPECT_EQ(Notes(*store), 0);

    // A is killed in the middle of a game: its mark goes with it, and the
    // next copy to start counts the game, once.
    a.game.NewGame();
    b.game.NewGame();
    store->marks.clear();
    b.services.HoldRunningMark("0000000000000002"); // B is still running
    Copy c(store, folder, 3);
    EXPECT_EQ(c.game.statistics.played, 3);
    EXPECT_EQ(Notes(*store), 1); // B's
    Copy d(store, folder, 4);
    EXPECT_EQ(d.game.statistics.played, 3);
    b.game.EndGameNow();
    EXPECT_EQ(StoredPlayed(*store), 4);
    EXPECT_EQ(StoredCount(*store), 4u);
}

TEST_F(SharedStoreTest, ClosingCountsTheScoreShownThen)
{
    Copy a(store, folder, 1);
    a.game.UseDeckOnce(WinningDeck());
    a.game.NewGame();
    a.game.TakeFromStock(1);
    a.game.DropOnSlot(1);
    for (int i = 0; i < 400; ++i) a.game.TimerTick(); // the bonus runs out, then the score falls
    const int shown = a.game.board.Score;
    ASSERT_LT(shown, 0);

    a.game.CloseProgram();
    EXPECT_EQ(ReadStatistics(store->values).scoreTotal, shown);
    EXPECT_EQ(StoredPlayed(*store), 1);
    EXPECT_EQ(Notes(*store), 0);
    store->marks.clear();
    Copy next(store, folder, 2);
    EXPECT_EQ(next.game.statistics.played, 1);
}

// A kill stops the copy between two writes of the store: whichever write it
// stops before, a later start leaves the store counting each game it counted
// as started exactly once.
struct Killed {};

class KilledServices : public FakeServices {
public:
    using FakeServices::FakeServices;
    int writesLeft = 0;
    bool UpdateStore(const std::function<void(StoreValues&)>& change) override
    {
        if (writesLeft-- == 0) throw Killed{};
        return FakeServices::UpdateStore(change);
    }
};

TEST_F(SharedStoreTest, AKillAtAnyWriteLeavesEveryGameCountedOnce)
{
    const auto play = [&](Game& game) {
        game.UseDeckOnce(WinningDeck());
        game.NewGame();
        game.TakeFromStock(1);
        game.DropOnSlot(1);
        game.DropOnSlot(30); // refused
        game.EndGameNow();
        game.NewGame();
        game.TakeFromStock(1);
        game.DropOnSlot(1);
        game.CloseProgram();
    };
    int writes = 0;
    {
        FakeServices counting(std::make_shared<FakeStore>());
        Game game(counting, Folders{folder, folder});
        game.Load();
        play(game);
        writes = counting.storeWrites;
    }
    ASSERT_GE(writes, 4);
    for (int killAt = 0; killAt <= writes; ++killAt) {
        auto shared = std::make_shared<FakeStore>();
        {
            KilledServices services(shared);
            services.writesLeft = killAt;
            Game game(services, Folders{folder, folder});
            try {
                game.Load();
                play(game);
            } catch (const Killed&) {}
        }
        shared->marks.clear(); // the killed copy is gone
        Copy next(shared, folder, 99);
        EXPECT_EQ(StoredPlayed(*shared), static_cast<std::int64_t>(StoredCount(*shared))) << "killed at " << killAt;
        EXPECT_EQ(Notes(*shared), 0) << "killed at " << killAt;
        // The history holds each game counted, once.
        EXPECT_EQ(static_cast<std::int64_t>(ReadHistory(shared->values).size()), StoredPlayed(*shared))
            << "killed at " << killAt;
    }
}

// A game kept at the close is counted by neither close nor start: once,
// when it ends. With two copies open, each close keeps its own game, and
// each later start resumes one, the one closed last first.
TEST_F(SharedStoreTest, AKeptGameIsCountedOnceWhenItEnds)
{
    const std::filesystem::path user = folder / "user";
    auto a = std::make_unique<Copy>(store, folder, 1, user);
    auto b = std::make_unique<Copy>(store, folder, 2, user);
    a->game.NewDeal(42);
    a->game.TakeFromStock(1);
    b->game.NewDeal(43);
    a->game.CloseProgram();
    EXPECT_EQ(StoredPlayed(*store), 0);
    EXPECT_EQ(Notes(*store), 2); // A's kept, B's own
    b->game.CloseProgram();
    EXPECT_EQ(StoredPlayed(*store), 0); // B's kept too
    EXPECT_EQ(Notes(*store), 2);
    a.reset();
    b.reset();
    store->marks.clear();

    for (const std::uint32_t deal : {43u, 42u}) {
        Copy c(store, folder, 3 + deal, user);
        ASSERT_TRUE(c.game.board.GameInProgress);
        EXPECT_EQ(c.game.board.DealNumber, deal);
        c.game.EndGameNow();
        c.game.CloseProgram();
    }
    EXPECT_EQ(StoredPlayed(*store), 2);
    EXPECT_EQ(StoredCount(*store), 2u);
    EXPECT_EQ(Notes(*store), 0);
    Copy d(store, folder, 99, user);
    EXPECT_FALSE(d.game.board.GameInProgress);
}

// Killed at any write of a close that keeps the game or of the start that
// resumes it, every game started is still counted once in the end.
TEST_F(SharedStoreTest, AKillWhileKeepingOrResumingLosesNoGame)
{
    const std::filesystem::path user = folder / "user";
    const auto play = [&](Game& first, Game& second) {
        first.NewDeal(42);
        first.TakeFromStock(1);
        first.CloseProgram();
        second.Load();
        second.TakeFromStock(2);
        second.CloseProgram();
    };
    int writes = 0;
    {
        FakeServices counting(std::make_shared<FakeStore>());
        Game first(counting, Folders{folder, folder});
        first.SetUserFolder(user);
        first.Load();
        Game second(counting, Folders{folder, folder});
        second.SetUserFolder(user);
        counting.seed = 2;
        play(first, second);
        ASSERT_TRUE(second.board.TimerOn || !second.board.InStock[2]); // it was resumed
        writes = counting.storeWrites;
    }
    ASSERT_GE(writes, 4);
    for (int killAt = 0; killAt <= writes; ++killAt) {
        std::filesystem::remove_all(user);
        auto shared = std::make_shared<FakeStore>();
        {
            KilledServices services(shared);
            services.writesLeft = killAt;
            Game first(services, Folders{folder, folder});
            first.SetUserFolder(user);
            Game second(services, Folders{folder, folder});
            second.SetUserFolder(user);
            try {
                first.Load();
                services.seed = 2;
                play(first, second);
            } catch (const Killed&) {}
        }
        shared->marks.clear(); // the killed copy is gone
        Copy next(shared, folder, 99, user);
        if (next.game.board.GameInProgress) next.game.EndGameNow();
        EXPECT_EQ(StoredPlayed(*shared), static_cast<std::int64_t>(StoredCount(*shared))) << "killed at " << killAt;
        EXPECT_EQ(Notes(*shared), 0) << "killed at " << killAt;
    }
}

using StoreTroubleTest = GameFixture;

TEST_F(StoreTroubleTest, AStoreThatCannotBeWrittenIsSaidOnceAndKeepsItsValues)
{
    services.storeWritable = false;
    game.Load();
    EXPECT_TRUE(services.messages.empty()); // nothing written yet
    Deal(WinningDeck());
    game.TakeFromStock(1);
    game.DropOnSlot(1);
    game.EndGameNow();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].text.find(services.StoreLocation()), std::string::npos);
    EXPECT_EQ(services.messages[0].text.find("%1"), std::string::npos);
    // Kept in memory for the next write.
    EXPECT_EQ(game.statistics.played, 1);
    EXPECT_EQ(services.store["StatsPlayed"], "1");

    // Said in the player's language once the new deal is whole.
    services.messages.clear();
    services.storeWritable = true;
    Deal(WinningDeck());
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(StoreTroubleTest, AStoreThatCannotBeUsedIsSaidAtStartAndNeverWritten)
{
    services.storeProblem = "not a regular file";
    game.Load();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].text.find(services.StoreLocation()), std::string::npos);
    Deal(WinningDeck());
    game.TakeFromStock(1);
    game.EndGameNow();
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.storeWrites, 0);
    EXPECT_EQ(game.statistics.played, 1);
}

// Records what the board and the sounds were when a message was shown.
class WatchingServices : public FakeServices {
public:
    std::function<void()> onMessage;
    void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) override
    {
        if (onMessage) onMessage();
        FakeServices::ShowMessage(title, text, icon);
    }
};

TEST(StoreTrouble, TheFailureIsSaidOnceTheEndOfTheGameIsWholeAndHeard)
{
    const auto folder = FreshTestFolder();
    WatchingServices services;
    Game game(services, Folders{folder, folder});
    for (int n = 0; n < SoundEventCount; ++n) {
        game.EditSettings().SoundOn[n] = true;
        game.EditSettings().SoundFile[n] = "event" + std::to_string(n);
    }
    game.Load();
    game.UseDeckOnce(WinningDeck());
    game.NewGame();
    game.TakeFromStock(1);
    services.sounds.clear();
    services.storeWritable = false;
    bool inProgress = true;
    std::int64_t played = -1;
    std::size_t sounds = 0;
    services.onMessage = [&] {
        inProgress = game.board.GameInProgress;
        played = game.statistics.played;
        sounds = services.sounds.size();
    };
    game.EndGameNow(); // the result is written before the end's sound
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_FALSE(inProgress);
    EXPECT_EQ(played, 1);
    EXPECT_GE(sounds, 1u);
    EXPECT_EQ(sounds, services.sounds.size()); // no sound after it
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace
} // namespace mornelle::testing
