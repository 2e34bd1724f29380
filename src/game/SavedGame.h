// A game in progress kept from one start of the program to the next: its
// text, and the checks that refuse a text the game did not write. The text is
// versioned and line-based; every field is checked against the rules, so a
// damaged or edited file can neither crash the game nor put on the board a
// position the rules could not have reached or a card the player never saw.
#pragma once

#include "base/Services.h"
#include "game/Board.h"
#include "game/GameRecord.h"
#include "game/Sight.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mornelle {

// The largest kept game read back; a real one is well under 2 KiB.
constexpr std::size_t SavedGameLimit = 16 * 1024;

struct SavedGame {
    // The rules' fields and the game's record (score, bonus, clock, undo);
    // what the controls show is not kept, it follows from these.
    Board board;
    Sight sight;
    bool timerOn = false;
    bool hintShown = false;
    // The deal of the day, when it is one.
    bool daily = false;
    CalendarDate day;
    bool dayForTheRecord = false;
    // The game's own tallies for the statistics.
    int placed = 0;
    int refused = 0;
    // The actions played so far, so that the game can be reviewed whole once
    // it ends.
    GameRecord record;
};

std::string EncodeSavedGame(const SavedGame& game);
// nullopt for anything EncodeSavedGame could not have written from a game in
// progress: another version, a cut or damaged text, a position the rules
// cannot reach, a card shown as seen that the player never saw.
std::optional<SavedGame> DecodeSavedGame(std::string_view text);

// The fingerprint the store keeps of a kept game's text (FNV-1a, 64 bits, in
// hexadecimal): a file put back from an older copy does not match it.
std::string SavedGameMark(std::string_view text);

} // namespace mornelle
