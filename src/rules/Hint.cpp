/*
 * Builds the hint from the same placement judgement a drop uses: the free slots that would accept
 * the hand card, or the stock when the hand is empty.
 */
#include "rules/Hint.h"

namespace mornelle {

std::vector<SlotIndex> SlotsAccepting(const RulesState& state, CardId card)
{
    std::vector<SlotIndex> slots;
    for (SlotIndex s = 1; s <= SlotCount; ++s) {
        if (state.SlotPlaced[s]) continue;
        if (JudgePlacement(state.direction, state.RowSuit, state.SuitTaken, card, s).accepted) slots.push_back(s);
    }
    return slots;
}

HintShown HintFor(const RulesState& state)
{
    HintShown hint;
    // With both the hand and the stock empty, the hint shows nothing.
    if (state.CurrentCard == NoCard) hint.stock = !state.StockEmpty();
    else hint.slotList = SlotsAccepting(state, state.CurrentCard);
    return hint;
}

} // namespace mornelle
