// Services for tests: records sounds, pauses and questions, and runs a fake
// clock that jumps to each deadline at once, so no test really waits.
#pragma once

#include "base/Services.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace mornelle::testing {

// A per-user store and running marks that several fakes can share, as
// copies of the game share the user's.
struct FakeStore {
    std::map<std::string, std::string> values;
    std::set<std::string> marks;                  // held by a running copy
    std::map<std::string, std::string> markNotes; // kept with the marks
};

class FakeServices : public Services {
public:
    FakeServices() = default;
    explicit FakeServices(std::shared_ptr<FakeStore> sharedStore) : shared(std::move(sharedStore)) {}

    std::vector<std::string> sounds; // paths handed to StartSound
    std::vector<int> sleeps;         // blocking pauses, in ms
    std::int64_t clockMs = 1000;
    int waits = 0;            // WaitForEventsUntil calls
    int pendingEventRuns = 0; // ProcessPendingEvents calls
    // Runs inside the next waits, once each, as events would.
    std::deque<std::function<void()>> eventsDuringWait;
    // Runs inside the next call that lets events run (a run of the pending
    // events, a wait, a question, a message), once each: input that the
    // player gives while the game plays a sound, waits or asks.
    std::deque<std::function<void()>> inputWhileEventsRun;
    CalendarDate today{2026, 12, 13};
    std::uint64_t seed = 12345;
    std::map<std::string, std::string> store;           // when no store is shared
    std::shared_ptr<FakeStore> shared;                  // when set, the store and marks used
    bool storeWritable = true;                          // false: every write fails, the values stay in memory
    int storeWrites = 0;                                // writes that changed the store
    std::string storeProblem;                           // the store cannot be used at all
    std::deque<std::optional<std::string>> nameAnswers; // empty: answers with the default
    struct Asked {
        std::string title, prompt, defaultAnswer;
    };
    std::vector<Asked> asked;
    std::deque<bool> yesNoAnswers; // empty: No
    struct Message {
        std::string title, text;
        MessageIcon icon;
    };
    std::vector<Message> messages;

    void StartSound(const std::string& path) override { sounds.push_back(path); }
    void ProcessPendingEvents() override
    {
        ++pendingEventRuns;
        DeliverInput();
    }
    void WaitForEventsUntil(std::int64_t deadlineMs) override
    {
        ++waits;
        DeliverInput();
        if (!eventsDuringWait.empty()) {
            auto event = std::move(eventsDuringWait.front());
            eventsDuringWait.pop_front();
            event();
            return; // an event ended this turn of the wait; time has not moved
        }
        if (deadlineMs > clockMs) clockMs = deadlineMs;
    }
    std::int64_t MonotonicMs() override { return clockMs; }
    void SleepMs(int ms) override
    {
        sleeps.push_back(ms);
        clockMs += ms;
    }
    CalendarDate Today() override { return today; }
    std::uint64_t RandomSeed() override { return seed; }
    std::map<std::string, std::string>& Values() { return shared ? shared->values : store; }
    std::set<std::string>& Marks() { return shared ? shared->marks : own_.marks; }
    std::map<std::string, std::string>& MarkNotes() { return shared ? shared->markNotes : own_.markNotes; }
    std::optional<std::string> ReadStore(const std::string& name) override
    {
        auto it = Values().find(name);
        if (it == Values().end()) return std::nullopt;
        return it->second;
    }
    bool UpdateStore(const std::function<void(StoreValues&)>& change) override
    {
        StoreValues changed = Values();
        change(changed);
        if (changed == Values()) return storeProblem.empty();
        Values() = std::move(changed);
        if (!storeWritable || !storeProblem.empty()) return false;
        ++storeWrites;
        return true;
    }
    std::string StoreLocation() override { return "/home/player/.config/Mornelle/Mornelle.conf"; }
    std::string StoreProblem() override { return storeProblem; }
    void HoldRunningMark(const std::string& id) override { Marks().insert(id); }
    bool RunningMarkHeld(const std::string& id) override { return Marks().count(id) > 0; }
    void ForgetRunningMark(const std::string& id) override
    {
        Marks().erase(id);
        MarkNotes().erase(id);
    }
    void NoteRunningMark(const std::string& id, const std::string& text) override
    {
        if (Marks().count(id)) MarkNotes()[id] = text;
    }
    std::optional<std::string> RunningMarkNote(const std::string& id) override
    {
        const auto it = MarkNotes().find(id);
        if (it == MarkNotes().end()) return std::nullopt;
        return it->second;
    }
    std::optional<std::string> AskText(const std::string& title, const std::string& prompt,
                                       const std::string& defaultAnswer) override
    {
        DeliverInput();
        asked.push_back({title, prompt, defaultAnswer});
        if (nameAnswers.empty()) return defaultAnswer;
        auto a = nameAnswers.front();
        nameAnswers.pop_front();
        return a;
    }
    bool AskYesNo(const std::string&, const std::string&) override
    {
        DeliverInput();
        if (yesNoAnswers.empty()) return false;
        bool a = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return a;
    }
    void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) override
    {
        DeliverInput();
        messages.push_back({title, text, icon});
    }
    int operationsFinished = 0;
    void OperationFinished() override { ++operationsFinished; }

private:
    FakeStore own_; // the marks when no store is shared
    void DeliverInput()
    {
        if (inputWhileEventsRun.empty()) return;
        auto input = std::move(inputWhileEventsRun.front());
        inputWhileEventsRun.pop_front();
        input();
    }
};

} // namespace mornelle::testing
