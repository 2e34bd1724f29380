#include "art/WindowPictures.h"

#include "art/CardPainter.h"

#include <QPainter>
#include <QPen>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace mornelle::art {

namespace {
// Enters a box whose drawing is laid out on `units`; restored by the caller.
void EnterBox(QPainter& p, const QRectF& box, QSize units)
{
    p.translate(box.topLeft());
    p.scale(box.width() / units.width(), box.height() / units.height());
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

template <typename Paint>
QImage Transparent(QSize units, double scale, Paint paint)
{
    QImage image(static_cast<int>(std::lround(units.width() * scale)),
                 static_cast<int>(std::lround(units.height() * scale)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paint(p, QRectF(0, 0, image.width(), image.height()));
    p.end();
    return image;
}
} // namespace

void PaintSuitMarker(QPainter& p, const QRectF& box, Suit s)
{
    p.save();
    EnterBox(p, box, MarkerSize);
    const QPainterPath shape = SuitShape(s, QRectF(2, 1.5, 17, 17));
    // A light rim keeps the black suits readable on a dark board.
    p.setPen(QPen(QColor(255, 255, 255, 220), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    p.fillPath(shape, SuitInk(s));
    p.restore();
}

void PaintPlaceholder(QPainter& p, const QRectF& box)
{
    p.save();
    EnterBox(p, box, PlaceholderSize);
    const QRectF card(1.5, 1.5, 79, 119);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(card, 6, 6);
    QPen dashed(QColor(255, 255, 255, 210), 1.6, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
    dashed.setDashPattern({4, 3});
    p.setPen(dashed);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(card, 6, 6);
    // Two faint cards, the hand that waits to be filled.
    const QPointF c(41, 58);
    for (int k = 0; k < 2; ++k) {
        p.save();
        p.translate(c);
        p.rotate(k == 0 ? -12 : 9);
        const QRectF ghost(-17, -24, 34, 48);
        p.setPen(QPen(QColor(255, 255, 255, 120), 1.2));
        p.setBrush(QColor(255, 255, 255, 28));
        p.drawRoundedRect(ghost, 3.5, 3.5);
        p.restore();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawPath(SuitShape(Suit::Pique, QRectF(33, 49, 16, 17)));
    p.restore();
}

void PaintDragIcon(QPainter& p, const QRectF& box)
{
    p.save();
    EnterBox(p, box, DragIconSize);
    p.translate(16, 16);
    p.rotate(-10);
    const QRectF card(-10, -14.5, 20, 29);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(card.translated(1.5, 1.5), 2.5, 2.5);
    p.setPen(QPen(QColor(40, 40, 48), 1.0));
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, 2.5, 2.5);
    p.fillPath(SuitShape(Suit::Coeur, QRectF(-6.5, -6.5, 13, 13)), SuitInk(Suit::Coeur));
    p.fillPath(SuitShape(Suit::Coeur, QRectF(-8.5, -12.5, 4.5, 4.5)), SuitInk(Suit::Coeur));
    p.restore();
}

QImage SuitMarker(Suit s, double scale)
{
    return Transparent(MarkerSize, scale, [s](QPainter& p, const QRectF& box) { PaintSuitMarker(p, box, s); });
}

QImage Placeholder(double scale)
{
    return Transparent(PlaceholderSize, scale, [](QPainter& p, const QRectF& box) { PaintPlaceholder(p, box); });
}

QImage DragIcon(double scale)
{
    return Transparent(DragIconSize, scale, [](QPainter& p, const QRectF& box) { PaintDragIcon(p, box); });
}

void PaintFlag(QPainter& p, const QRectF& box, Flag flag)
{
    p.save();
    p.translate(box.topLeft());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const qreal w = box.width(), h = box.height();
    auto vertical = [&](QColor a, QColor b, QColor c) {
        p.fillRect(QRectF(0, 0, w / 3, h), a);
        p.fillRect(QRectF(w / 3, 0, w / 3, h), b);
        p.fillRect(QRectF(2 * w / 3, 0, w - 2 * w / 3, h), c);
    };
    auto horizontal = [&](std::initializer_list<std::pair<QColor, qreal>> bands) {
        qreal y = 0;
        for (const auto& [colour, part] : bands) {
            p.fillRect(QRectF(0, y, w, h * part + 0.5), colour);
            y += h * part;
        }
    };
    switch (flag) {
    case Flag::France: vertical(QColor(0, 35, 149), Qt::white, QColor(237, 41, 57)); break;
    case Flag::UnitedKingdom: {
        const QColor blue(1, 33, 105), red(200, 16, 46);
        p.fillRect(QRectF(0, 0, w, h), blue);
        p.setPen(QPen(Qt::white, h / 5));
        p.drawLine(QPointF(0, 0), QPointF(w, h));
        p.drawLine(QPointF(w, 0), QPointF(0, h));
        p.setPen(QPen(red, h / 15));
        p.drawLine(QPointF(0, 0), QPointF(w, h));
        p.drawLine(QPointF(w, 0), QPointF(0, h));
        p.setPen(Qt::NoPen);
        p.fillRect(QRectF(w * 0.37, 0, w * 0.26, h), Qt::white);
        p.fillRect(QRectF(0, h * 0.37, w, h * 0.26), Qt::white);
        p.fillRect(QRectF(w * 0.42, 0, w * 0.16, h), red);
        p.fillRect(QRectF(0, h * 0.42, w, h * 0.16), red);
        break;
    }
    case Flag::Germany:
        horizontal({{Qt::black, 1.0 / 3}, {QColor(221, 0, 0), 1.0 / 3}, {QColor(255, 206, 0), 1.0 / 3}});
        break;
    case Flag::Italy: vertical(QColor(0, 146, 70), Qt::white, QColor(206, 43, 55)); break;
    case Flag::Portugal: {
        p.fillRect(QRectF(0, 0, w * 0.4, h), QColor(0, 102, 0));
        p.fillRect(QRectF(w * 0.4, 0, w * 0.6, h), QColor(255, 0, 0));
        p.setBrush(QColor(255, 204, 0));
        p.drawEllipse(QPointF(w * 0.4, h / 2), w * 0.2, h * 0.2);
        p.setBrush(QColor(255, 0, 0));
        p.drawEllipse(QPointF(w * 0.4, h / 2), w * 0.11, h * 0.11);
        p.fillRect(QRectF(w * 0.35, h * 0.44, w * 0.1, h * 0.14), Qt::white);
        break;
    }
    case Flag::Spain:
        horizontal({{QColor(170, 21, 27), 0.25}, {QColor(241, 191, 0), 0.5}, {QColor(170, 21, 27), 0.25}});
        break;
    case Flag::Poland: horizontal({{Qt::white, 0.5}, {QColor(220, 20, 60), 0.5}}); break;
    }
    p.restore();
}

QImage FlagPicture(Flag flag, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    PaintFlag(p, QRectF(0, 0, side, side), flag);
    p.end();
    return image;
}

} // namespace mornelle::art
