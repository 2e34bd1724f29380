// Mornelle: a solitaire card game.
#include "base/AtomicFile.h"
#include "shell/AppFolders.h"
#include "shell/MainWindow.h"
#include "shell/SplashWindow.h"

#include "Version.h"

#include <QApplication>
#include <QPointer>

#include <cstdio>
#include <string_view>

namespace {

// Qt's own start-up options, handed on to QApplication untouched; the first
// group takes the next argument as its value.
bool IsQtOption(std::string_view arg, bool* takesValue)
{
    static constexpr std::string_view withValue[] = {"platform",
                                                     "platformpluginpath",
                                                     "platformtheme",
                                                     "plugin",
                                                     "qwindowgeometry",
                                                     "qwindowicon",
                                                     "qwindowtitle",
                                                     "geometry",
                                                     "title",
                                                     "display",
                                                     "name",
                                                     "session",
                                                     "style",
                                                     "stylesheet"};
    static constexpr std::string_view flags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
    const bool inline_value = arg.find('=') != std::string_view::npos;
    arg = arg.substr(0, arg.find('='));
    for (std::string_view o : withValue) {
        if (arg == o) {
            *takesValue = !inline_value;
            return true;
        }
    }
    *takesValue = false;
    for (std::string_view o : flags)
        if (arg == o) return true;
    return false;
}

constexpr const char* Usage = "Usage: mornelle [--help | --version]\n"
                              "\n"
                              "Mornelle, a solitaire card game: place 48 cards in four rows of one suit,\n"
                              "Two to King, one card in hand at a time.\n"
                              "\n"
                              "  -h, --help     show this help and exit\n"
                              "      --version  show the version and exit\n"
                              "\n"
                              "Qt's standard options (-platform, -style, -reverse, ...) are accepted.\n"
                              "Settings and scores: Mornelle.ini and Scores.DAT beside the program, or in\n"
                              "~/.local/share/Mornelle/Mornelle when that folder is read-only.\n"
                              "The game's own help is in its Help menu; see also mornelle(6).\n";

// Decided before any window or file exists: --help and --version only print.
// Returns the exit status, or -1 when the game should start.
int HandleCommandLine(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        bool takesValue = false;
        if (arg == "-h" || arg == "--help") {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("Mornelle %s\n", mornelle::VersionText);
            return 0;
        }
        if (arg.starts_with("-") && arg.size() > 1 && IsQtOption(arg, &takesValue)) {
            if (takesValue && ++i == argc) {
                std::fprintf(stderr, "mornelle: option '%s' needs a value\n", argv[i - 1]);
                return 2;
            }
            continue;
        }
        std::fprintf(stderr, "mornelle: %s '%s'\nTry 'mornelle --help' for more information.\n",
                     arg.starts_with("-") ? "unknown option" : "unexpected argument", argv[i]);
        return 2;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (const int status = HandleCommandLine(argc, argv); status >= 0) return status;
    mornelle::IgnoreFileSizeSignal();
    // On X11 the window's pixels go to the server through the socket rather
    // than through shared memory: a shared segment is made anew at each new
    // window size and faulted in page by page on both sides, which made a
    // live resize cost three times as much; the board's usual changes are a
    // few cards wide, for which the copy costs next to nothing.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mornelle"));
    QApplication::setOrganizationName(QStringLiteral("Mornelle"));
    // Lets a Wayland desktop match the window to its menu entry and icon.
    QApplication::setDesktopFileName(QStringLiteral("mornelle"));

    mornelle::MainWindow window(mornelle::FindFolders());
    window.StartProgram();

    // The splash goes, picture, window and all, once the window is active: it
    // is never shown again.
    QPointer<mornelle::SplashWindow> splash =
        new mornelle::SplashWindow(QString::fromStdString(window.game().folders.program.string()));
    splash->setAttribute(Qt::WA_DeleteOnClose);
    window.setSplash(splash);
    QObject::connect(splash, &mornelle::SplashWindow::firstShown, &window, [&] {
        window.Load();
        if (splash) splash->setTitle(QString::fromStdString(window.game().Text(mornelle::TextId::Title)));
        window.showMaximized();
        window.activateWindow();
    });
    splash->show();
    const int status = app.exec();
    delete splash; // never closed: the window was not activated
    return status;
}
