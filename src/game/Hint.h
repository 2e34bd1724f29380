// The hint's rule: which slots would accept a card. It asks the placement
// rule itself for every free slot, so a hint can never say other than a drop.
#pragma once

#include "game/Board.h"

#include <vector>

namespace mornelle {

// The free slots, in slot order, where `card` would be accepted now.
std::vector<SlotIndex> SlotsAccepting(const Board& board, CardId card);

// What the hint shows on this board: the accepting slots of the card in
// hand, or the stock when the hand is empty and the stock still holds a card.
HintShown HintFor(const Board& board);

} // namespace mornelle
