#include "analysis/Position.h"

#include "game/PlacementRule.h"
#include "game/TurnRule.h"

#include <bit>

namespace mornelle::analysis {

namespace {
constexpr std::size_t SuitIndex(Suit s) { return static_cast<std::size_t>(s); }

void SetRowsOfSuits(Position& p)
{
    p.rowOfSuit = {};
    p.suitTaken = {};
    for (int row = 1; row <= RowCount; ++row) {
        const Suit s = p.rowSuit[static_cast<std::size_t>(row)];
        if (s == Suit::Rien) continue;
        if (p.rowOfSuit[SuitIndex(s)] == 0) p.rowOfSuit[SuitIndex(s)] = static_cast<std::uint8_t>(row);
        p.suitTaken[SuitIndex(s)] = true;
    }
}

void SetAside(Position& p)
{
    ++p.acesTurned;
    p.hand = NoCard;
    p.over = EndConditionMet(p.stock == 0, p.acesTurned);
}
} // namespace

int Position::PlacedCount() const { return std::popcount(placed); }

Position StartOf(const Places& deck, const std::array<Suit, RowCount + 1>& rowSuits, Direction direction)
{
    Position p;
    p.deck = deck;
    p.rowSuit = rowSuits;
    p.direction = direction;
    p.stock = 0b1111;
    SetRowsOfSuits(p);
    return p;
}

Position FromBoard(const Board& board)
{
    Position p;
    for (int place = 1; place <= CardCount; ++place)
        p.deck[static_cast<std::size_t>(place)] = static_cast<std::uint8_t>(board.DeckOrder[place]);
    for (int s = 1; s <= SlotCount; ++s)
        if (board.SlotPlaced[s]) p.placed |= std::uint64_t{1} << s;
    p.rowSuit = board.RowSuit;
    p.direction = board.direction;
    SetRowsOfSuits(p);
    // The fixed-suit mode leaves the taken flags as they were; the rule reads
    // them only for a row without suit.
    p.suitTaken = board.SuitTaken;
    p.hand = static_cast<std::uint8_t>(board.CurrentCard);
    for (int k = 1; k <= StockCount; ++k)
        if (board.InStock[k]) p.stock |= static_cast<std::uint8_t>(1U << (k - 1));
    p.acesTurned = board.AcesTurned;
    p.over = !board.GameInProgress;
    return p;
}

SlotChoices ChoicesForHand(const Position& p)
{
    SlotChoices choices;
    const CardId card = p.hand;
    if (p.over || !IsCard(card)) return choices;
    const int rank = RankOffset(card);
    const Direction both[] = {Ascending, Descending};
    const int directions = p.direction == Undecided ? 2 : 1;
    for (int row = 1; row <= RowCount; ++row) {
        for (int d = 0; d < directions; ++d) {
            const Direction direction = p.direction == Undecided ? both[d] : p.direction;
            // The one position a direction gives a rank.
            const SlotIndex slot = RowOffset(row) + RankForPosition(direction, rank);
            if (p.IsPlaced(slot)) continue;
            if (!JudgePlacement(p.direction, p.rowSuit, p.suitTaken, card, slot).accepted) continue;
            choices.slot[static_cast<std::size_t>(choices.count++)] = slot;
        }
    }
    return choices;
}

bool PlaceHand(Position& p, SlotIndex slot)
{
    if (p.over || p.hand == NoCard || !IsSlot(slot) || p.IsPlaced(slot)) return false;
    const CardId card = p.hand;
    const PlacementVerdict verdict = JudgePlacement(p.direction, p.rowSuit, p.suitTaken, card, slot);
    // A refused drop costs points and changes nothing a playout cares about.
    if (!verdict.accepted) return false;
    p.direction = verdict.direction;
    if (verdict.claimsRow) {
        const Suit suit = PlacementSuit(card);
        const int row = RowOf(slot);
        p.rowSuit[static_cast<std::size_t>(row)] = suit;
        p.suitTaken[SuitIndex(suit)] = true;
        p.rowOfSuit[SuitIndex(suit)] = static_cast<std::uint8_t>(row);
    }
    p.placed |= std::uint64_t{1} << slot;
    const TurnedCard turned = TurnCard(p.deck[static_cast<std::size_t>(slot)]);
    if (turned.setAside) SetAside(p);
    else p.hand = static_cast<std::uint8_t>(turned.hand);
    return true;
}

bool TakeStock(Position& p, int k)
{
    if (p.over || p.hand != NoCard || k < 1 || k > StockCount) return false;
    const auto bit = static_cast<std::uint8_t>(1U << (k - 1));
    if ((p.stock & bit) == 0) return false;
    p.stock = static_cast<std::uint8_t>(p.stock & ~bit);
    const TurnedCard turned = TurnCard(p.deck[static_cast<std::size_t>(SlotCount + k)]);
    if (turned.setAside) SetAside(p);
    else p.hand = static_cast<std::uint8_t>(turned.hand);
    return true;
}

CardId CardOnPlacedSlot(const Position& p, SlotIndex s)
{
    const Suit suit = p.rowSuit[static_cast<std::size_t>(RowOf(s))];
    if (suit == Suit::Rien || p.direction == Undecided) return NoCard;
    return BaseOfSuit(suit) + RankForPosition(p.direction, PositionInRow(s));
}

int FirstStockCard(const Position& p) { return p.stock == 0 ? 0 : std::countr_zero(p.stock) + 1; }

} // namespace mornelle::analysis
