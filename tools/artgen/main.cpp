// mornelle-artgen <game folder>: draws the program's artwork into the folder
// that lies beside the executable. mornelle-artgen --icons <folder>: the
// program's icon at the icon theme's sizes, for the package.
// mornelle-artgen --digest <header>: a header holding the standard deck
// sheet's fingerprint, rewritten only when it changes. Run with
// QT_QPA_PLATFORM=offscreen on a machine without a display.
#include "Art.h"

#include <QGuiApplication>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    // The application object gives QPainter its fonts.
    QGuiApplication app(argc, argv);
    const bool icons = argc == 3 && std::string(argv[1]) == "--icons";
    const bool digest = argc == 3 && std::string(argv[1]) == "--digest";
    if (argc != 2 && !icons && !digest) {
        std::fprintf(stderr, "usage: mornelle-artgen <game folder> | --icons <folder> | --digest <header>\n");
        return 2;
    }
    std::string error;
    const bool written = digest  ? mornelle::art::WriteSheetDigest(argv[2], &error)
                         : icons ? mornelle::art::WriteIconTheme(argv[2], &error)
                                 : mornelle::art::WriteArtwork(argv[1], &error);
    if (!written) {
        std::fprintf(stderr, "mornelle-artgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
