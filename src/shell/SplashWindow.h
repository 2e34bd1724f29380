// RAbout, the About box, shown only as the splash while the main window loads.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace mornelle {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(const QString& programFolder);
    void setTitle(const QString& title);

signals:
    // Emitted once, the first time the box is on screen.
    void firstShown();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void announceOnce();

    QPixmap background_;
    QString title_ = QStringLiteral("Mornelle");
    QString loading_ = QStringLiteral("Chargement en cours...");
    bool announced_ = false;
};

} // namespace mornelle
