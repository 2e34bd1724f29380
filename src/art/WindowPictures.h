// The window's small pictures drawn at any size: the suit marker beside a
// row, the empty hand's placeholder, the pointer that carries a card and the
// flags beside the language options.
// Each is laid out on its picture file's own size in units and scaled to the
// box it is given, like the cards.
#pragma once

#include "lang/Languages.h"
#include "rules/Cards.h"

#include <QImage>
#include <QRectF>
#include <QSize>

class QPainter;

namespace mornelle::art {

constexpr QSize MarkerSize{21, 20};
constexpr QSize PlaceholderSize{82, 122};
constexpr QSize DragIconSize{32, 32};

void PaintSuitMarker(QPainter& p, const QRectF& box, Suit s);
void PaintPlaceholder(QPainter& p, const QRectF& box);
void PaintDragIcon(QPainter& p, const QRectF& box);

// The same on a transparent image of `scale` times the picture's size.
QImage SuitMarker(Suit s, double scale = 1.0);
QImage Placeholder(double scale = 1.0);
QImage DragIcon(double scale = 1.0);

// A language's flag filling `box`, drawn rather than loaded; the flag picture
// is a square of `side` pixels on white.
void PaintFlag(QPainter& p, const QRectF& box, Flag flag);
QImage FlagPicture(Flag flag, int side);

} // namespace mornelle::art
