// The program's own services: everything the rules need from outside.
// The application implements them with Qt; tests implement them with fakes
// that record what happened and advance a fake clock instantly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mornelle {

struct CalendarDate {
    int year = 1899;
    int month = 12;
    int day = 30;
};

enum class MessageIcon { None, Information, Exclamation, Critical, Question };

class Services {
public:
    virtual ~Services() = default;

    // Starts a wave file without waiting for it; a new sound cuts the one
    // still playing; a file that cannot be played gives the default sound.
    virtual void StartSound(const std::string& path) = 0;
    // Repaints, then lets the events already pending run, once.
    virtual void ProcessPendingEvents() = 0;
    // Repaints, then sleeps until an event arrives or the deadline passes
    // (monotonic milliseconds) and runs what arrived. Never spins.
    virtual void WaitForEventsUntil(std::int64_t deadlineMs) = 0;
    // A monotonic clock in milliseconds.
    virtual std::int64_t MonotonicMs() = 0;
    // A blocking pause: no events run.
    virtual void SleepMs(int ms) = 0;
    virtual CalendarDate Today() = 0;
    // Fresh entropy for seeding the shuffle.
    virtual std::uint64_t RandomSeed() = 0;

    // The per-user store (application "Mornelle", section "Setting").
    virtual std::optional<std::string> ReadStore(const std::string& name) = 0;
    virtual void WriteStore(const std::string& name, const std::string& value) = 0;

    // A modal input box; nullopt when the player cancels.
    virtual std::optional<std::string> AskText(const std::string& title, const std::string& prompt,
                                               const std::string& defaultAnswer) = 0;
    // A Yes / No question with No as the default button.
    virtual bool AskYesNo(const std::string& title, const std::string& text) = 0;
    virtual void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) = 0;

    // The outermost operation of the game has finished: what was asked of
    // the window while it ran (closing it) may be done now.
    virtual void OperationFinished() {}
};

} // namespace mornelle
