// Mornelle: a solitaire card game.
#include "shell/AppFolders.h"
#include "shell/MainWindow.h"
#include "shell/SplashWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mornelle"));
    QApplication::setOrganizationName(QStringLiteral("Mornelle"));

    mornelle::MainWindow window(mornelle::FindFolders());
    window.StartProgram();

    mornelle::SplashWindow splash(QString::fromStdString(window.game().folders.program.string()));
    window.setSplash(&splash);
    QObject::connect(&splash, &mornelle::SplashWindow::firstShown, &window, [&] {
        window.Load();
        splash.setTitle(QString::fromStdString(window.game().Text(mornelle::TextId::Title)));
        window.showMaximized();
        window.activateWindow();
    });
    splash.show();
    return app.exec();
}
