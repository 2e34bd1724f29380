// The core's speed: whole deals played by a simple legal-move player, and
// the shuffle alone.
#include "game/Game.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>

#include <unistd.h>

namespace {

using namespace mornelle;

// Silent services with a clock that jumps to each deadline.
class BenchServices : public Services {
public:
    std::int64_t clockMs = 0;
    std::map<std::string, std::string> store;

    void StartSound(const std::string&) override {}
    void ProcessPendingEvents() override {}
    void WaitForEventsUntil(std::int64_t deadlineMs) override { clockMs = std::max(clockMs, deadlineMs); }
    std::int64_t MonotonicMs() override { return clockMs; }
    void SleepMs(int ms) override { clockMs += ms; }
    CalendarDate Today() override { return {2026, 1, 1}; }
    std::uint64_t RandomSeed() override { return 42; }
    std::optional<std::string> ReadStore(const std::string& name) override
    {
        const auto it = store.find(name);
        if (it == store.end()) return std::nullopt;
        return it->second;
    }
    bool UpdateStore(const std::function<void(StoreValues&)>& change) override
    {
        change(store);
        return true;
    }
    std::optional<std::string> AskText(const std::string&, const std::string&, const std::string& answer) override
    {
        return answer;
    }
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    void ShowMessage(const std::string&, const std::string&, MessageIcon) override {}
};

std::filesystem::path BenchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "mornelle-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

// The one slot where `card` belongs, choosing the direction and a free row
// at random when the deal leaves them open; 0 when there is none.
SlotIndex RightSlot(const Board& board, CardId card, std::mt19937& rng)
{
    Direction direction = board.direction;
    if (direction == Undecided) direction = (rng() & 1) != 0 ? Ascending : Descending;
    const int k = RankOffset(card);
    const int position = direction == Ascending ? k : 13 - k;

    const Suit suit = PlacementSuit(card);
    int freeRows[RowCount];
    int freeCount = 0;
    for (int row = 1; row <= RowCount; ++row) {
        if (board.RowSuit[row] == suit) return RowOffset(row) + position;
        if (board.RowSuit[row] == Suit::Rien) freeRows[freeCount++] = row;
    }
    if (board.Taken(suit) || freeCount == 0) return 0;
    return RowOffset(freeRows[rng() % static_cast<unsigned>(freeCount)]) + position;
}

void PlayOneDeal(Game& game, std::mt19937& rng)
{
    game.NewGame();
    const Board& board = game.board;
    while (board.GameInProgress) {
        if (board.CurrentCard == NoCard) {
            int k = 1;
            while (k <= StockCount && !board.InStock[k]) ++k;
            if (k > StockCount) break;
            game.TakeFromStock(k);
            continue;
        }
        const SlotIndex slot = RightSlot(board, board.CurrentCard, rng);
        if (slot == 0) break;
        game.DropOnSlot(slot);
    }
    if (board.GameInProgress) game.EndGameNow();
}

void BM_PlayDeals(benchmark::State& state)
{
    BenchServices services;
    const std::filesystem::path folder = BenchFolder();
    if (folder.empty()) {
        state.SkipWithError("cannot make a temporary folder for the scores");
        return;
    }
    Game game(services, Folders{folder, folder});
    game.SeedShuffle(2026);
    std::mt19937 rng(7);
    std::int64_t won = 0;
    for (auto _ : state) {
        PlayOneDeal(game, rng);
        won += game.board.PlacedCount() == SlotCount ? 1 : 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["won_share"] = static_cast<double>(won) / static_cast<double>(state.iterations());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_PlayDeals)->Iterations(100000)->Unit(benchmark::kMicrosecond);

void BM_ShuffleDeck(benchmark::State& state)
{
    BenchServices services;
    Game game(services, Folders{});
    game.SeedShuffle(2026);
    for (auto _ : state) {
        game.ShuffleDeck();
        // The board is read-only here: its address, with the library's
        // memory barrier, keeps the shuffled order from being optimised away.
        benchmark::DoNotOptimize(game.board.DeckOrder.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShuffleDeck);

} // namespace

BENCHMARK_MAIN();
