// The headless player's protocol: one command per line in, the whole
// observable state as one line of JSON out. The interpreter lives apart
// from main, so tests can drive it in-process.
#pragma once

#include "headless/Session.h"

#include <ostream>
#include <string>
#include <string_view>

namespace mornelle::headless {

// Runs one input line. Returns the state line to print (without its line
// end), or an empty string for a blank or comment line. A line that cannot
// be run leaves the game as it was, writes why to `err`, and still returns
// the state, so a driver always gets one line per command.
std::string RunLine(Session& session, std::string_view line, std::ostream& err);

// One line per command, for the usage text.
std::string CommandSummary();

} // namespace mornelle::headless
