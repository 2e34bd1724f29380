// Whether a card may go on a slot, decided from the rules' fields alone. A
// drop asks it, and so does anything that must know what a drop would do
// without making one, so the answer can never differ between them.
#pragma once

#include "rules/Cards.h"

#include <array>

namespace mornelle {

struct PlacementVerdict {
    bool accepted = false;
    // The direction after the test. A direction fixed by the rank test stays
    // fixed even when the suit test then refuses the card.
    Direction direction = Undecided;
    // The card's suit takes the row (a row without suit accepted it).
    bool claimsRow = false;
};

constexpr PlacementVerdict JudgePlacement(Direction direction, const std::array<Suit, RowCount + 1>& rowSuit,
                                          const std::array<bool, 4>& suitTaken, CardId card, SlotIndex slot)
{
    PlacementVerdict verdict{false, direction, false};
    if (!IsCard(card) || !IsSlot(slot)) return verdict;
    const int k = RankOffset(card);
    const int p = PositionInRow(slot);

    // Rank test.
    if (direction == Undecided) {
        if (k == RankForPosition(Ascending, p)) verdict.direction = Ascending;
        else if (k == RankForPosition(Descending, p)) verdict.direction = Descending;
        else return verdict;
    } else if (k != RankForPosition(direction, p)) {
        return verdict;
    }

    // Suit test. A suit serves one row only.
    const Suit cardSuit = PlacementSuit(card);
    const Suit rowHas = rowSuit[static_cast<std::size_t>(RowOf(slot))];
    if (rowHas == Suit::Rien) {
        if (cardSuit == Suit::Rien || suitTaken[static_cast<std::size_t>(cardSuit)]) return verdict;
        verdict.accepted = true;
        verdict.claimsRow = true;
        return verdict;
    }
    verdict.accepted = rowHas == cardSuit;
    return verdict;
}

} // namespace mornelle
