#include "shell/QtServices.h"

#include "panels/DialogFit.h"
#include "sound/SoundOutput.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDate>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QSettings>
#include <QThread>
#include <QWidget>

#include <algorithm>

namespace mornelle {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

QtServices::QtServices(std::function<SoundOutput*()> player) : player_(std::move(player))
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
        repaintedFor_ = deadlineMs;
        repaintNow();
    }
    const std::int64_t remaining = deadlineMs - MonotonicMs();
    if (remaining <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    wake_.start(static_cast<int>(remaining));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

std::int64_t QtServices::MonotonicMs() { return clock_.elapsed(); }

void QtServices::SleepMs(int ms)
{
    repaintNow();
    QThread::msleep(static_cast<unsigned long>(ms));
}

CalendarDate QtServices::Today()
{
    const QDate d = QDate::currentDate();
    return {d.year(), d.month(), d.day()};
}

std::uint64_t QtServices::RandomSeed() { return QRandomGenerator::system()->generate64(); }

std::optional<std::string> QtServices::ReadStore(const std::string& name)
{
    QSettings s(QStringLiteral("Mornelle"), QStringLiteral("Mornelle"));
    s.sync(); // what another copy of the game wrote since
    s.beginGroup(QStringLiteral("Setting"));
    const QVariant v = s.value(Q(name));
    if (!v.isValid()) return std::nullopt;
    return v.toString().toStdString();
}

void QtServices::WriteStore(const std::string& name, const std::string& value)
{
    QSettings s(QStringLiteral("Mornelle"), QStringLiteral("Mornelle"));
    s.beginGroup(QStringLiteral("Setting"));
    s.setValue(Q(name), Q(value));
    s.sync();
}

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
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue().toStdString();
}

bool QtServices::AskYesNo(const std::string& title, const std::string& text)
{
    QMessageBox box(QMessageBox::Question, Q(title), Q(text), QMessageBox::Yes | QMessageBox::No, window_);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void QtServices::ShowMessage(const std::string& title, const std::string& text, MessageIcon icon)
{
    QMessageBox::Icon qicon = QMessageBox::NoIcon;
    switch (icon) {
    case MessageIcon::None: break;
    case MessageIcon::Information: qicon = QMessageBox::Information; break;
    case MessageIcon::Exclamation: qicon = QMessageBox::Warning; break;
    case MessageIcon::Critical: qicon = QMessageBox::Critical; break;
    case MessageIcon::Question: qicon = QMessageBox::Question; break;
    }
    QString body = Q(text);
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(qicon, Q(title), body, QMessageBox::Ok, window_);
    box.exec();
}

} // namespace mornelle
