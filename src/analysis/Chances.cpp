#include "analysis/Chances.h"

#include "analysis/Playout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace mornelle::analysis {

namespace {

// Shuffles `values[0..count)` in place.
template <class T>
void Shuffle(Random& random, T* values, int count)
{
    for (int i = count - 1; i > 0; --i) {
        const auto j = static_cast<int>(random.Below(static_cast<std::uint32_t>(i + 1)));
        std::swap(values[i], values[j]);
    }
}

double HalfWidth(double chance, int samples)
{
    return samples > 0 ? 1.96 * std::sqrt(chance * (1 - chance) / samples) : 1.0;
}

// A swap of the rows (row r goes to rows[r]) and, if `mirror`, position p
// of every row to 13 - p.
struct Symmetry {
    std::array<int, RowCount + 1> rows{};
    bool mirror = false;
    SlotIndex Apply(SlotIndex s) const
    {
        const int p = PositionInRow(s);
        return RowOffset(rows[static_cast<std::size_t>(RowOf(s))]) + (mirror ? 13 - p : p);
    }
};

// Whether nothing the player knows changes under the symmetry.
bool KeepsKnowledge(const Position& known, const Symmetry& sym)
{
    for (int r = 1; r <= RowCount; ++r)
        if (known.RowSuit[static_cast<std::size_t>(sym.rows[static_cast<std::size_t>(r)])] !=
            known.RowSuit[static_cast<std::size_t>(r)])
            return false;
    for (SlotIndex s = 1; s <= SlotCount; ++s) {
        const SlotIndex t = sym.Apply(s);
        if (known.IsPlaced(s) != known.IsPlaced(t)) return false;
        if (!known.IsPlaced(s) &&
            known.DeckOrder[static_cast<std::size_t>(s)] != known.DeckOrder[static_cast<std::size_t>(t)])
            return false;
    }
    return true;
}

} // namespace

std::optional<Knowledge> Knowledge::Of(const RulesState& state, const Sight& sight)
{
    Knowledge k;
    k.known_ = state;
    k.acesLocated_ = sight.acesLocated;
    std::array<bool, CardCount + 1> located{};
    const auto locate = [&located](CardId card) {
        if (!IsCard(card) || located[static_cast<std::size_t>(card)]) return false;
        located[static_cast<std::size_t>(card)] = true;
        return true;
    };

    for (SlotIndex s = 1; s <= SlotCount; ++s) {
        auto& place = k.known_.DeckOrder[static_cast<std::size_t>(s)];
        const CardId seen = sight.seenUnder[s];
        if (k.known_.IsPlaced(s)) {
            if (!locate(CardOnPlacedSlot(k.known_, s))) return std::nullopt;
            place = NoCard; // never read again: a placed slot takes no card
        } else if (seen != NoCard) {
            if (!locate(seen)) return std::nullopt;
            place = static_cast<std::uint8_t>(seen);
            k.aceSight_[static_cast<std::size_t>(s)] = IsAce(seen) ? 2 : 1;
        } else {
            place = NoCard;
            k.aceSight_[static_cast<std::size_t>(s)] = sight.acesLocated ? 1 : 0;
        }
    }
    if (state.CurrentCard != NoCard && !locate(state.CurrentCard)) return std::nullopt;
    for (int a = 1; a <= state.AcesTurned && a <= 4; ++a)
        if (!locate(state.AcePlace[a])) return std::nullopt;

    for (int s = 1; s <= StockCount; ++s) {
        k.known_.DeckOrder[static_cast<std::size_t>(SlotCount + s)] = NoCard;
        if (state.InStock[s]) k.unseenPlaces_.push_back(static_cast<std::uint8_t>(SlotCount + s));
    }
    k.unseenStockPlaces_ = static_cast<int>(k.unseenPlaces_.size());
    for (SlotIndex s = 1; s <= SlotCount; ++s)
        if (!k.known_.IsPlaced(s) && sight.seenUnder[s] == NoCard)
            k.unseenPlaces_.push_back(static_cast<std::uint8_t>(s));

    for (CardId c = 1; c <= CardCount; ++c)
        if (!located[static_cast<std::size_t>(c)] && IsAce(c)) k.unseenCards_.push_back(static_cast<std::uint8_t>(c));
    k.unseenAces_ = static_cast<int>(k.unseenCards_.size());
    for (CardId c = 1; c <= CardCount; ++c)
        if (!located[static_cast<std::size_t>(c)] && !IsAce(c)) k.unseenCards_.push_back(static_cast<std::uint8_t>(c));

    if (k.unseenCards_.size() != k.unseenPlaces_.size()) return std::nullopt;
    if (k.acesLocated_ && k.unseenAces_ > k.unseenStockPlaces_) return std::nullopt;
    return k;
}

