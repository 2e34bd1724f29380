// The program's artwork, drawn with QPainter: the deck sheet, the back
// patterns, the suit symbols, the placeholder, the icons, the splash, the
// score panel background and the scale panel's tile.
#pragma once

#include "art/CardPainter.h"
#include "art/WindowPictures.h"

#include <QByteArray>
#include <QImage>

#include <filesystem>
#include <string>

namespace mornelle::art {

// The smaller pictures (the suit markers, the placeholder and the drag
// icon come from the window's painters).
QImage ProgramIcon(int size);
// The icon at 32 px and less, drawn on the pixel grid with fewer details.
QImage SmallProgramIcon(int size);
QImage Splash();       // 432 x 217, opaque
QImage Logo();         // 181 x 144
QImage ScorePanel();   // 446 x 433, 16 colours (indexed)
QImage AquariumTile(); // 128 x 128, tiles without seams

// File encodings. A BMP is 4-bit for an indexed image of at most 16
// colours and 24-bit otherwise (alpha dropped).
QByteArray EncodeBmp(const QImage& image);
QByteArray EncodePng(const QImage& image);

// Writes every picture into the game folder, creating its subfolders.
bool WriteArtwork(const std::filesystem::path& folder, std::string* error);

// The header that tells the program the standard sheet's fingerprint; left
// untouched when it already says so, so that nothing is built again.
bool WriteSheetDigest(const std::filesystem::path& header, std::string* error);

// The program's icon at the icon theme's sizes: <folder>/NxN/apps/mornelle.png.
bool WriteIconTheme(const std::filesystem::path& folder, std::string* error);

} // namespace mornelle::art
