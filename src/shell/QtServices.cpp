/*
 * Carries out the game's requests to its surroundings through Qt: sounds through a player fetched
 * by a callback at each request, waits and pending events through the event loop, time from a
 * monotonic clock started at construction, the date, random seeds, the settings store and the
 * running marks, and dialogs parented to `window_`. The store keeps its values through a
 * SettingsMedium on the INI file named by StorePath. The running marks live in a "running" path in
 * the store's folder.
 */
#include "shell/QtServices.h"

#include "base/AtomicFile.h"
#include "panels/DialogFit.h"
#include "sound/SoundOutput.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#include <algorithm>

namespace mornelle {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The store through QSettings, which keeps its format and the values of
// other sections as they are; the cache only hands it regular files within
// the size limit.
class SettingsMedium : public StoreMedium {
public:
    explicit SettingsMedium(QString path) : path_(std::move(path)) {}
    std::filesystem::path File() const override { return QFile::encodeName(path_).toStdString(); }
    // Only the keys of the "Setting" group are returned, each value as a string. Other groups of
    // the file are not read.
    std::optional<StoreValues> Read(std::string& problem) override
    {
        QSettings s(path_, QSettings::IniFormat);
        // sync reads the file now, so that status() reports on this read and a damaged file is
        // seen before any value is taken.
        s.sync();
        if (s.status() != QSettings::NoError) {
            problem = s.status() == QSettings::FormatError ? "damaged" : "cannot be read";
            return std::nullopt;
        }
        StoreValues values;
        s.beginGroup(QStringLiteral("Setting"));
        for (const QString& key : s.childKeys()) values[key.toStdString()] = s.value(key).toString().toStdString();
        return values;
    }
    // Only the differences from `before` are written. For example, with before {a=1, b=2} and
    // values {a=1, c=3}, b is removed, c is set and a is left alone. Keys that are absent from
    // `before` and from `values` stay as the file has them.
    bool Write(const StoreValues& values, const StoreValues& before) override
    {
        QSettings s(path_, QSettings::IniFormat);
        s.beginGroup(QStringLiteral("Setting"));
        for (const auto& [name, value] : before)
            if (!values.count(name)) s.remove(Q(name));
        for (const auto& [name, value] : values) {
            const auto old = before.find(name);
            if (old == before.end() || old->second != value) s.setValue(Q(name), Q(value));
        }
        s.endGroup();
        s.sync();
        // False when the file could not be written; the caller learns of it through the return
        // value.
        return s.status() == QSettings::NoError;
    }
    // QSettings writes the file through a temporary "<name>.XXXXXX" that
    // takes no lock of its own; every write here is made under the store's
    // lock, which the caller holds, so any such file now is a leftover.
    void RemoveLeftovers() override
    {
        const std::filesystem::path file = File();
        const std::string prefix = file.filename().string() + ".";
        RemoveUnlockedFiles(file.parent_path(), [&](std::string_view name) {
            // Matches the store's name, a dot and exactly six letters or digits. Beside
            // "Mornelle.conf", "Mornelle.conf.Ab3xY9" matches, while "Mornelle.conf.bak" has three
            // characters and does not.
            return name.size() == prefix.size() + 6 && name.substr(0, prefix.size()) == prefix &&
                   name.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                          prefix.size()) == std::string_view::npos;
        });
    }

private:
    QString path_;
};

std::filesystem::path StoreFolder()
{
    // The folder that holds the store file, in the file system's encoding. The store's lock and
    // the running marks both use it.
    return QFile::encodeName(QFileInfo(QtServices::StorePath()).path()).toStdString();
}
} // namespace

// The player comes through a callback, so no audio module is touched until the first sound. The
// clock starts here, so MonotonicMs counts from construction.
QtServices::QtServices(std::function<SoundOutput*()> player)
    : player_(std::move(player)), store_(std::make_unique<SettingsMedium>(StorePath()), StoreFolder()),
      marks_(StoreFolder() / "running")
{
    clock_.start();
    wake_.setSingleShot(true);
}

void QtServices::repaintNow()
{
    if (repaint_) repaint_();
}

void QtServices::StartSound(const std::string& path)
{
    // Without a callback, or when it gives null, the sound is simply not played.
    if (SoundOutput* player = player_ ? player_() : nullptr) player->play(Q(path));
}

