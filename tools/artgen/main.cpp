// mornelle-artgen <game folder>: draws the program's artwork into the folder
// that lies beside the executable. Run with QT_QPA_PLATFORM=offscreen on a
// machine without a display.
#include "Art.h"

#include <QGuiApplication>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    // The application object gives QPainter its fonts.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mornelle-artgen <game folder>\n");
        return 2;
    }
    std::string error;
    if (!mornelle::art::WriteArtwork(argv[1], &error)) {
        std::fprintf(stderr, "mornelle-artgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