void Knowledge::Sample(Random& random, Position& out) const
{
    out = known_;
    const int n = static_cast<int>(unseenPlaces_.size());
    std::array<std::uint8_t, CardCount> places{};
    std::copy(unseenPlaces_.begin(), unseenPlaces_.end(), places.begin());
    int first = 0;
    if (acesLocated_) {
        // The unseen Aces lie in the stock: they take stock places at random,
        // the other cards fill what is left.
        for (int i = 0; i < unseenAces_; ++i) {
            const auto j = i + static_cast<int>(random.Below(static_cast<std::uint32_t>(unseenStockPlaces_ - i)));
            std::swap(places[static_cast<std::size_t>(i)], places[static_cast<std::size_t>(j)]);
            out.DeckOrder[places[static_cast<std::size_t>(i)]] = unseenCards_[static_cast<std::size_t>(i)];
        }
        first = unseenAces_;
    }
    std::array<std::uint8_t, CardCount> cards{};
    std::copy(unseenCards_.begin() + first, unseenCards_.end(), cards.begin());
    Shuffle(random, cards.data(), n - first);
    for (int i = first; i < n; ++i)
        out.DeckOrder[places[static_cast<std::size_t>(i)]] = cards[static_cast<std::size_t>(i - first)];
}

SlotIndex LaterChoice::operator()(const Position&, const SlotChoices& choices) const
{
    // Lower is better: known ordinary card, unknown, known Ace.
    constexpr int Preference[] = {1, 0, 2};
    SlotIndex best = choices.slot[0];
    int bestRank = 3;
    for (int i = 0; i < choices.count; ++i) {
        const SlotIndex s = choices.slot[static_cast<std::size_t>(i)];
        const int rank = aceSight == nullptr ? 1 : Preference[(*aceSight)[static_cast<std::size_t>(s)]];
        if (rank < bestRank) {
            best = s;
            bestRank = rank;
        }
    }
    return best;
}

double PlayoutShare(const Knowledge& knowledge, std::uint64_t seed, int samples)
{
    Random random(seed);
    const LaterChoice choose{&knowledge.AceSight()};
    Position p;
    int wins = 0;
    for (int i = 0; i < samples; ++i) {
        knowledge.Sample(random, p);
        PlayOut(p, choose);
        wins += p.Won() ? 1 : 0;
    }
    return samples > 0 ? static_cast<double>(wins) / samples : 0.0;
}

std::vector<int> AlikeChoices(const Knowledge& knowledge, const SlotChoices& choices)
{
    const Position& known = knowledge.Known();
    std::vector<Symmetry> keeping;
    std::array<int, RowCount> perm{1, 2, 3, 4};
    do {
        for (int m = 0; m < (known.direction == Undecided ? 2 : 1); ++m) {
            Symmetry sym;
            for (int r = 1; r <= RowCount; ++r)
                sym.rows[static_cast<std::size_t>(r)] = perm[static_cast<std::size_t>(r - 1)];
            sym.mirror = m == 1;
            if (KeepsKnowledge(known, sym)) keeping.push_back(sym);
        }
    } while (std::next_permutation(perm.begin(), perm.end()));

    std::vector<int> alike(static_cast<std::size_t>(choices.count));
    std::iota(alike.begin(), alike.end(), 0);
    for (int j = 0; j < choices.count; ++j) {
        for (int i = 0; i < j && alike[static_cast<std::size_t>(j)] == j; ++i) {
            if (alike[static_cast<std::size_t>(i)] != i) continue;
            for (const Symmetry& sym : keeping) {
                if (sym.Apply(choices.slot[static_cast<std::size_t>(i)]) == choices.slot[static_cast<std::size_t>(j)]) {
                    alike[static_cast<std::size_t>(j)] = i;
                    break;
                }
            }
        }
    }
    return alike;
}

