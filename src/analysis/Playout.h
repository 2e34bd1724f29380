// Playing a position to its end. Almost every move is forced: a card whose
// suit has a row goes to one slot, and an empty hand takes a stock card
// (which one does not matter: they are all face down). Only a card that could
// go to several slots asks `choose`.
#pragma once

#include "analysis/Position.h"

namespace mornelle::analysis {

struct NoRecord {
    void operator()(Action) const {}
};

// `choose(position, choices)` returns one of choices.slot; `record(action)`
// sees every stock card taken and every card placed.
template <class Choose, class Record = NoRecord>
void PlayOut(Position& p, Choose&& choose, Record&& record = {})
{
    while (!NothingLeftToPlay(p)) {
        if (p.CurrentCard == NoCard) {
            const int k = FirstStockCard(p);
            TakeStock(p, k);
            record(Action{Action::Take, static_cast<std::uint8_t>(k)});
            continue;
        }
        SlotIndex slot = 0;
        const int row = p.RowOfSuit(PlacementSuit(p.CurrentCard));
        if (row != 0 && p.direction != Undecided) {
            slot = RowOffset(row) + RankForPosition(p.direction, RankOffset(p.CurrentCard));
        } else {
            const SlotChoices choices = ChoicesForHand(p);
            if (choices.count == 0) return;
            slot = choices.count == 1 ? choices.slot[0] : choose(p, choices);
        }
        // The rule has the last word; a refusal here would mean the shortcut
        // above is wrong, and the playout stops rather than loop.
        if (!Placed(PlaceHand(p, slot))) return;
        record(Action{Action::Place, static_cast<std::uint8_t>(slot)});
    }
}

} // namespace mornelle::analysis
