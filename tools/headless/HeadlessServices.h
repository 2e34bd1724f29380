// The program's services with no window, for the headless player.
#pragma once

#include "headless/StoreFile.h"

#include "base/Services.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mornelle::headless {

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

} // namespace mornelle::headless
