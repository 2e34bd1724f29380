// Looking at the score file and the games-played value from the command
// line, through the same code the game uses.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

namespace mornelle::headless {

// Prints "Scores.DAT" as the score panel shows it, best first: one line per
// row with rank, name, points, time and date. Returns 0, or 1 (after a line
// saying why) when the file cannot be read. The file is never written.
int PrintScoreFile(const std::filesystem::path& path, std::ostream& out);

// The games-played count as stored in the per-user value GamesPlayedKey names, and back.
std::string EncodeGamesPlayedText(std::uint64_t count);
std::uint64_t DecodeGamesPlayedText(std::string_view text);

} // namespace mornelle::headless
