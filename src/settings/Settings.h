// The player's choices in memory, and the table of the ten sound events.
#pragma once

#include "lang/StringTable.h"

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
    TextId caption;               // caption of its check box
    std::string_view defaultFile; // relative to the program's folder
};

constexpr std::array<SoundEventInfo, SoundEventCount> SoundEvents{{
    {"SoundDealCards", TextId::SoundDealCards, "/Sounds/Shuffle1.wav"},
    {"SoundDealRemainder", TextId::SoundDealRemainder, "/Sounds/Pick.wav"},
    {"SoundClickRemainder", TextId::SoundClickRemainder, "/Sounds/Pop.wav"},
    {"SoundMoveCard", TextId::CardPlaced, "/Sounds/Slurp.wav"},
    {"SoundWrongMove", TextId::PlacementError, "/Sounds/inp.wav"},
    {"SoundUndo", TextId::Undo, "/Sounds/Zoum1.wav"},
    {"SoundTurnAce", TextId::AceTurned, "/Sounds/Ricochet.wav"},
    {"SoundOnScoreTable", TextId::SoundOnScoreTable, "/Sounds/Tyrol.wav"},
    {"SoundNotOnScoreTable", TextId::SoundNotOnScoreTable, "/Sounds/Tambour2.wav"},
    {"SoundDragOver", TextId::SoundDragOver, "/Sounds/Clip.wav"},
}};

// A colour as the settings hold it: a 32-bit value with red in the low byte,
// then green, then blue.
struct Rgb {
    int red = 0, green = 0, blue = 0;
};
constexpr Rgb RgbOfColorSetting(std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    return {static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF)};
}
constexpr std::int32_t ColorSettingOf(Rgb c)
{
    return static_cast<std::int32_t>((c.red & 0xFF) | ((c.green & 0xFF) << 8) | ((c.blue & 0xFF) << 16));
}
constexpr std::int32_t DefaultBackgroundColor = ColorSettingOf({0, 128, 0}); // dark green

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
