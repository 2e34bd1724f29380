// The rules' state of a deal and the only code that changes it: placing the
// card in hand, taking a stock card, turning up the card that comes into the
// hand, setting an Ace aside and the end condition. The game applies these to
// its Board; the analysis copies the same state and plays it through the same
// functions, so a rule can never differ between what is played and what is
// estimated.
#pragma once

#include "rules/Cards.h"
#include "rules/PlacementRule.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace mornelle {

struct RulesState {
    // The card face down under each slot, 49..52 the stock cards.
    std::array<CardId, CardCount + 1> DeckOrder{};
    std::array<bool, SlotCount + 1> SlotPlaced{};
    std::array<Suit, RowCount + 1> RowSuit{Suit::Rien, Suit::Rien, Suit::Rien, Suit::Rien, Suit::Rien};
    std::array<bool, 4> SuitTaken{}; // indexed by Suit (Coeur..Trefle)
    Direction direction = Undecided;
    CardId CurrentCard = NoCard;
    std::array<bool, StockCount + 1> InStock{};
    std::array<CardId, 5> AcePlace{}; // the Ace each place holds, in the order set aside
    std::uint8_t AcesTurned = 0;

    bool IsPlaced(SlotIndex s) const { return SlotPlaced[static_cast<std::size_t>(s)]; }
    bool StockEmpty() const
    {
        std::uint32_t four = 0;
        std::memcpy(&four, &InStock[1], sizeof four);
        return four == 0;
    }
    // Counted eight slots at a time: the analysis asks it at the end of
    // every playout.
    int PlacedCount() const
    {
        int n = 0;
        for (int word = 0; word < SlotCount / 8; ++word) {
            std::uint64_t bytes = 0;
            std::memcpy(&bytes, &SlotPlaced[static_cast<std::size_t>(1 + 8 * word)], sizeof bytes);
            // A bool is one byte of 0 or 1: the product sums the eight bytes
            // into the top one.
            n += static_cast<int>((bytes * 0x0101010101010101ULL) >> 56);
        }
        return n;
    }
    bool& Taken(Suit s) { return SuitTaken[static_cast<std::size_t>(s)]; }
    bool Taken(Suit s) const { return SuitTaken[static_cast<std::size_t>(s)]; }
    // The row that serves a suit, 0 for none.
    // Without a branch to mispredict: a playout asks it at every move.
    int RowOfSuit(Suit s) const
    {
        int found = 0;
        for (int row = RowCount; row >= 1; --row) found = RowSuit[static_cast<std::size_t>(row)] == s ? row : found;
        return found;
    }
    bool Won() const { return PlacedCount() == SlotCount; }
    bool operator==(const RulesState&) const = default;
};

// The deal is over: the stock is empty and the fourth Ace has been set aside.
inline bool EndConditionHolds(const RulesState& state);
// Nothing more can be played: the deal is over, or the hand and the stock are
// both empty with an Ace still under a slot.
inline bool NothingLeftToPlay(const RulesState& state);

// What a card coming into the hand did: it stays in the hand, or it is an Ace
// and goes to the next ace place (which may end the deal).
struct TurnUp {
    CardId card = NoCard;
    bool setAside = false;
    int acePlace = 0; // 1..4 when set aside
    bool ended = false;
};

enum class PlaceResult : std::uint8_t {
    NotPlayable, // no effect at all: a placed slot, a slot out of range, a deal over
    Refused,     // the rule refused the card there (the direction may have been fixed)
    Accepted,
};

struct PlaceOutcome {
    PlaceResult result = PlaceResult::NotPlayable;
    CardId card = NoCard; // the card placed
    bool claimsRow = false;
    TurnUp turned; // the card that was under the slot
};

// Drops the card in hand on `slot`. A direction fixed by the rank test stays
// fixed even when the suit test then refuses the card.
inline PlaceOutcome PlaceHand(RulesState& state, SlotIndex slot);

struct TakeOutcome {
    bool taken = false;
    TurnUp turned;
};

// Takes stock card k (1..4) into the empty hand.
inline TakeOutcome TakeStock(RulesState& state, int k);

// The lowest stock card still there, 0 for none.
inline int FirstStockCard(const RulesState& state);

// Takes back the placement of `placed` on `slot`: the card goes back into the
// hand, an Ace it had set aside goes back under the slot, and a row left empty
// is free for any suit again unless the rows' suits are fixed. The direction
// stays. Returns whether an Ace went back.
inline bool UndoPlacement(RulesState& state, SlotIndex slot, CardId placed, bool rowsFixed);

// The card a placed slot shows: the row's suit at the rank the direction
// gives the position. NoCard when the row or the direction is open.
inline CardId CardOnPlacedSlot(const RulesState& state, SlotIndex slot);

// The slots where the hand card may go, as the placement rule judges them;
// more than one only when the direction or the card's row is still open.
struct SlotChoices {
    std::array<SlotIndex, 8> slot{};
    int count = 0;
};
inline SlotChoices ChoicesForHand(const RulesState& state);

// The rows' suits in the fixed-suit mode, as the sorted deck shows them.
constexpr std::array<Suit, RowCount + 1> FixedRowSuits{Suit::Rien, Suit::Coeur, Suit::Pique, Suit::Carreau,
                                                       Suit::Trefle};

