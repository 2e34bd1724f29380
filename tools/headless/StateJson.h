// The headless player's answer to every command: the whole observable
// state as one JSON object.
#pragma once

#include "headless/Session.h"

#include <string>
#include <vector>

namespace mornelle::headless {

// The whole observable state as one JSON object; `sounds` are the sound
// events of the last command, in the order they played.
std::string StateJson(const Session& session, const std::vector<int>& sounds);

// The Settings as one JSON object, the shape of the state's `settings`.
std::string SettingsJson(const Settings& settings);

} // namespace mornelle::headless
