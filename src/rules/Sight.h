// What the player has seen of the deal's hidden cards, beside the Board. A
// placement shows the card under its slot (it comes into the hand or goes to
// an ace place), an undo hides it again without the player forgetting it, and
// Show aces uncovers every Ace lying on the board. Anything that reasons about
// the player's chances must use this and never the hidden cards themselves.
#pragma once

#include "rules/Cards.h"

#include <array>

namespace mornelle {

struct Sight {
    // The card the player has seen under each slot; NoCard while unseen.
    std::array<CardId, SlotCount + 1> seenUnder{};
    // Show aces has uncovered every Ace on the board: any Ace not seen on a
    // slot lies in the stock (or has been turned).
    bool acesLocated = false;
    // The rows' suits and the direction as the deal began: fixed, and shown
    // by the sorted deck, in the fixed-suit mode; open otherwise.
    std::array<Suit, RowCount + 1> dealtRowSuits{Suit::Rien, Suit::Rien, Suit::Rien, Suit::Rien, Suit::Rien};
    Direction dealtDirection = Undecided;
    bool operator==(const Sight&) const = default;
};

} // namespace mornelle