void QtServices::ProcessPendingEvents()
{
    repaintNow();
    QCoreApplication::processEvents();
}

// Sleeps in the event dispatcher until something arrives; the single-shot
// timer makes sure the deadline itself wakes it. No busy loop.
void QtServices::WaitForEventsUntil(std::int64_t deadlineMs)
{
    // The rules change the board once per wait; events that run inside it
    // schedule their own repaint, so one repaint per deadline is enough.
    if (deadlineMs != repaintedFor_) {
        // A new deadline gets one repaint. Later waits for the same deadline skip it.
        repaintedFor_ = deadlineMs;
        repaintNow();
    }
    const std::int64_t remaining = deadlineMs - MonotonicMs();
    // When the deadline has passed, pending events still run, but nothing is waited for.
    if (remaining <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    wake_.start(static_cast<int>(remaining));
    // Returns at the first event, which may come before the deadline. The timer started above only
    // guarantees a wake-up at the deadline. For example, a deadline of 5000 with the clock at 4800
    // arms the timer for 200 ms.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

std::int64_t QtServices::MonotonicMs() { return clock_.elapsed(); }

void QtServices::SleepMs(int ms)
{
    // The sleep blocks the thread and no events run during it, so the board is painted first.
    repaintNow();
    QThread::msleep(static_cast<unsigned long>(ms));
}

CalendarDate QtServices::Today()
{
    const QDate d = QDate::currentDate();
    return {d.year(), d.month(), d.day()};
}

std::uint64_t QtServices::RandomSeed() { return QRandomGenerator::system()->generate64(); }

QString QtServices::StorePath()
{
    // A path under the user's generic configuration folder, the same on every call.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Mornelle/Mornelle.conf");
}

std::optional<std::string> QtServices::ReadStore(const std::string& name) { return store_.Read(name); }

bool QtServices::UpdateStore(const std::function<void(StoreValues&)>& change) { return store_.Update(change); }

std::string QtServices::StoreLocation() { return QDir::toNativeSeparators(StorePath()).toStdString(); }

std::string QtServices::StoreProblem() { return store_.Problem(); }

void QtServices::HoldRunningMark(const std::string& id) { marks_.Hold(id); }

bool QtServices::RunningMarkHeld(const std::string& id) { return marks_.Held(id); }

void QtServices::ForgetRunningMark(const std::string& id) { marks_.Forget(id); }

void QtServices::ForgetMarksOfCopiesGone() { marks_.ForgetUnheld(); }

void QtServices::NoteRunningMark(const std::string& id, const std::string& text) { marks_.Note(id, text); }

std::optional<std::string> QtServices::RunningMarkNote(const std::string& id) { return marks_.NoteOf(id); }

std::optional<std::string> QtServices::AskText(const std::string& title, const std::string& prompt,
                                               const std::string& defaultAnswer)
{
    QInputDialog box(window_);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(Q(title));
    box.setLabelText(Q(prompt));
    box.setTextValue(Q(defaultAnswer));
    // Wide enough for the whole title and for the prompt.
    box.resize(std::max({box.sizeHint().width(), box.minimumSizeHint().width(), WidthForTitle(&box)}),
               box.sizeHint().height());
    // A cancelled dialog gives no value. An accepted empty field gives an empty string.
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue().toStdString();
}

bool QtServices::AskYesNo(const std::string& title, const std::string& text)
{
    QMessageBox box(QMessageBox::Question, Q(title), Q(text), QMessageBox::Yes | QMessageBox::No, window_);
    // No is the default and the escape button, so Enter or Esc both answer false.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void QtServices::ShowMessage(const std::string& title, const std::string& text, MessageIcon icon)
{
    QMessageBox::Icon qicon = QMessageBox::NoIcon;
    switch (icon) {
    // MessageIcon::None keeps the box without an icon.
    case MessageIcon::None: break;
    case MessageIcon::Information: qicon = QMessageBox::Information; break;
    case MessageIcon::Exclamation: qicon = QMessageBox::Warning; break;
    case MessageIcon::Critical: qicon = QMessageBox::Critical; break;
    case MessageIcon::Question: qicon = QMessageBox::Question; break;
    }
    QString body = Q(text);
    // Each carriage return becomes a line break, so "a\r\nb" shows as a, an empty line, then b.
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(qicon, Q(title), body, QMessageBox::Ok, window_);
    box.exec();
}

} // namespace mornelle
