/*
 * Turns the player's actions into changes to a deal. Apply runs each kind of action through the
 * rules' transitions, keeps the one-step undo and what the player has seen, and appends every
 * applied action to the record. Replay wraps Apply so that a refused action leaves the deal as it
 * was. ReplayRecord starts a fresh deal with StartOfDeal and replays a record through it, failing
 * at the first action that would not apply. The text helpers write actions as the headless
 * player's commands.
 */
#include "rules/Play.h"

namespace mornelle {

std::string_view ActionWord(Action::Kind kind)
{
    switch (kind) {
    case Action::Take: return "take_from_stock";
    case Action::Place: return "drop";
    case Action::ShowAces: return "show_aces";
    case Action::Undo: return "undo";
    }
    // A kind outside the four cases gives an empty word.
    return {};
}

std::string ActionText(const Action& action)
{
    std::string text(ActionWord(action.kind));
    // Only takes and placements carry an index: Place with index 17 gives "drop 17".
    if (action.kind == Action::Take || action.kind == Action::Place) text += ' ' + std::to_string(action.index);
    return text;
}

std::string ActionsText(const std::vector<Action>& actions)
{
    std::string text;
    for (const Action& a : actions) {
        if (!text.empty()) text += "; ";
        text += ActionText(a);
    }
    return text;
}

ActionOutcome Play::Apply(const Action& action)
{
    ActionOutcome outcome;
    // Once the end condition holds, every action is refused and nothing enters the record.
    if (Over()) return outcome;
    switch (action.kind) {
    case Action::Take: {
        const TakeOutcome taken = TakeStock(*this, action.index);
        if (!taken.taken) return outcome;
        outcome.turned = taken.turned;
        // The undo would put the placed card back into the hand and lose this one.
        UndoArmed = false;
        break;
    }
    case Action::Place: {
        const PlaceOutcome placed = PlaceHand(*this, action.index);
        outcome.placed = placed.result;
        outcome.card = placed.card;
        if (placed.result != PlaceResult::Accepted) return outcome;
        outcome.claimsRow = placed.claimsRow;
        outcome.turned = placed.turned;
        // The card that came up from under the slot is now seen there, whether it stayed in the
        // hand or went to an ace place.
        sight.seenUnder[action.index] = placed.turned.card;
        LastPlacementSlot = action.index;
        LastPlacementCard = placed.card;
        // A placement that sets an Ace aside leaves the undo as it was: an
        // earlier placement may still be taken back, this one with its Ace.
        if (!placed.turned.setAside) UndoArmed = true;
        break;
    }
    case Action::ShowAces:
        // Once shown, a second look shows nothing new.
        if (sight.acesLocated) return outcome;
        for (SlotIndex s = 1; s <= SlotCount; ++s)
            if (IsAce(DeckOrder[static_cast<std::size_t>(s)]))
                sight.seenUnder[static_cast<std::size_t>(s)] = DeckOrder[static_cast<std::size_t>(s)];
        sight.acesLocated = true;
        break;
    case Action::Undo:
        if (!UndoArmed) return outcome;
        // Read before UndoPlacement can lower AcesTurned, so when an Ace goes back this names the
        // ace place being emptied.
        outcome.acePlace = AcesTurned;
        outcome.card = LastPlacementCard;
        outcome.aceBack = UndoPlacement(*this, LastPlacementSlot, LastPlacementCard, record.fixedSuits);
        UndoArmed = false;
        break;
    default: return outcome;
    }
    // Every refusal returned early, so only actions that reach here enter the record.
    outcome.applied = true;
    record.actions.push_back(action);
    return outcome;
}

bool Play::Replay(const Action& action)
{
    // Only a refused placement changes anything without being applied: the
    // direction its rank test may have fixed.
    const Direction before = direction;
    if (Apply(action).applied) return true;
    // Restores a direction that a refused placement's rank test may have fixed.
    direction = before;
    return false;
}

void SetDealtRowSuits(RulesState& state, bool fixedSuits)
{
    if (fixedSuits) {
        state.RowSuit = FixedRowSuits;
    } else {
        state.RowSuit.fill(Suit::Rien);
    }
    // Every suit counts as taken in the fixed-suit mode, and none otherwise.
    state.SuitTaken.fill(fixedSuits);
}

Play StartOfDeal(const std::array<CardId, CardCount + 1>& deck, bool fixedSuits)
{
    Play play;
    play.DeckOrder = deck;
    SetDealtRowSuits(play, fixedSuits);
    play.direction = fixedSuits ? Ascending : Undecided;
    // Index 0 is unused; stock cards 1 to 4 all start in the stock.
    play.InStock = {false, true, true, true, true};
    play.sight.dealtRowSuits = play.RowSuit;
    play.sight.dealtDirection = play.direction;
    play.record.fixedSuits = fixedSuits;
    return play;
}

std::optional<Play> ReplayRecord(const std::array<CardId, CardCount + 1>& deck, const GameRecord& record)
{
    Play play = StartOfDeal(deck, record.fixedSuits);
    for (const Action& a : record.actions)
        if (!play.Replay(a)) return std::nullopt;
    return play;
}

} // namespace mornelle
