// Pieces shared by the face painter and the court figures; private to the
// card painter library.
#pragma once

#include "art/CardPainter.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>

#include <initializer_list>

class QBrush;

namespace mornelle::art::parts {

inline const QColor Gold(214, 170, 58);
inline const QColor DarkGold(132, 96, 20);
inline const QColor Flesh(248, 220, 190);
inline const QColor Line(70, 46, 30);

inline bool IsRed(Suit s) { return s == Suit::Coeur || s == Suit::Carreau; }

// Draws a suit symbol centred on `c`, `w` units wide, upside down if asked.
void Pip(QPainter& p, Suit s, QPointF c, double w, bool flipped);

// A closed polygon through the points.
QPainterPath Poly(std::initializer_list<QPointF> pts);

// Fills a path and draws its outline in the figures' line colour.
void Outline(QPainter& p, const QPainterPath& path, const QBrush& fill, double width = 0.6);

// The Jack, Queen or King (rank offset 10, 11, 12) of a suit, in card units.
void CourtCard(QPainter& p, Suit s, int offset);

} // namespace mornelle::art::parts
