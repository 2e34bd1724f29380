// Playing a position to its end. Almost every move is forced: a card whose
// suit has a row goes to one slot, and an empty hand takes a stock card
// (which one does not matter: they are all face down). Only a card that could
// go to several slots asks `choose`.
#pragma once

#include "analysis/Position.h"

namespace mornelle::analysis {

enum class MoveKind : std::uint8_t { Take, Drop };
struct Move {
    MoveKind kind = MoveKind::Take;
    int index = 0; // the stock card 1..4, or the slot 1..48
};

struct NoRecord {
    void operator()(Move) const {}
};

// `choose(position, choices)` returns one of choices.slot; `record(move)`
// sees every move made.
template <class Choose, class Record = NoRecord>
void PlayOut(Position& p, Choose&& choose, Record&& record = {})
{
    while (!NothingLeftToPlay(p)) {
        if (p.CurrentCard == NoCard) {
            const int k = FirstStockCard(p);
            TakeStock(p, k);
            record(Move{MoveKind::Take, k});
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
        record(Move{MoveKind::Drop, slot});
    }
}

} // namespace mornelle::analysis
