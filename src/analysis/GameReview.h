// A game looked at again, action by action: after each stock card taken and
// each accepted placement, the chance of winning as the read-out showed it
// (from what the player had seen then, with the read-out's estimator and
// seed); and, where the hand card could go to several slots, every line the
// player could have played instead, weighed against the one played on the
// same sampled deals: each deal that fits what the player had seen before the
// choice, never the card the line would really have turned up. A choice is
// marked only where the best line beats the one played by more than the
// error of that difference and by at least a point, so that the review never
// points at noise. A look (Show aces, a peek by a drop and an undo) is
// weighed at a move only where, on the deal as it really lay, it would have
// changed that move.
#pragma once

#include "analysis/Chances.h"
#include "rules/DealNumber.h"
#include "rules/GameRecord.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mornelle::analysis {

// What a player could have done at one moment: the recorded actions in order.
using ActionLine = std::vector<Action>;

// The smallest gain of chance a mark stands for.
constexpr double MarkThreshold = 0.01;
// At a choice, the read-out's samples are drawn again and again, up to
// ChoiceRounds times, until every difference weighed is known within
// MarkPrecision (95 %): with the read-out's 2500, up to 10 000 deals.
constexpr int ChoiceRounds = 4;
constexpr double MarkPrecision = 0.005;

struct ReviewEntry {
    std::size_t recordIndex = 0; // of the action in the record
    Action action;               // a stock card taken or a placement
    double chance = 0;           // after the action, as the read-out showed it
    bool hadChoice = false;      // the slots differed by what the player knew, or a look could have told them apart
    // At a choice, on the same sampled deals: the line played and the best
    // line weighed (the action itself when none did better), and the 95 %
    // error of the difference between them.
    double playedChance = 0;
    ActionLine best;
    double bestChance = 0;
    double error = 0;
    bool marked = false; // the best line beat the one played beyond the error, by a point at least
    double Cost() const { return bestChance - playedChance; }
    // The points the best line's look costs (0 without a look).
    int LookPoints() const;
};

// What showing the Aces would have been worth to the whole game, at its
// first choice, where the player had not shown them: the chance with the
// game's own first choice, and with the Aces shown and every choice then
// made by what they showed; on the same sampled deals.
struct LookWorth {
    double without = 0;
    double with = 0;
    double error = 0;
};

struct GameReview {
    std::vector<ReviewEntry> entries;
    bool over = false; // the deal reached its end
    bool won = false;
    std::optional<LookWorth> showAcesAtStart;
    int Marks() const;
};

// Called after each entry with the entries done and their number; false
// stops the review (which then returns nothing).
using ReviewProgress = std::function<bool(int done, int total)>;

// Empty when the record does not fit the deal, or when stopped. `samples` is
// the read-out's, for `chance`, and a round of sampling at a choice.
std::optional<GameReview> ReviewGame(const std::array<CardId, CardCount + 1>& deck, const GameRecord& record,
                                     int samples = DefaultSamples, const ReviewProgress& progress = {});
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
