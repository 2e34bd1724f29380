// The hint's rule: which slots would accept a card. It asks the placement
// rule itself for every free slot, so a hint can never say other than a drop.
#pragma once

#include "rules/Rules.h"

#include <vector>

namespace mornelle {

// What a hint shows: the slots that would accept the card in hand, or, with
// the hand empty, the stock. A plain value, so that what is shown beside each
// slot can grow without the hint's rule changing.
struct HintShown {
    std::vector<SlotIndex> slotList;
    bool stock = false;
    bool Shown() const { return stock || !slotList.empty(); }
    bool operator==(const HintShown&) const = default;
};

// The free slots, in slot order, where `card` would be accepted now.
std::vector<SlotIndex> SlotsAccepting(const RulesState& state, CardId card);

// What the hint shows in this state: the accepting slots of the card in
// hand, or the stock when the hand is empty and the stock still holds a card.
HintShown HintFor(const RulesState& state);

} // namespace mornelle
