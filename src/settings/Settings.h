// The player's choices in memory, and the table of the ten sound events.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace mornelle {

enum SoundEvent : int {
    SoundDealCards = 0,
    SoundDealRemainder = 1,
    SoundClickRemainder = 2,
    SoundMoveCard = 3,
    SoundWrongMove = 4,
    SoundUndo = 5,
    SoundTurnAce = 6,
    SoundOnScoreTable = 7,
    SoundNotOnScoreTable = 8,
    SoundDragOver = 9,
};
constexpr int SoundEventCount = 10;

struct SoundEventInfo {
    std::string_view name;
    int stringOffset;          // caption of its check box in the string table
    std::string_view defaultFile; // relative to the program's folder
};

constexpr std::array<SoundEventInfo, SoundEventCount> SoundEvents{{
    {"SoundDealCards", 21, "/Sounds/Shuffle1.wav"},
    {"SoundDealRemainder", 22, "/Sounds/Pick.wav"},
    {"SoundClickRemainder", 23, "/Sounds/Pop.wav"},
    {"SoundMoveCard", 24, "/Sounds/Slurp.wav"},
    {"SoundWrongMove", 25, "/Sounds/inp.wav"},
    {"SoundUndo", 26, "/Sounds/Zoum1.wav"},
    {"SoundTurnAce", 27, "/Sounds/Ricochet.wav"},
    {"SoundOnScoreTable", 28, "/Sounds/Tyrol.wav"},
    {"SoundNotOnScoreTable", 29, "/Sounds/Tambour2.wav"},
    {"SoundDragOver", 55, "/Sounds/Clip.wav"},
}};

// The fields start at their "before anything has been read" values.
struct Settings {
    std::array<std::string, SoundEventCount> SoundFile{};
    std::array<bool, SoundEventCount> SoundOn{};
    std::int32_t BackgroundColor = 0; // red in the low byte
    std::string BackPatternPath;
    std::string DeckPath;
    std::int16_t LanguageBase = 0;
    bool PulzzeMode = false; // never stored

    bool operator==(const Settings&) const = default;
};

} // namespace mornelle
