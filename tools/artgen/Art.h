// The program's artwork, drawn with QPainter: the deck sheet, the back
// patterns, the suit symbols, the placeholder, the icons, the splash, the
// score panel background and the scale panel's tile.
#pragma once

#include "game/Cards.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>

#include <filesystem>
#include <string>

class QPainter;

namespace mornelle::art {

// One cell of the deck sheet and of a back-pattern file.
constexpr int CellWidth = 83;
constexpr int CellHeight = 123;
constexpr int SheetColumns = 14;
constexpr int SheetRows = 4;

// The board's default colour: what shows round a card's rounded corners.
inline QColor BoardGreen() { return QColor(0, 128, 0); }
inline QColor RedInk() { return QColor(204, 18, 36); }
inline QColor BlackInk() { return QColor(22, 22, 28); }
QColor SuitInk(Suit s);

// A suit symbol as a filled outline filling `box` (aspect kept, centred).
QPainterPath SuitShape(Suit s, const QRectF& box);

// Card faces and the pieces of the sheet.
QImage CardFace(CardId card);
enum class BackStyle { Lattice, Guilloche, Crimson };
QImage CardBack(BackStyle style);
QImage HighlightPicture(BackStyle style);
QImage DeckSheet();
QImage BackSheet(BackStyle style);

// Draws a card face scaled into `rect` (for the icons and the logo).
void DrawMiniCard(QPainter& p, const QRectF& rect, CardId card);

// The smaller pictures.
QImage SuitSymbol(Suit s);   // 21 x 20, transparent round the symbol
QImage Placeholder();        // 82 x 122, the empty hand
QImage ProgramIcon(int size);
QImage DragIcon();           // 32 x 32
QImage Splash();             // 432 x 217, opaque
QImage Logo();               // 181 x 144
QImage ScorePanel();         // 446 x 433, 16 colours (indexed)
QImage AquariumTile();       // 128 x 128, tiles without seams

// File encodings. A BMP is 4-bit for an indexed image of at most 16
// colours and 24-bit otherwise (alpha dropped).
QByteArray EncodeBmp(const QImage& image);
QByteArray EncodePng(const QImage& image);

// Writes every picture into the game folder, creating its subfolders.
bool WriteArtwork(const std::filesystem::path& folder, std::string* error);

// The program's icon at the icon theme's sizes: <folder>/NxN/apps/mornelle.png.
bool WriteIconTheme(const std::filesystem::path& folder, std::string* error);

} // namespace mornelle::art
