// What any Qt Widgets program costs on this machine: a main window with a
// menu bar and a plain board-coloured widget, shown maximized as the game's
// window is, with the same choice of how pixels reach the X server. The
// comparison bench runs it beside the game, so that start-up time, memory and
// resize costs can be read against the toolkit's own floor.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QWidget>

namespace {
class Board : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 128, 0));
    }
};
} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Qt floor"));
    window.menuBar()->addMenu(QStringLiteral("Jeu"))->addAction(QStringLiteral("Nouvelle partie"));
    window.setCentralWidget(new Board);
    window.showMaximized();
    return QApplication::exec();
}
