/*
 * Paints a fixed-size frameless splash box: a background picture over white, then a loading line,
 * the version in yellow and the title in white, each in a fixed rectangle. The constructor loads
 * the picture from the program folder and centres the box on the primary screen. setTitle puts one
 * text in both the title and the loading line. Every paint calls announceOnce, so firstShown is
 * emitted once, after the first paint.
 */
#include "shell/SplashWindow.h"

#include "Version.h"
#include "game/BoardLayout.h"
#include "pictures/PictureLoader.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace mornelle {

namespace {
// Twips over 15: 6480 / 15 = 432 and 3255 / 15 = 217.
constexpr int Width = 432, Height = 217; // 6480 x 3255 twips
}

SplashWindow::SplashWindow(const QString& programFolder) : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("RAbout"));
    setWindowTitle(QStringLiteral("A propos..."));
    setFixedSize(Width, Height);
    // A null image gives a null pixmap, which paintEvent skips, leaving plain white behind the
    // texts.
    background_ = QPixmap::fromImage(LoadPictureFile(programFolder + QStringLiteral("/Images/Splash.png")));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->geometry();
        const TwipPoint at = CentreOnScreen(g.width(), g.height(), Width, Height);
        move(static_cast<int>(at.left), static_cast<int>(at.top));
    }
    setCursor(Qt::WaitCursor);
}

void SplashWindow::setTitle(const QString& title)
{
    title_ = title;
    loading_ = title;
    update();
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!background_.isNull()) p.drawPixmap(0, 0, background_);

    // Positions are the box's twips divided by 15.
    QFont small(QStringLiteral("Arial"));
    small.setPointSizeF(8.25);
    p.setFont(small);
    p.setPen(Qt::black);
    p.drawText(QRect(87, 39, 169, 17), Qt::AlignCenter, loading_);

    QFont version(QStringLiteral("Times New Roman"));
    version.setPointSizeF(14.25);
    version.setBold(true);
    version.setItalic(true);
    p.setFont(version);
    p.setPen(QColor(255, 255, 0));
    p.drawText(QRect(174, 114, 120, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("V ") + QString::fromLatin1(VersionText));

    QFont title(QStringLiteral("Times New Roman"));
    title.setPointSizeF(24);
    title.setBold(true);
    title.setItalic(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(156, 153, 244, 40), Qt::AlignCenter, title_);
    announceOnce();
}

// The load starts only once the box has really been painted on screen: on a
// windowing system the first paint comes with the window being exposed.
void SplashWindow::announceOnce()
{
    if (announced_) return;
    announced_ = true;
    // The zero-delay timer moves the emit out of paintEvent, so whatever the slot does never runs
    // inside a paint.
    QTimer::singleShot(0, this, [this] {
        QCoreApplication::processEvents();
        emit firstShown();
    });
}

} // namespace mornelle
