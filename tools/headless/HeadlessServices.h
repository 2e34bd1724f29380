// The program's services with no window, for the headless player.
#pragma once

#include "headless/StoreFile.h"

#include "base/RunningMarks.h"
#include "base/Services.h"
#include "base/StoreCache.h"

#include <cstdint>
#include <memory>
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
    // Troubles of the tool itself.
    std::vector<std::string> problems;
    // The store: its file, and its values as last read or written.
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
    // A store with a file is read, locked and written as the window's is,
    // so that players sharing it lose nothing; its running marks are kept
    // in the folder "<file>.running". Without a file it lives in memory.
    void UseStore(PerUserStore given);
    std::optional<std::string> ReadStore(const std::string& name) override;
    bool UpdateStore(const std::function<void(StoreValues&)>& change) override;
    std::string StoreLocation() override { return store.file.string(); }
    std::string StoreProblem() override;
    void HoldRunningMark(const std::string& id) override;
    bool RunningMarkHeld(const std::string& id) override;
    void ForgetRunningMark(const std::string& id) override;
    void ForgetMarksOfCopiesGone() override;
    void NoteRunningMark(const std::string& id, const std::string& text) override;
    std::optional<std::string> RunningMarkNote(const std::string& id) override;
    std::optional<std::string> AskText(const std::string& title, const std::string& prompt,
                                       const std::string& defaultAnswer) override;
    bool AskYesNo(const std::string& title, const std::string& text) override;
    void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) override;

private:
    std::unique_ptr<StoreCache> cache_;
    std::unique_ptr<RunningMarks> marks_;
};

} // namespace mornelle::headless
