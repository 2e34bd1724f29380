// The player's actions of one game, in order: each stock card taken, each
// accepted placement, and what changed what the player had seen or could
// choose (the first Show aces, an undo).
// With the deal, the record is enough to play the game again exactly as it
// went, with what the player knew at every step; its text form is kept with
// the game's result, so its reader takes any text without harm.
#pragma once

#include "game/Rules.h"
#include "game/Sight.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mornelle {

struct RecordedAction {
    enum Kind : std::uint8_t {
        Take,     // stock card `index` (1..4) taken into the hand
        Place,    // the hand card accepted on slot `index`
        ShowAces, // every Ace on the board shown
        Undo,     // the last placement taken back
    };
    Kind kind = Take;
    std::uint8_t index = 0;
    bool operator==(const RecordedAction&) const = default;
};

struct GameRecord {
    // The rows' suits fixed (and the direction ascending) from the start.
    bool fixedSuits = false;
    std::vector<RecordedAction> actions;
    bool operator==(const GameRecord&) const = default;
};

// The text form: a version, the mode, then one token per action with no
// separator: "1o:t1p17p29aut2", where t is a stock card taken, p a
// placement, a Show aces and u an undo.
std::string EncodeRecord(const GameRecord& record);
// Empty for anything EncodeRecord cannot have written, or for actions no game
// could hold (a stock card taken twice, more than one Show aces ...).
std::optional<GameRecord> DecodeRecord(std::string_view text);

// The longest text DecodeRecord reads.
constexpr std::size_t MaxRecordText = 4096;

// Plays a record on a deal with the rules, keeping what the player has seen
// and what the undo would take back, as the game does.
class RecordPlayer {
public:
    RecordPlayer(const std::array<CardId, CardCount + 1>& deck, bool fixedSuits);

    // Plays one action; false, with nothing changed, when the game could not
    // have recorded it here (a card refused where it was recorded as placed,
    // an undo with nothing to take back, anything after the end ...).
    bool Play(const RecordedAction& action);

    const RulesState& State() const { return state_; }
    const Sight& Seen() const { return sight_; }
    bool Over() const { return EndConditionHolds(state_); }
    bool UndoArmed() const { return undoArmed_; }
    bool FixedSuits() const { return fixedSuits_; }

private:
    RulesState state_;
    Sight sight_;
    bool fixedSuits_ = false;
    bool undoArmed_ = false;
    SlotIndex lastSlot_ = 0;
    CardId lastCard_ = NoCard;
};

// Whether every action of `record` can be played on `deck` in order.
bool RecordFits(const std::array<CardId, CardCount + 1>& deck, const GameRecord& record);

} // namespace mornelle
