// The headless player's protocol: one command per line in, the whole
// observable state as one line of JSON out. The interpreter lives here, apart
// from main, so tests can drive it in-process.
#pragma once

#include "game/Game.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace mornelle::headless {

// The per-user store ("Windows", "LastName"), kept in memory and, when
// `file` is set, written whole to that file every time the game writes a
// value, so a later session can start from it.
struct PerUserStore {
    std::filesystem::path file;
    std::map<std::string, std::string> values;
};

// The store file's text: one `Name="value"` line per value, the value
// quoted with backslash escapes (\" \\ \n \r \t), so trailing spaces and
// any other byte survive an editor.
std::string FormatStoreText(const std::map<std::string, std::string>& values);
// Reads that text back; blank lines and lines starting with '#' are skipped.
// nullopt, with `error` saying which line is wrong, for anything else.
std::optional<std::map<std::string, std::string>> ParseStoreText(std::string_view text, std::string& error);
// The store kept in `file`: empty when the file does not exist yet, nullopt
// (and `error`) when it cannot be read or is damaged.
std::optional<PerUserStore> OpenStoreFile(const std::filesystem::path& file, std::string& error);

// What the name box showed.
struct NamePrompt {
    std::string title, text, defaultAnswer;
};

// Services with no window: the clock jumps to each deadline, nothing sleeps,
// sounds and messages are recorded, the boxes get the answers set for them.
class HeadlessServices : public Services {
public:
    std::vector<std::string> soundsStarted;
    std::vector<std::string> messages;
    // Troubles of the tool itself (a store file that cannot be written).
    std::vector<std::string> problems;
    PerUserStore store;
    std::int64_t clockMs = 0;
    // The answer of the next name box: a text, or nullopt for Cancel. When
    // none is set the box answers with its default.
    std::optional<std::optional<std::string>> nextNameAnswer;
    // The answer of the next Yes / No question (No when none is set).
    bool nextYesNoAnswer = false;
    // The name box the current command showed.
    std::optional<NamePrompt> prompt;
    // The date the end of a game records; the local date when not set.
    std::optional<CalendarDate> today;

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

// One player's session: the services and the game they serve. Building it
// runs the core's part of the program's start-up in `folders`: the default
// settings file when there is none, the settings, the score panel, the
// scores, the games played and the row suits.
struct Session {
    explicit Session(Folders folders, PerUserStore store = {});

    HeadlessServices services;
    Game game;
};

// Writes the messages and problems recorded so far to `err` and forgets them.
void ReportMessages(Session& session, std::ostream& err);

// Runs one input line. Returns the state line to print (without its line
// end), or an empty string for a blank or comment line. A line that cannot
// be run leaves the game as it was, writes why to `err`, and still returns
// the state, so a driver always gets one line per command.
std::string RunLine(Session& session, std::string_view line, std::ostream& err);

// The whole observable state as one JSON object; `sounds` are the sound
// events of the last command, in the order they played.
std::string StateJson(const Session& session, const std::vector<int>& sounds);

// The Settings as one JSON object, the shape of the state's `settings`.
std::string SettingsJson(const Settings& settings);

// One line per command, for the usage text.
std::string CommandSummary();

// The tool's one-shot modes: --print-scores FILE, --encode-games N,
// --decode-games TEXT, --print-settings FILE. Returns the exit status, or
// nullopt when `mode` is not one of them.
std::optional<int> RunMode(std::string_view mode, std::string_view argument, std::ostream& out, std::ostream& err);

} // namespace mornelle::headless
