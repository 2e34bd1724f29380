// A game in progress kept from one start of the program to the next: its
// deal, the record of its actions and what the record does not tell (score,
// clock, tallies, the deal of the day). The position is the record played
// again on the deal, so a damaged or edited file can neither crash the game
// nor put on the board a position the rules could not have reached or a card
// the player never saw.
#pragma once

#include "base/Services.h"
#include "game/Board.h"
#include "rules/GameRecord.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mornelle {

// The largest kept game read back; a real one is well under 2 KiB.
constexpr std::size_t SavedGameLimit = 16 * 1024;

struct SavedGame {
    // The deal played (its rules' state, what the player saw, the undo and
    // the record), the score and the clock; what the controls show is not
    // kept, it follows from these.
    Board board;
    bool timerOn = false;
    bool hintShown = false;
    // The deal of the day, when it is one.
    bool daily = false;
    CalendarDate day;
    bool dayForTheRecord = false;
    // The game's own tallies for the statistics.
    int placed = 0;
    int refused = 0;
};

std::string EncodeSavedGame(const SavedGame& game);
// nullopt for anything EncodeSavedGame could not have written from a game in
// progress: another version, a cut or damaged text, a record the rules would
// not have let the player play, a game already over, tallies or a deal of the
// day the record contradicts. The first version's text, which also held the
// position, is read when that position is the one its record reaches.
std::optional<SavedGame> DecodeSavedGame(std::string_view text);

// The fingerprint the store keeps of a kept game's text (FNV-1a, 64 bits, in
// hexadecimal): a file put back from an older copy does not match it.
std::string SavedGameMark(std::string_view text);

} // namespace mornelle
