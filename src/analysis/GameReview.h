// A game looked at again, action by action: after each stock card taken and
// each accepted placement, the chance of winning as the read-out showed it
// (from what the player had seen then, with the read-out's estimator and
// seed), and, where the player had a choice, the chance the best choice would
// have shown. The choices weighed when the hand card could go to several
// slots: each of those slots, Show aces before the drop (while the Aces were
// not yet shown) and a peek under one slot (a drop and an undo) before the
// drop on another. Every line is played with the rules from the record and
// the deal, and its chance is the read-out's after it; the line played is one
// of them, so the best is never below it.
#pragma once

#include "analysis/Chances.h"
#include "game/DealNumber.h"
#include "game/GameRecord.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mornelle {
class Game;
}

namespace mornelle::analysis {

// What a player could have done at one moment: the recorded actions in order.
using ActionLine = std::vector<Action>;

struct ReviewEntry {
    std::size_t recordIndex = 0; // of the action in the record
    Action action;               // a stock card taken or a placement
    double chance = 0;           // after the action, as the read-out showed it
    bool hadChoice = false;      // several lines were weighed
    ActionLine best;             // the best line: the action itself unless another did better
    double bestChance = 0;       // >= chance
    bool costly = false;         // one of the three actions that cost the most
    double Cost() const { return bestChance - chance; }
};

struct GameReview {
    std::vector<ReviewEntry> entries;
    bool over = false; // the deal reached its end
    bool won = false;
};

// Called after each entry with the entries done and their number; false
// stops the review (which then returns nothing).
using ReviewProgress = std::function<bool(int done, int total)>;

// Empty when the record does not fit the deal, or when stopped.
std::optional<GameReview> ReviewGame(const std::array<CardId, CardCount + 1>& deck, const GameRecord& record,
                                     int samples = DefaultSamples, const ReviewProgress& progress = {});
// The current or last game of `game`.
std::optional<GameReview> ReviewGameOf(const Game& game, int samples = DefaultSamples,
                                       const ReviewProgress& progress = {});
// A game kept as its deal's number and the text of its record; empty for a
// deal without a number or a text that is not a record of that deal.
std::optional<GameReview> ReviewStoredGame(DealNumber number, std::string_view recordText, int samples = DefaultSamples,
                                           const ReviewProgress& progress = {});

// The rules' state and the Sight just before record action `index` (its
// size: after the last one).
struct RecordMoment {
    RulesState state;
    Sight sight;
};
std::optional<RecordMoment> MomentBefore(const std::array<CardId, CardCount + 1>& deck, const GameRecord& record,
                                         std::size_t index);

} // namespace mornelle::analysis
