// A deal in play, held compactly so that it can be copied and played out
// millions of times a second. It holds the rules' fields only (no pictures,
// no score) and changes them through the game's own rules: JudgePlacement
// for a drop, TurnCard for a card that comes into the hand, EndConditionMet
// after an Ace.
#pragma once

#include "game/Board.h"
#include "game/Cards.h"

#include <array>
#include <cstdint>

namespace mornelle::analysis {

// The 52 places of a deal: 1..48 the slots' hidden cards, 49..52 the stock.
using Places = std::array<std::uint8_t, CardCount + 1>;

struct Position {
    Places deck{};
    std::uint64_t placed = 0; // bit s: slot s holds a placed card
    std::array<Suit, RowCount + 1> rowSuit{Suit::Rien, Suit::Rien, Suit::Rien, Suit::Rien, Suit::Rien};
    std::array<bool, 4> suitTaken{};
    // The row that holds each suit, 0 for none: where a card of that suit goes.
    std::array<std::uint8_t, 4> rowOfSuit{};
    Direction direction = Undecided;
    std::uint8_t hand = NoCard;
    std::uint8_t stock = 0; // bit k-1: stock card k is still there
    std::uint8_t acesTurned = 0;
    bool over = false; // the end condition has been met

    bool IsPlaced(SlotIndex s) const { return (placed >> s & 1U) != 0; }
    int PlacedCount() const;
    bool Won() const { return PlacedCount() == SlotCount; }
    // Nothing more can be done: the deal is over, or the hand and the stock
    // are both empty with an Ace still under a slot.
    bool Finished() const { return over || (hand == NoCard && stock == 0); }
};

// The position a deal starts from: `rowSuits` and `direction` are the rows'
// suits and the direction before the first placement (fixed in the
// fixed-suit mode, open otherwise).
Position StartOf(const Places& deck, const std::array<Suit, RowCount + 1>& rowSuits, Direction direction);

// The rules' fields of a Board, hidden cards included. Whoever reasons about
// what the player knows must replace the hidden cards the player has not seen
// (see Chances.h).
Position FromBoard(const Board& board);

// The card a placed slot shows: the row's suit at the rank the direction
// gives the position. NoCard when the row or the direction is open, which no
// deal leaves under a placed card.
CardId CardOnPlacedSlot(const Position& position, SlotIndex slot);

// The slots where the hand card may go, as the placement rule judges them;
// more than one only when the direction or the card's row is still open.
struct SlotChoices {
    std::array<SlotIndex, 8> slot{};
    int count = 0;
};
SlotChoices ChoicesForHand(const Position& position);

// Drops the hand card on `slot`; false (and nothing changes) when the rule
// refuses it there.
bool PlaceHand(Position& position, SlotIndex slot);
// Takes stock card k (1..4) into the empty hand; false when it cannot.
bool TakeStock(Position& position, int k);
// The lowest stock card still there, 0 for none.
int FirstStockCard(const Position& position);

} // namespace mornelle::analysis