std::uint64_t ChanceSeed(const RulesState& state, const Sight& sight, bool inProgress)
{
    // FNV-1a over the fields, one byte or card at a time.
    std::uint64_t digest = 0xcbf29ce484222325ULL;
    const auto add = [&digest](int value) {
        digest ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(value));
        digest *= 0x100000001b3ULL;
    };
    for (SlotIndex s = 1; s <= SlotCount; ++s) {
        add(state.SlotPlaced[static_cast<std::size_t>(s)] ? 1 : 0);
        add(sight.seenUnder[static_cast<std::size_t>(s)]);
    }
    add(state.CurrentCard);
    for (int k = 1; k <= StockCount; ++k) add(state.InStock[static_cast<std::size_t>(k)] ? 1 : 0);
    add(state.AcesTurned);
    for (int a = 1; a <= 4; ++a) add(state.AcePlace[static_cast<std::size_t>(a)]);
    for (int r = 1; r <= RowCount; ++r) add(static_cast<int>(state.RowSuit[static_cast<std::size_t>(r)]));
    add(state.direction);
    add(sight.acesLocated ? 1 : 0);
    add(inProgress ? 1 : 0);
    return digest;
}

std::optional<ChanceEstimate> EstimateChances(const RulesState& state, const Sight& sight, bool inProgress,
                                              std::uint64_t seed, int samples)
{
    ChanceEstimate estimate;
    // A game that is over (the end of a game frees the rows) is won or not.
    if (!inProgress) {
        estimate.exact = true;
        estimate.chance = state.PlacedCount() == SlotCount ? 1.0 : 0.0;
        return estimate;
    }
    std::optional<Knowledge> knowledge = Knowledge::Of(state, sight);
    if (!knowledge) return std::nullopt;
    const Position& known = knowledge->Known();
    if (NothingLeftToPlay(known)) {
        estimate.exact = true;
        estimate.chance = known.Won() ? 1.0 : 0.0;
        return estimate;
    }
    estimate.samples = samples;
    const SlotChoices choices = ChoicesForHand(known);
    if (choices.count <= 1) {
        estimate.chance = PlayoutShare(*knowledge, seed, samples);
        estimate.halfWidth = HalfWidth(estimate.chance, samples);
        return estimate;
    }

    // Each distinct choice on the same samples, so that their differences
    // are not drowned in sampling noise.
    const std::vector<int> alike = AlikeChoices(*knowledge, choices);
    std::vector<int> wins(static_cast<std::size_t>(choices.count), 0);
    Random random(seed);
    const LaterChoice choose{&knowledge->AceSight()};
    Position sample;
    for (int n = 0; n < samples; ++n) {
        knowledge->Sample(random, sample);
        for (int i = 0; i < choices.count; ++i) {
            if (alike[static_cast<std::size_t>(i)] != i) continue;
            Position p = sample;
            PlaceHand(p, choices.slot[static_cast<std::size_t>(i)]);
            PlayOut(p, choose);
            wins[static_cast<std::size_t>(i)] += p.Won() ? 1 : 0;
        }
    }
    for (int i = 0; i < choices.count; ++i) {
        const int rep = alike[static_cast<std::size_t>(i)];
        estimate.bySlot.push_back({choices.slot[static_cast<std::size_t>(i)],
                                   static_cast<double>(wins[static_cast<std::size_t>(rep)]) / samples});
    }
    std::stable_sort(estimate.bySlot.begin(), estimate.bySlot.end(), [](const SlotChance& a, const SlotChance& b) {
        return a.chance != b.chance ? a.chance > b.chance : a.slot < b.slot;
    });
    estimate.chance = estimate.bySlot.front().chance;
    estimate.halfWidth = HalfWidth(estimate.chance, samples);
    return estimate;
}

} // namespace mornelle::analysis
