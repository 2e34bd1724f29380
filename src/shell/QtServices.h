// The program's services for the real window: Qt's clock, sleep, event
// loop, dialogs, sound and per-user store.
#pragma once

#include "base/RunningMarks.h"
#include "base/Services.h"
#include "base/StoreCache.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>

class QWidget;

namespace mornelle {

class SoundOutput;

class QtServices : public Services {
public:
    // `player` gives the sound player when a sound starts (it may start it
    // then), or null for none.
    explicit QtServices(std::function<SoundOutput*()> player);

    // The window that dialogs belong to and that is repainted before events run.
    void setWindow(QWidget* window) { window_ = window; }
    // Called before events run, so the player sees each step of an operation.
    void setRepaint(std::function<void()> repaint) { repaint_ = std::move(repaint); }
    // Called when the game's outermost operation has finished.
    void setOperationFinished(std::function<void()> finished) { finished_ = std::move(finished); }
    void OperationFinished() override
    {
        if (finished_) finished_();
    }

    void StartSound(const std::string& path) override;
    void ProcessPendingEvents() override;
    void WaitForEventsUntil(std::int64_t deadlineMs) override;
    std::int64_t MonotonicMs() override;
    void SleepMs(int ms) override;
    CalendarDate Today() override;
    std::uint64_t RandomSeed() override;
    // The store is "Mornelle.conf" in the user's configuration folder, as
    // QSettings("Mornelle", "Mornelle") names it, section "Setting".
    std::optional<std::string> ReadStore(const std::string& name) override;
    bool UpdateStore(const std::function<void(StoreValues&)>& change) override;
    std::string StoreLocation() override;
    std::string StoreProblem() override;
    void HoldRunningMark(const std::string& id) override;
    bool RunningMarkHeld(const std::string& id) override;
    void ForgetRunningMark(const std::string& id) override;
    void ForgetMarksOfCopiesGone() override;
    void NoteRunningMark(const std::string& id, const std::string& text) override;
    std::optional<std::string> RunningMarkNote(const std::string& id) override;
    // The store's file.
    static QString StorePath();
    std::optional<std::string> AskText(const std::string& title, const std::string& prompt,
                                       const std::string& defaultAnswer) override;
    bool AskYesNo(const std::string& title, const std::string& text) override;
    void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) override;

private:
    void repaintNow();

    std::function<SoundOutput*()> player_;
    QWidget* window_ = nullptr;
    std::function<void()> repaint_;
    std::function<void()> finished_;
    QElapsedTimer clock_;
    QTimer wake_;
    std::int64_t repaintedFor_ = -1;
    StoreCache store_;
    RunningMarks marks_;
};

} // namespace mornelle
