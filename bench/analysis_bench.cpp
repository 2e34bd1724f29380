// The analysis's speed: whole deals played out on the compact position, the
// exact analysis of one deal, and one update of the chance of winning.
#include "analysis/Chances.h"
#include "analysis/DealAnalysis.h"
#include "analysis/GameReview.h"
#include "analysis/Playout.h"

#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

namespace {

using namespace mornelle;
using namespace mornelle::analysis;

using Deck = std::array<CardId, CardCount + 1>;

void Deal(Random& random, Deck& deck)
{
    for (int i = CardCount; i > 1; --i) {
        const auto j = 1 + static_cast<int>(random.Below(static_cast<std::uint32_t>(i)));
        std::swap(deck[static_cast<std::size_t>(i)], deck[static_cast<std::size_t>(j)]);
    }
}

Deck SortedPlaces()
{
    Deck deck{};
    std::iota(deck.begin() + 1, deck.end(), CardId{1});
    return deck;
}

// A fresh shuffle and a whole deal played with the choices a player who has
// seen nothing more would make.
void BM_WholeDealPlayouts(benchmark::State& state)
{
    Random random(2026);
    Deck deck = SortedPlaces();
    const LaterChoice choose{};
    std::int64_t won = 0;
    for (auto _ : state) {
        Deal(random, deck);
        Position p = StartOfDeal(deck, false);
        PlayOut(p, choose);
        won += p.Won() ? 1 : 0;
        benchmark::DoNotOptimize(p);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["won_share"] = static_cast<double>(won) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeDealPlayouts)->Unit(benchmark::kNanosecond);
// Ten million deals: won_share is then the chance of winning at the start of
// a deal, for a player who uses nothing beyond what the game shows.
BENCHMARK(BM_WholeDealPlayouts)->Name("StartChance_10M_deals")->Iterations(10'000'000);

void BM_AnalyseDeal(benchmark::State& state)
{
    Random random(7);
    Deck deck = SortedPlaces();
    std::int64_t winnable = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Deal(random, deck);
        state.ResumeTiming();
        // Writable on purpose: newer benchmark libraries deprecate keeping a
        // const object, which the compiler may assume unchanged.
        DealAnalysis a = AnalyseDeal(StartOfDeal(deck, false));
        winnable += a.winnable ? 1 : 0;
        benchmark::DoNotOptimize(a);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["winnable_share"] = static_cast<double>(winnable) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AnalyseDeal)->Unit(benchmark::kMicrosecond);
// The share of 100 000 random deals that the exact analysis finds winnable.
BENCHMARK(BM_AnalyseDeal)->Name("Winnable_100000_deals")->Iterations(100'000)->Unit(benchmark::kMicrosecond);

// A deal in progress as it starts: everything unplayed, the hand holding the
// first stock card when `firstCard` (the eight slots of the first
// placement), the Aces shown when `acesShown`.
struct Situation {
    RulesState state;
    Sight sight;
};
Situation MakeSituation(bool firstCard, bool acesShown)
{
    Random random(11);
    Deck deck = SortedPlaces();
    do Deal(random, deck);
    while (IsAce(deck[49]));
    Situation s;
    for (int i = 1; i <= CardCount; ++i) s.state.DeckOrder[i] = deck[static_cast<std::size_t>(i)];
    for (int k = 1; k <= StockCount; ++k) s.state.InStock[k] = true;
    if (firstCard) {
        s.state.CurrentCard = deck[49];
        s.state.InStock[1] = false;
    }
    if (acesShown) {
        for (SlotIndex slot = 1; slot <= SlotCount; ++slot)
            if (IsAce(deck[static_cast<std::size_t>(slot)]))
                s.sight.seenUnder[slot] = deck[static_cast<std::size_t>(slot)];
        s.sight.acesLocated = true;
    }
    return s;
}

void BM_ChanceUpdate(benchmark::State& state)
{
    const Situation s = MakeSituation(state.range(0) != 0, state.range(1) != 0);
    std::uint64_t seed = 1;
    double chance = 0;
    for (auto _ : state) {
        auto estimate = EstimateChances(s.state, s.sight, true, seed++);
        chance = estimate ? estimate->chance : -1;
        benchmark::DoNotOptimize(estimate);
    }
    state.counters["chance"] = chance;
}
BENCHMARK(BM_ChanceUpdate)
    ->ArgNames({"card_in_hand", "aces_shown"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// A game of `entries` stock cards taken and placements, on the first deal
// from 1 up that lasts that long: the hand card goes to the first slot the
// rule offers, and the first forced placements are each peeked at once
// (placed, taken back, placed again), as a player who checks the card under
// a slot does, until the game has its length.
struct LongGame {
    std::array<CardId, CardCount + 1> deck{};
    GameRecord record;
};

GameRecord PlayFirstChoices(const std::array<CardId, CardCount + 1>& deck, int peeks, int& entries, bool acesFirst)
{
    GameRecord record;
    Play player = StartOfDeal(deck, false);
    entries = 0;
    // With the Aces shown, the slots of each choice differ: the review weighs
    // every one of them.
    if (acesFirst && player.Replay({Action::ShowAces, 0})) record.actions.push_back({Action::ShowAces, 0});
    const auto play = [&](Action a) {
        if (!player.Replay(a)) return false;
        record.actions.push_back(a);
        entries += a.kind == Action::Undo ? 0 : 1;
        return true;
    };
    while (!player.Over()) {
        if (player.State().CurrentCard == NoCard) {
            if (!play({Action::Take, static_cast<std::uint8_t>(FirstStockCard(player.State()))})) break;
            continue;
        }
        const SlotChoices choices = ChoicesForHand(player.State());
        if (choices.count == 0) break;
        const Action drop{Action::Place, static_cast<std::uint8_t>(choices.slot[0])};
        if (choices.count == 1 && peeks > 0 && play(drop)) {
            if (play({Action::Undo, 0})) --peeks;
            else continue;
        }
        play(drop);
    }
    return record;
}

LongGame GameOfEntries(int wanted, bool acesFirst)
{
    for (DealNumber number = 1;; ++number) {
        LongGame game{DealOfNumber(number), {}};
        int entries = 0;
        PlayFirstChoices(game.deck, 0, entries, acesFirst);
        if (entries > wanted || entries < wanted - 20) continue;
        int peeked = 0;
        game.record = PlayFirstChoices(game.deck, wanted - entries, peeked, acesFirst);
        if (peeked == wanted) return game;
    }
}

// The review of a whole game, as the window and the headless player ask it.
void BM_ReviewGame(benchmark::State& state)
{
    const LongGame game = GameOfEntries(static_cast<int>(state.range(0)), state.range(2) != 0);
    std::size_t weighed = 0;
    for (auto _ : state) {
        const auto review = ReviewGame(game.deck, game.record, static_cast<int>(state.range(1)));
        weighed = review ? review->entries.size() : 0;
        benchmark::DoNotOptimize(review);
    }
    state.counters["entries"] = static_cast<double>(weighed);
}
BENCHMARK(BM_ReviewGame)
    ->ArgNames({"entries", "samples", "aces"})
    ->Args({60, DefaultSamples, 0})
    ->Args({60, DefaultSamples, 1})
    ->Args({60, 1000, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
