// The headless player's one-shot modes, which look at the game's files
// instead of playing.
#pragma once

#include <optional>
#include <ostream>
#include <string_view>

namespace mornelle::headless {

// --print-scores FILE, --encode-games N, --decode-games TEXT,
// --print-settings FILE. Returns the exit status, or nullopt when `mode` is
// not one of them.
std::optional<int> RunMode(std::string_view mode, std::string_view argument, std::ostream& out, std::ostream& err);

} // namespace mornelle::headless
