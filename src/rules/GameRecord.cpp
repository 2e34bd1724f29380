#include "rules/GameRecord.h"

namespace mornelle {

namespace {

constexpr char Version = '1';

char Letter(Action::Kind kind)
{
    switch (kind) {
    case Action::Take: return 't';
    case Action::Place: return 'p';
    case Action::ShowAces: return 'a';
    case Action::Undo: return 'u';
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
    for (const Action& a : record.actions) {
        text += Letter(a.kind);
        if (a.kind == Action::Take || a.kind == Action::Place) text += std::to_string(a.index);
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
        Action action;
        switch (letter) {
        case 't': action = {Action::Take, 0}; break;
        case 'p': action = {Action::Place, 0}; break;
        case 'a': action = {Action::ShowAces, 0}; break;
        case 'u': action = {Action::Undo, 0}; break;
        default: return std::nullopt;
        }
        switch (action.kind) {
        case Action::Take: {
            const int k = ReadIndex(text, at, StockCount);
            // A stock card never comes back: each is taken once at most.
            if (k == 0 || taken[static_cast<std::size_t>(k)]) return std::nullopt;
            taken[static_cast<std::size_t>(k)] = true;
            action.index = static_cast<std::uint8_t>(k);
            break;
        }
        case Action::Place: {
            const int s = ReadIndex(text, at, SlotCount);
            if (s == 0) return std::nullopt;
            action.index = static_cast<std::uint8_t>(s);
            ++placed;
            break;
        }
        case Action::ShowAces:
            // Once shown, a second look shows nothing new and is not kept.
            if (++showAces > 1) return std::nullopt;
            break;
        case Action::Undo:
            if (++undone > placed) return std::nullopt;
            break;
        }
        // More cards on the board than it has slots.
        if (placed - undone > SlotCount) return std::nullopt;
        record.actions.push_back(action);
    }
    return record;
}

} // namespace mornelle
