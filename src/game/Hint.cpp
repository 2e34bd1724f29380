#include "game/Hint.h"

#include "game/PlacementRule.h"

namespace mornelle {

std::vector<SlotIndex> SlotsAccepting(const Board& board, CardId card)
{
    std::vector<SlotIndex> slots;
    for (SlotIndex s = 1; s <= SlotCount; ++s) {
        if (board.SlotPlaced[s]) continue;
        if (JudgePlacement(board.direction, board.RowSuit, board.SuitTaken, card, s).accepted) slots.push_back(s);
    }
    return slots;
}

HintShown HintFor(const Board& board)
{
    HintShown hint;
    if (board.CurrentCard == NoCard) hint.stock = !board.StockEmpty();
    else hint.slotList = SlotsAccepting(board, board.CurrentCard);
    return hint;
}

} // namespace mornelle
