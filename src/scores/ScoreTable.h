// The 15 best games in memory.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace mornelle {

constexpr int ScoreRows = 15;

struct ScoreEntry {
    std::string name; // as read: the full 15-character field (UTF-8 in memory)
    std::int16_t points = 0;
    std::string time; // as read: the full 5-character field
    std::string date; // "dd/mm/yyyy", "-" or the placeholder "   /   /   "

    bool operator==(const ScoreEntry&) const = default;
};

// Rows 1..15, best first; element 0 is unused.
struct ScoreTable {
    std::array<ScoreEntry, ScoreRows + 1> rows{};
};

// Colour of a panel row.
enum class RowColour : std::uint8_t { Yellow, White, Cyan };

} // namespace mornelle
