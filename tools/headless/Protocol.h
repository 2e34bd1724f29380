// The headless player's protocol: one command per line in, the whole
// observable state as one line of JSON out. The interpreter lives here, apart
// from main, so tests can drive it in-process.
#pragma once

#include "game/Game.h"

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace mornelle::headless {

// Services with no window: the clock jumps to each deadline, nothing sleeps,
// sounds and messages are recorded, the input box answers with its default.
class HeadlessServices : public Services {
public:
    std::vector<std::string> soundsStarted;
    std::vector<std::string> messages;
    std::map<std::string, std::string> store; // the per-user store, in memory
    std::int64_t clockMs = 0;

    void StartSound(const std::string& path) override;
    void ProcessPendingEvents() override {}
    void WaitForEventsUntil(std::int64_t deadlineMs) override;
    std::int64_t MonotonicMs() override { return clockMs; }
    void SleepMs(int ms) override { clockMs += ms; }
    CalendarDate Today() override;
    std::uint64_t RandomSeed() override;
    std::optional<std::string> ReadStore(const std::string& name) override;
    void WriteStore(const std::string& name, const std::string& value) override;
    std::optional<std::string> AskText(const std::string& title, const std::string& prompt,
                                       const std::string& defaultAnswer) override;
    bool AskYesNo(const std::string& title, const std::string& text) override;
    void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) override;
};

// One player's session: the services and the game they serve.
struct Session {
    explicit Session(Folders folders);

    HeadlessServices services;
    Game game;
};

// Runs one input line. Returns the state line to print (without its line
// end), or an empty string for a blank or comment line. A line that cannot
// be run leaves the game as it was, writes why to `err`, and still returns
// the state, so a driver always gets one line per command.
std::string RunLine(Session& session, std::string_view line, std::ostream& err);

// The whole observable state as one JSON object; `sounds` are the sound
// events of the last command, in the order they played.
std::string StateJson(const Session& session, const std::vector<int>& sounds);

// One line per command, for the usage text.
std::string CommandSummary();

} // namespace mornelle::headless
