// The standard deck drawn with QPainter at any size: the 52 faces, the
// backs and the highlight picture. Every drawing is laid out on a card of
// 83 x 123 units and scaled to the cell it is given, so a face painted into
// a cell twice as large is the same drawing with twice the detail, never an
// enlarged bitmap. Nothing is painted outside the cell; the corners round
// the card's rounded border are left as they were, for the caller's board.
#pragma once

#include "art/SheetLayout.h"
#include "rules/Cards.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>

#include <cstdint>

class QPainter;

namespace mornelle::art {

// The board's default colour: what shows round a card's rounded corners.
inline QColor BoardGreen() { return QColor(0, 128, 0); }
inline QColor RedInk() { return QColor(204, 18, 36); }
inline QColor BlackInk() { return QColor(22, 22, 28); }
QColor SuitInk(Suit s);

// A suit symbol as a filled outline filling `box` (aspect kept, centred).
QPainterPath SuitShape(Suit s, const QRectF& box);

enum class BackStyle { Lattice, Guilloche, Crimson };

// The painters. `cell` should have the card's 83:123 proportions; any other
// shape stretches the drawing. The painter's state is restored on return.
void PaintFace(QPainter& p, const QRectF& cell, CardId card);
void PaintBack(QPainter& p, const QRectF& cell, BackStyle style = BackStyle::Lattice);
void PaintHighlight(QPainter& p, const QRectF& cell, BackStyle style = BackStyle::Lattice);

// The same pictures as images of `scale` times the cell's size, the board's
// green round the corners.
QImage CardFace(CardId card, double scale = 1.0);
QImage CardBack(BackStyle style, double scale = 1.0);
QImage HighlightPicture(BackStyle style, double scale = 1.0);

// The default deck sheet and a back-pattern file, laid out as SheetLayout.h says.
QImage DeckSheet();

// A fingerprint of a sheet's colours (FNV-1a in four interleaved streams over
// the red, green and blue of every pixel, then the size): equal for the same
// picture whatever its file or pixel format. The build records the standard
// sheet's, so that the program knows the standard deck when it loads it
// without drawing it first.
std::uint64_t SheetDigest(const QImage& sheet);
QImage BackSheet(BackStyle style);

} // namespace mornelle::art
