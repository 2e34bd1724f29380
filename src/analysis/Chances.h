// The chance of winning from where the player stands, counting only what the
// player has seen (the Sight beside the rules' state).
//
// The cards the player has not seen lie, as far as the player knows, at
// random over the places the player has not seen (the face-down slots whose
// card was never shown, and the stock); after Show aces, every Ace not seen on
// a slot is known to lie in the stock. Each sample deals the unseen cards so,
// and plays the deal to its end with the game's own rules. The choices to
// come (the row of a suit that has none yet, the direction if still open) are
// made by LaterChoice, which sees only what the player will have seen then.
// When the card in hand has several slots now, each is weighed on the same
// samples and the position is worth the best of them. The estimate leaves out
// buying information later (Show aces, peeking by undo): see docs/analysis.md.
#pragma once

#include "analysis/Position.h"
#include "analysis/Random.h"
#include "rules/Rules.h"
#include "rules/Sight.h"

#include <optional>
#include <vector>

namespace mornelle::analysis {

// Enough samples for a 95 % interval within 2 points at any chance.
constexpr int DefaultSamples = 2500;

// What the player knows of a position, ready to be sampled.
class Knowledge {
public:
    // Empty when the state and the Sight do not fit together (a position set
    // up by hand that no deal could reach).
    static std::optional<Knowledge> Of(const RulesState& state, const Sight& sight);

    // The position with the unseen places dealt at random.
    void Sample(Random& random, Position& out) const;

    // The position with every unseen place empty (0).
    const Position& Known() const { return known_; }
    const std::vector<std::uint8_t>& UnseenCards() const { return unseenCards_; }
    // The unseen places: stock places first, then slots.
    const std::vector<std::uint8_t>& UnseenPlaces() const { return unseenPlaces_; }
    bool AcesLocated() const { return acesLocated_; }
    // What the player knows of the card under each slot: 0 nothing, 1 not
    // an Ace, 2 an Ace.
    const std::array<std::uint8_t, SlotCount + 1>& AceSight() const { return aceSight_; }

private:
    Position known_;
    std::vector<std::uint8_t> unseenCards_; // the unseen Aces first
    std::vector<std::uint8_t> unseenPlaces_;
    int unseenAces_ = 0;
    int unseenStockPlaces_ = 0;
    bool acesLocated_ = false;
    std::array<std::uint8_t, SlotCount + 1> aceSight_{};
};

// A choice to come, by what the player will know then: a slot known to hide
// an ordinary card (the chain goes on), then one the player knows nothing
// of, then one known to hide an Ace; among equals the first the rule lists.
struct LaterChoice {
    const std::array<std::uint8_t, SlotCount + 1>* aceSight = nullptr;
    SlotIndex operator()(const Position& p, const SlotChoices& choices) const;
};

struct SlotChance {
    SlotIndex slot = 0;
    double chance = 0;
};

struct ChanceEstimate {
    double chance = 0;    // 0..1
    double halfWidth = 0; // of the 95 % interval
    int samples = 0;      // per slot weighed
    bool exact = false;   // the position decides the outcome: no sampling
    // When the hand card has several slots: each slot's chance, best first;
    // slots alike by what the player knows share one estimate.
    std::vector<SlotChance> bySlot;
};

// Empty when the position does not fit together (see Knowledge::Of).
// A game no longer in progress (`inProgress` false: over, or ended by the
// player) is decided: won when every slot is filled.
std::optional<ChanceEstimate> EstimateChances(const RulesState& state, const Sight& sight, bool inProgress,
                                              std::uint64_t seed, int samples = DefaultSamples);

// The seed of the estimate the player is shown for a position: a digest of
// what the player knows of it (the board as it shows, the hand, the stock,
// the Aces set aside, the rows and the direction, and the Sight), never of a
// card the player has not seen. The same position seen the same way always
// gets the same number, in the window, in its hints and in the review of a
// game played long before.
std::uint64_t ChanceSeed(const RulesState& state, const Sight& sight, bool inProgress);

// The chance from a known position playing every choice with LaterChoice,
// one playout per sample: for benchmarks and tests.
double PlayoutShare(const Knowledge& knowledge, std::uint64_t seed, int samples);

// Groups the hand card's slots that are alike by what the player knows: a
// swap of rows (and a mirror of every row, while the direction is open)
// that changes nothing the player knows and takes one slot to the other.
// Returns, for each choice, the index of the first choice alike to it.
std::vector<int> AlikeChoices(const Knowledge& knowledge, const SlotChoices& choices);

} // namespace mornelle::analysis
