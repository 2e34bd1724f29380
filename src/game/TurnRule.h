// What turning up a card does, when a deal is over, and the rows' suits in
// the fixed-suit mode, decided from plain values. The Game operations ask
// these, and so does anything that plays a deal without a Game, so the two
// can never disagree.
#pragma once

#include "game/Cards.h"

#include <array>

namespace mornelle {

// A card that comes into the hand, from under a slot or from the stock.
struct TurnedCard {
    // An Ace never stays in play: it goes to the next ace place.
    bool setAside = false;
    // What the hand holds afterwards: the card, or none after an Ace.
    CardId hand = NoCard;
};

constexpr TurnedCard TurnCard(CardId card)
{
    if (IsAce(card)) return {true, NoCard};
    return {false, card};
}

// Checked right after an Ace has been set aside: the deal is over when the
// stock is empty and the fourth Ace has been turned.
constexpr bool EndConditionMet(bool stockEmpty, int acesTurned) { return stockEmpty && acesTurned == 4; }

// The rows' suits in the fixed-suit mode, as the sorted deck shows them.
constexpr std::array<Suit, RowCount + 1> FixedRowSuits{Suit::Rien, Suit::Coeur, Suit::Pique, Suit::Carreau,
                                                       Suit::Trefle};

} // namespace mornelle
