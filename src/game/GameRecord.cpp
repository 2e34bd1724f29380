#include "game/GameRecord.h"

namespace mornelle {

namespace {

constexpr char Version = '1';

char Letter(RecordedAction::Kind kind)
{
    switch (kind) {
    case RecordedAction::Take: return 't';
    case RecordedAction::Place: return 'p';
    case RecordedAction::ShowAces: return 'a';
    case RecordedAction::Undo: return 'u';
    }
    return '?';
}

// Reads the number after a letter: 1..max with no leading zero. Moves `at`
// past it; 0 when there is none in range.
int ReadIndex(std::string_view text, std::size_t& at, int max)
{
    int value = 0;
    const std::size_t first = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - first < 2)
        value = value * 10 + (text[at++] - '0');
    if (at == first || text[first] == '0' || value > max) return 0;
    return value;
}

} // namespace

std::string EncodeRecord(const GameRecord& record)
{
    std::string text{Version, record.fixedSuits ? 'f' : 'o', ':'};
    for (const RecordedAction& a : record.actions) {
        text += Letter(a.kind);
        if (a.kind == RecordedAction::Take || a.kind == RecordedAction::Place) text += std::to_string(a.index);
    }
    return text;
}

std::optional<GameRecord> DecodeRecord(std::string_view text)
{
    if (text.size() < 3 || text.size() > MaxRecordText || text[0] != Version || text[2] != ':') return std::nullopt;
    if (text[1] != 'o' && text[1] != 'f') return std::nullopt;
    GameRecord record;
    record.fixedSuits = text[1] == 'f';
    std::array<bool, StockCount + 1> taken{};
    int showAces = 0, placed = 0, undone = 0;
    std::size_t at = 3;
    while (at < text.size()) {
        const char letter = text[at++];
        RecordedAction action;
        switch (letter) {
        case 't': action = {RecordedAction::Take, 0}; break;
        case 'p': action = {RecordedAction::Place, 0}; break;
        case 'a': action = {RecordedAction::ShowAces, 0}; break;
        case 'u': action = {RecordedAction::Undo, 0}; break;
        default: return std::nullopt;
        }
        switch (action.kind) {
        case RecordedAction::Take: {
            const int k = ReadIndex(text, at, StockCount);
            // A stock card never comes back: each is taken once at most.
            if (k == 0 || taken[static_cast<std::size_t>(k)]) return std::nullopt;
            taken[static_cast<std::size_t>(k)] = true;
            action.index = static_cast<std::uint8_t>(k);
            break;
        }
        case RecordedAction::Place: {
            const int s = ReadIndex(text, at, SlotCount);
            if (s == 0) return std::nullopt;
            action.index = static_cast<std::uint8_t>(s);
            ++placed;
            break;
        }
        case RecordedAction::ShowAces:
            // Once shown, a second look shows nothing new and is not kept.
            if (++showAces > 1) return std::nullopt;
            break;
        case RecordedAction::Undo:
            if (++undone > placed) return std::nullopt;
            break;
        }
        // More cards on the board than it has slots.
        if (placed - undone > SlotCount) return std::nullopt;
        record.actions.push_back(action);
    }
    return record;
}

RecordPlayer::RecordPlayer(const std::array<CardId, CardCount + 1>& deck, bool fixedSuits) : fixedSuits_(fixedSuits)
{
    state_.DeckOrder = deck;
    if (fixedSuits) {
        state_.RowSuit = FixedRowSuits;
        state_.SuitTaken.fill(true);
        state_.direction = Ascending;
    }
    state_.InStock = {false, true, true, true, true};
    sight_.dealtRowSuits = state_.RowSuit;
    sight_.dealtDirection = state_.direction;
}

bool RecordPlayer::Play(const RecordedAction& action)
{
    if (Over()) return false;
    switch (action.kind) {
    case RecordedAction::Take: {
        RulesState next = state_;
        if (!TakeStock(next, action.index).taken) return false;
        state_ = next;
        undoArmed_ = false;
        return true;
    }
    case RecordedAction::Place: {
        RulesState next = state_;
        const CardId card = next.CurrentCard;
        if (!IsCard(card)) return false;
        const PlaceOutcome outcome = PlaceHand(next, action.index);
        if (outcome.result != PlaceResult::Accepted) return false;
        state_ = next;
        sight_.seenUnder[action.index] = outcome.turned.card;
        lastSlot_ = action.index;
        lastCard_ = card;
        // A placement that sets an Ace aside leaves the undo as it was.
        if (!outcome.turned.setAside) undoArmed_ = true;
        return true;
    }
    case RecordedAction::ShowAces:
        if (sight_.acesLocated) return false;
        for (SlotIndex s = 1; s <= SlotCount; ++s)
            if (IsAce(state_.DeckOrder[static_cast<std::size_t>(s)]))
                sight_.seenUnder[static_cast<std::size_t>(s)] = state_.DeckOrder[static_cast<std::size_t>(s)];
        sight_.acesLocated = true;
        return true;
    case RecordedAction::Undo:
        if (!undoArmed_) return false;
        UndoPlacement(state_, lastSlot_, lastCard_, fixedSuits_);
        undoArmed_ = false;
        return true;
    }
    return false;
}

bool RecordFits(const std::array<CardId, CardCount + 1>& deck, const GameRecord& record)
{
    RecordPlayer player(deck, record.fixedSuits);
    for (const RecordedAction& a : record.actions)
        if (!player.Play(a)) return false;
    return true;
}

} // namespace mornelle
