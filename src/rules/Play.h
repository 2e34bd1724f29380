// A deal being played: the rules' state, what the player has seen of the
// hidden cards, what the one-step undo would take back and the record of the
// player's actions. A deal starts one way (StartOfDeal) and changes one way
// (Play::Apply): the game's operations, the replay of a record, the review,
// the kept game's reading and the headless player all go through these, so a
// game cannot be told or replayed differently in two places.
#pragma once

#include "rules/Rules.h"
#include "rules/Sight.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mornelle {

// One action of the player that changes the rules' state or what the player
// knows.
struct Action {
    enum Kind : std::uint8_t {
        Take,     // stock card `index` (1..4) into the empty hand
        Place,    // the hand card on slot `index` (1..48)
        ShowAces, // every Ace on the board shown
        Undo,     // the last placement taken back
    };
    Kind kind = Take;
    std::uint8_t index = 0;
    bool operator==(const Action&) const = default;
};

// The headless player's command word of each kind of action.
std::string_view ActionWord(Action::Kind kind);
// An action as the headless player's command: "take_from_stock 2", "drop 17",
// "show_aces", "undo".
std::string ActionText(const Action& action);
// Several, "; " between them: "drop 5; undo; drop 29".
std::string ActionsText(const std::vector<Action>& actions);

// The player's actions of one game, in order: each stock card taken, each
// accepted placement, and what changed what the player had seen or could
// choose (the first Show aces, an undo). With the deal, it is enough to play
// the game again exactly as it went, with what the player knew at every step.
struct GameRecord {
    // The rows' suits fixed (and the direction ascending) from the start.
    bool fixedSuits = false;
    std::vector<Action> actions;
    bool operator==(const GameRecord&) const = default;
};

// What an action did. `applied`: it changed the rules' state or what the
// player knows, and went into the record.
struct ActionOutcome {
    bool applied = false;
    PlaceResult placed = PlaceResult::NotPlayable; // a placement's verdict
    CardId card = NoCard;                          // the card placed, or the card an undo brought back
    bool claimsRow = false;                        // the placement gave its row a suit
    TurnUp turned;                                 // what came into the hand (a take, a placement)
    bool aceBack = false;                          // the undo put an Ace back under its slot
    int acePlace = 0;                              // the ace place the undo emptied
};

struct Play : RulesState {
    Sight sight;
    // The last placement, which the undo can still take back.
    bool UndoArmed = false;
    SlotIndex LastPlacementSlot = 0;
    CardId LastPlacementCard = NoCard;
    GameRecord record;

    // Plays one action as the rules let the player play it. A refused
    // placement is not applied, though the rank test may have fixed the
    // direction; nothing is applied once the deal is over.
    ActionOutcome Apply(const Action& action);
    // Plays one action only as a record can hold it: a placement the rules
    // refuse, an undo with nothing to take back or anything that would not
    // be applied leaves everything as it was and returns false.
    bool Replay(const Action& action);
    bool Over() const { return EndConditionHolds(*this); }
    const RulesState& State() const { return *this; }
    bool operator==(const Play&) const = default;
};

// The rows' suits and the suits taken as a deal starts: the fixed suits, each
// taken, in the fixed-suit mode; every row open otherwise.
void SetDealtRowSuits(RulesState& state, bool fixedSuits);

// A deal before its first action, every card face down and the stock full;
// the direction ascending in the fixed-suit mode, open otherwise.
Play StartOfDeal(const std::array<CardId, CardCount + 1>& deck, bool fixedSuits);

// The deal played through every action of `record`; empty when one of them
// could not have been recorded there.
std::optional<Play> ReplayRecord(const std::array<CardId, CardCount + 1>& deck, const GameRecord& record);

} // namespace mornelle
