#include "analysis/DealAnalysis.h"

#include <algorithm>

namespace mornelle::analysis {

namespace {

// The slot among the choices that the plan gives the hand card.
struct PlanChoice {
    Direction direction;
    const std::array<int, 4>& rowOfSuit;
    SlotIndex operator()(const Position& p, const SlotChoices& choices) const
    {
        // Only a Two to King has a row in the plan; an Ace or an empty hand
        // never asks for a choice, and if one did, the rule's first slot.
        const Suit suit = PlacementSuit(p.CurrentCard);
        if (suit == Suit::Rien) return choices.slot[0];
        const int row = rowOfSuit[static_cast<std::size_t>(suit)];
        const SlotIndex wanted = RowOffset(row) + RankForPosition(direction, RankOffset(p.CurrentCard));
        for (int i = 0; i < choices.count; ++i)
            if (choices.slot[static_cast<std::size_t>(i)] == wanted) return wanted;
        // The plan does not fit this position (a row taken beforehand):
        // the first slot the rule allows.
        return choices.slot[0];
    }
};

// Whether a plan agrees with rows that already hold a suit.
bool PlanFits(const Position& start, const std::array<int, 4>& rowOfSuit)
{
    for (int s = 0; s < 4; ++s) {
        const int row = rowOfSuit[static_cast<std::size_t>(s)];
        const Suit held = start.RowSuit[static_cast<std::size_t>(row)];
        if (held != Suit::Rien && held != static_cast<Suit>(s)) return false;
        const int fixed = start.RowOfSuit(static_cast<Suit>(s));
        if (fixed != 0 && fixed != row) return false;
    }
    return true;
}

} // namespace

Position PlayPlan(const Position& start, Direction direction, const std::array<int, 4>& rowOfSuit,
                  std::vector<Action>* line)
{
    Position p = start;
    const PlanChoice choose{direction, rowOfSuit};
    if (line == nullptr) PlayOut(p, choose);
    else PlayOut(p, choose, [line](Action a) { line->push_back(a); });
    return p;
}

DealAnalysis AnalyseDeal(const Position& start)
{
    DealAnalysis result;
    result.bestPlaced = -1;
    std::vector<Direction> directions;
    if (start.direction == Undecided) directions = {Ascending, Descending};
    else directions = {start.direction};

    Direction bestDirection = directions.front();
    std::array<int, 4> bestRows{1, 2, 3, 4};
    for (Direction direction : directions) {
        std::array<int, 4> plan{1, 2, 3, 4};
        do {
            if (!PlanFits(start, plan)) continue;
            ++result.plansTried;
            const Position end = PlayPlan(start, direction, plan);
            const int placed = end.PlacedCount();
            if (placed == SlotCount) ++result.plansWon;
            if (placed > result.bestPlaced) {
                result.bestPlaced = placed;
                bestDirection = direction;
                bestRows = plan;
            }
        } while (std::next_permutation(plan.begin(), plan.end()));
    }
    if (result.bestPlaced < 0) result.bestPlaced = start.PlacedCount();
    result.winnable = result.bestPlaced == SlotCount;

    // The best plan once more, to write its line down as it was played.
    const Position end = PlayPlan(start, bestDirection, bestRows, &result.line);
    result.direction = end.direction;
    for (int s = 0; s < 4; ++s) result.rowOfSuit[static_cast<std::size_t>(s)] = end.RowOfSuit(static_cast<Suit>(s));
    for (const Action& a : result.line)
        if (a.kind == Action::Take) result.stockOrder.push_back(a.index);
    return result;
}

} // namespace mornelle::analysis