// --- The transitions, inline: the analysis plays them millions of times a second. ---

namespace rules_detail {

// An Ace never stays in play: it goes to the next ace place. Any other card
// stays in the hand.
inline TurnUp TurnUpCard(RulesState& state, CardId card)
{
    TurnUp turned{card, false, 0, false};
    if (!IsAce(card)) {
        state.CurrentCard = card;
        return turned;
    }
    state.CurrentCard = NoCard;
    // The ace places fill in order; a fifth Ace cannot exist in a deal.
    if (state.AcesTurned < 4) ++state.AcesTurned;
    turned.setAside = true;
    turned.acePlace = state.AcesTurned;
    state.AcePlace[static_cast<std::size_t>(turned.acePlace)] = card;
    turned.ended = EndConditionHolds(state);
    return turned;
}

} // namespace rules_detail

inline bool EndConditionHolds(const RulesState& state) { return state.StockEmpty() && state.AcesTurned == 4; }

inline bool NothingLeftToPlay(const RulesState& state)
{
    return EndConditionHolds(state) || (state.CurrentCard == NoCard && state.StockEmpty());
}

inline PlaceOutcome PlaceHand(RulesState& state, SlotIndex slot)
{
    PlaceOutcome outcome;
    if (!IsSlot(slot) || state.IsPlaced(slot) || EndConditionHolds(state)) return outcome;
    const CardId card = state.CurrentCard;
    outcome.card = card;
    const PlacementVerdict verdict = JudgePlacement(state.direction, state.RowSuit, state.SuitTaken, card, slot);
    state.direction = verdict.direction;
    if (!verdict.accepted) {
        outcome.result = PlaceResult::Refused;
        return outcome;
    }
    outcome.result = PlaceResult::Accepted;
    outcome.claimsRow = verdict.claimsRow;
    if (verdict.claimsRow) {
        const Suit suit = PlacementSuit(card);
        state.RowSuit[static_cast<std::size_t>(RowOf(slot))] = suit;
        state.Taken(suit) = true;
    }
    state.SlotPlaced[static_cast<std::size_t>(slot)] = true;
    outcome.turned = rules_detail::TurnUpCard(state, state.DeckOrder[static_cast<std::size_t>(slot)]);
    return outcome;
}

inline TakeOutcome TakeStock(RulesState& state, int k)
{
    TakeOutcome outcome;
    if (k < 1 || k > StockCount || !state.InStock[static_cast<std::size_t>(k)] || state.CurrentCard != NoCard)
        return outcome;
    state.InStock[static_cast<std::size_t>(k)] = false;
    outcome.taken = true;
    outcome.turned = rules_detail::TurnUpCard(state, state.DeckOrder[static_cast<std::size_t>(SlotCount + k)]);
    return outcome;
}

inline bool UndoPlacement(RulesState& state, SlotIndex slot, CardId placed, bool rowsFixed)
{
    const bool aceBack = IsAce(state.DeckOrder[static_cast<std::size_t>(slot)]) && state.AcesTurned > 0;
    if (aceBack) {
        state.AcePlace[static_cast<std::size_t>(state.AcesTurned)] = NoCard;
        --state.AcesTurned;
    }
    state.CurrentCard = placed;
    state.SlotPlaced[static_cast<std::size_t>(slot)] = false;
    const int row = RowOf(slot);
    bool rowEmpty = true;
    for (SlotIndex s = RowOffset(row) + 1; s <= RowOffset(row) + SlotsPerRow; ++s)
        rowEmpty = rowEmpty && !state.IsPlaced(s);
    if (!rowsFixed && rowEmpty) {
        state.RowSuit[static_cast<std::size_t>(row)] = Suit::Rien;
        state.Taken(PlacementSuit(placed)) = false;
    }
    return aceBack;
}

inline int FirstStockCard(const RulesState& state)
{
    for (int k = 1; k <= StockCount; ++k)
        if (state.InStock[static_cast<std::size_t>(k)]) return k;
    return 0;
}

inline CardId CardOnPlacedSlot(const RulesState& state, SlotIndex s)
{
    const Suit suit = state.RowSuit[static_cast<std::size_t>(RowOf(s))];
    if (suit == Suit::Rien || state.direction == Undecided) return NoCard;
    return BaseOfSuit(suit) + RankForPosition(state.direction, PositionInRow(s));
}

inline SlotChoices ChoicesForHand(const RulesState& state)
{
    SlotChoices choices;
    const CardId card = state.CurrentCard;
    if (!IsCard(card) || EndConditionHolds(state)) return choices;
    const int rank = RankOffset(card);
    const Direction both[] = {Ascending, Descending};
    const int directions = state.direction == Undecided ? 2 : 1;
    for (int row = 1; row <= RowCount; ++row) {
        for (int d = 0; d < directions; ++d) {
            const Direction direction = state.direction == Undecided ? both[d] : state.direction;
            // The one position a direction gives a rank.
            const SlotIndex slot = RowOffset(row) + RankForPosition(direction, rank);
            if (state.IsPlaced(slot)) continue;
            if (!JudgePlacement(state.direction, state.RowSuit, state.SuitTaken, card, slot).accepted) continue;
            choices.slot[static_cast<std::size_t>(choices.count++)] = slot;
        }
    }
    return choices;
}

} // namespace mornelle
