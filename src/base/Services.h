// The program's own services: everything the rules need from outside.
// The application implements them with Qt; tests implement them with fakes
// that record what happened and advance a fake clock instantly.
#pragma once

#include "base/CalendarDate.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace mornelle {

// The per-user store's values by name.
using StoreValues = std::map<std::string, std::string>;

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

    // The per-user store (application "Mornelle", section "Setting"). Its
    // values are read once, when first asked for, and again before each
    // change; a lookup costs no file access.
    virtual std::optional<std::string> ReadStore(const std::string& name) = 0;
    // Changes the store in one write: under a lock that every copy of the
    // game and every headless player takes, the values are read again,
    // `change` edits them (an erased name is removed) and they are written
    // back whole, so a change is in the file entirely or not at all and no
    // other writer's value is lost. Nothing is written when `change` leaves
    // the values as they were. False when the store could not be written:
    // the changed values are kept in memory and go out with the next write.
    virtual bool UpdateStore(const std::function<void(StoreValues&)>& change) = 0;
    bool WriteStore(const std::string& name, const std::string& value)
    {
        return UpdateStore([&](StoreValues& values) { values[name] = value; });
    }
    // Where the store is kept, as the player can find it.
    virtual std::string StoreLocation() { return {}; }
    // Why the store cannot be used (not a regular file, too large,
    // unreadable); empty when it can. A store that cannot be used reads as
    // empty and is never written over.
    virtual std::string StoreProblem() { return {}; }

    // A mark that a running copy of the game holds from HoldRunningMark until
    // it drops it or ends, however it ends (the system lets go of it).
    // Another copy tells by it that a game noted in the store under `id` is
    // still being played. Without marks, no other copy is ever running.
    virtual void HoldRunningMark(const std::string& /*id*/) {}
    virtual bool RunningMarkHeld(const std::string& /*id*/) { return false; }
    // Removes what is left of the mark of a copy that is gone, or drops this
    // copy's own.
    virtual void ForgetRunningMark(const std::string& /*id*/) {}
    // Removes what is left of the marks of every copy that is gone.
    virtual void ForgetMarksOfCopiesGone() {}
    // A short text kept with this copy's mark, cheap enough to write at every
    // move, for another copy to read once this one is gone.
    virtual void NoteRunningMark(const std::string& /*id*/, const std::string& /*text*/) {}
    virtual std::optional<std::string> RunningMarkNote(const std::string& /*id*/) { return std::nullopt; }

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
