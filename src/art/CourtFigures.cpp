// The twelve court figures: one family (the same frame, pose, face and
// line), double-ended, each suit in its own colours with its own attribute
// and a large suit symbol on the figure's breast, so that the suit reads
// from across the table and not only from the corner index.
#include "art/CardParts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace mornelle::art::parts {

namespace {

constexpr int Jack = 10, Queen = 11, King = 12;

// One half of the frame, in which a figure is drawn: 46 x 57 units, the
// head near the top, the bust cut by the line through the card's middle.
constexpr double HalfWidth = 46, HalfHeight = 57;
constexpr double Middle = HalfWidth / 2;
// The hand and the staff of the attribute, at the figure's right.
constexpr double StaffX = 41;
const QPointF Hand(StaffX, 44);

// Colours in the manner of the old court cards: red suits warm, black
// suits cool, and each suit's robe a colour no other suit wears.
struct Palette {
    QColor robe, sleeve, breast, hair, jewel;
};

Palette PaletteFor(Suit s)
{
    switch (s) {
    case Suit::Coeur:
        return {QColor(196, 30, 42), QColor(238, 190, 58), QColor(255, 246, 226), QColor(96, 58, 32),
                QColor(36, 86, 176)};
    case Suit::Pique:
        return {QColor(30, 38, 70), QColor(196, 40, 48), QColor(252, 238, 176), QColor(36, 30, 28),
                QColor(200, 28, 44)};
    case Suit::Carreau:
        return {QColor(236, 170, 36), QColor(40, 94, 178), QColor(255, 248, 232), QColor(170, 82, 30),
                QColor(30, 130, 80)};
    default: break;
    }
    return {QColor(28, 118, 66), QColor(236, 196, 70), QColor(236, 244, 255), QColor(214, 170, 84),
            QColor(200, 28, 44)};
}

// The background of the frame: one tint per rank, the same in every suit.
QColor Tint(int offset)
{
    return offset == King ? QColor(252, 242, 212) : offset == Queen ? QColor(248, 234, 242) : QColor(230, 240, 248);
}

QPainterPath Ellipse(QPointF c, double rx, double ry)
{
    QPainterPath path;
    path.addEllipse(c, rx, ry);
    return path;
}

// A staff from `top` down through the hand to the cut.
void Staff(QPainter& p, double top, const QColor& colour, double width = 1.8)
{
    p.setPen(QPen(Line, width + 0.8, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(StaffX, top), QPointF(StaffX, HalfHeight));
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(StaffX, top + 0.4), QPointF(StaffX, HalfHeight));
}

const QColor Wood(120, 74, 38);
const QColor Steel(200, 208, 218);
const QColor LeafGreen(52, 132, 64);

// What the figure holds. Each suit's is its own, so that even the figures
// of one colour differ in shape. A staff passes behind the robe; what is
// held up in the hand (the orb, the fan) is drawn in front of it.
bool HeldInFront(Suit s, int offset)
{
    return (offset == King && s == Suit::Trefle) || (offset == Queen && s == Suit::Carreau);
}

void Attribute(QPainter& p, Suit s, int offset, const Palette& pal)
{
    if (offset == King) {
        switch (s) {
        case Suit::Coeur: // a sword
            Outline(p,
                    Poly({{StaffX, 2}, {StaffX + 1.6, 6}, {StaffX + 1.6, 39}, {StaffX - 1.6, 39}, {StaffX - 1.6, 6}}),
                    Steel, 0.5);
            Outline(p, Poly({{StaffX - 5, 39}, {StaffX + 5, 39}, {StaffX + 5, 41.2}, {StaffX - 5, 41.2}}), Gold, 0.5);
            Staff(p, 41.2, Wood, 2.0);
            return;
        case Suit::Pique: // a sceptre crowned with a lily
            Staff(p, 9, Gold, 2.2);
            Outline(p, Ellipse({StaffX, 9.5}, 2.4, 2.4), Gold, 0.5);
            Outline(p, Poly({{StaffX, 1.5}, {StaffX + 1.6, 5}, {StaffX, 8}, {StaffX - 1.6, 5}}), Gold, 0.5);
            Outline(p, Ellipse({StaffX - 3.2, 5.6}, 1.6, 2.2), Gold, 0.5);
            Outline(p, Ellipse({StaffX + 3.2, 5.6}, 1.6, 2.2), Gold, 0.5);
            return;
        case Suit::Carreau: { // an axe
            Staff(p, 3, Wood, 2.0);
            QPainterPath blade;
            blade.moveTo(StaffX - 0.8, 5);
            blade.lineTo(StaffX - 5, 4.5);
            blade.quadTo(StaffX - 9.5, 9.5, StaffX - 5, 15.5);
            blade.lineTo(StaffX - 0.8, 13);
            blade.closeSubpath();
            Outline(p, blade, Steel, 0.6);
            return;
        }
        default: // an orb, held up
            Outline(p, Ellipse({StaffX, 35}, 5.2, 5.2), Gold, 0.6);
            p.setPen(QPen(DarkGold, 0.8));
            p.drawLine(QPointF(StaffX - 5.2, 35), QPointF(StaffX + 5.2, 35));
            p.drawLine(QPointF(StaffX, 35), QPointF(StaffX, 40.2));
            p.setPen(QPen(Gold, 1.6));
            p.drawLine(QPointF(StaffX, 29.8), QPointF(StaffX, 24));
            p.drawLine(QPointF(StaffX - 2.4, 26.2), QPointF(StaffX + 2.4, 26.2));
            p.setPen(Qt::NoPen);
            p.setBrush(pal.jewel);
            p.drawEllipse(QPointF(StaffX - 2, 33), 1.1, 1.1);
            return;
        }
    }
    if (offset == Queen) {
        switch (s) {
        case Suit::Coeur: // a rose
            Staff(p, 12, LeafGreen, 1.2);
            p.fillPath(Poly({{StaffX, 22}, {StaffX + 5, 18}, {StaffX + 5.5, 22}}), LeafGreen);
            Outline(p, Ellipse({StaffX, 9}, 4.4, 4.2), QColor(214, 36, 56), 0.6);
            p.setPen(QPen(QColor(140, 16, 30), 0.7));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(StaffX, 9), 2.2, 2.0);
            return;
        case Suit::Pique: // a slender sceptre
            Staff(p, 8, Steel, 1.4);
            Outline(p, Ellipse({StaffX, 6.5}, 2.8, 2.8), Steel, 0.5);
            p.setPen(Qt::NoPen);
            p.setBrush(pal.jewel);
            p.drawEllipse(QPointF(StaffX, 6.5), 1.3, 1.3);
            return;
        case Suit::Carreau: { // an open fan
            QPainterPath fan;
            fan.moveTo(Hand);
            fan.arcTo(QRectF(Hand.x() - 13, Hand.y() - 13, 26, 26), 58, 64);
            fan.closeSubpath();
            Outline(p, fan, pal.jewel.lighter(150), 0.6);
            p.setPen(QPen(pal.jewel.darker(120), 0.6));
            for (int k = 1; k < 6; ++k) {
                const double a = (58 + 64.0 * k / 6) * std::numbers::pi / 180;
                p.drawLine(Hand, Hand + QPointF(12.5 * std::cos(a), -12.5 * std::sin(a)));
            }
            return;
        }
        default: { // a tulip
            Staff(p, 12, LeafGreen, 1.2);
            p.fillPath(Poly({{StaffX, 26}, {StaffX - 5, 18}, {StaffX - 0.5, 21}}), LeafGreen);
            QPainterPath cup;
            cup.moveTo(StaffX - 3.8, 4);
            cup.lineTo(StaffX - 1.3, 6.5);
            cup.lineTo(StaffX, 3);
            cup.lineTo(StaffX + 1.3, 6.5);
            cup.lineTo(StaffX + 3.8, 4);
            cup.quadTo(StaffX + 4.2, 12.5, StaffX, 12.5);
            cup.quadTo(StaffX - 4.2, 12.5, StaffX - 3.8, 4);
            cup.closeSubpath();
            Outline(p, cup, QColor(246, 200, 40), 0.6);
            return;
        }
        }
    }
    switch (s) {
    case Suit::Coeur: { // a torch
        Staff(p, 13, Wood, 2.2);
        QPainterPath flame;
        flame.moveTo(StaffX, 1.5);
        flame.cubicTo(StaffX + 5, 6, StaffX + 4, 12.5, StaffX, 13);
        flame.cubicTo(StaffX - 4, 12.5, StaffX - 4.5, 7, StaffX, 1.5);
        QRadialGradient fire(QPointF(StaffX, 10), 7);
        fire.setColorAt(0, QColor(255, 236, 120));
        fire.setColorAt(1, QColor(236, 96, 30));
        Outline(p, flame, fire, 0.5);
        return;
    }
    case Suit::Pique: { // a halberd
        Staff(p, 6, Wood, 1.6);
        QPainterPath blade;
        blade.moveTo(StaffX, 1.5);
        blade.lineTo(StaffX + 1.3, 6);
        blade.lineTo(StaffX + 5.5, 6.5);
        blade.quadTo(StaffX + 6.5, 10, StaffX + 5, 13);
        blade.lineTo(StaffX + 1, 11);
        blade.lineTo(StaffX, 14);
        blade.lineTo(StaffX - 1, 11);
        blade.lineTo(StaffX - 4, 10);
        blade.lineTo(StaffX - 1.3, 6);
        blade.closeSubpath();
        Outline(p, blade, Steel, 0.5);
        return;
    }
    case Suit::Carreau: // a lance with a pennant
        Staff(p, 2, Wood, 1.4);
        Outline(p, Poly({{StaffX, 3}, {StaffX - 10, 6.5}, {StaffX, 10}}), pal.jewel, 0.5);
        p.fillPath(Poly({{StaffX, 0.5}, {StaffX + 1.2, 3}, {StaffX - 1.2, 3}}), Steel);
        return;
    default: { // a mace
        Staff(p, 12, Wood, 2.0);
        p.setPen(QPen(Line, 1.2));
        for (int k = 0; k < 8; ++k) {
            const double a = k * std::numbers::pi / 4;
            p.drawLine(QPointF(StaffX, 8.5), QPointF(StaffX + 6 * std::cos(a), 8.5 + 6 * std::sin(a)));
        }
        Outline(p, Ellipse({StaffX, 8.5}, 4.2, 4.2), QColor(150, 156, 166), 0.6);
        return;
    }
    }
}

// Shoulders, sleeve and the light breast on which the suit is worn.
void Robe(QPainter& p, Suit s, int offset, const Palette& pal)
{
    QPainterPath robe;
    robe.moveTo(1, HalfHeight);
    robe.lineTo(1.5, 40);
    robe.cubicTo(3, 31, 12, 27.5, Middle, 27);
    robe.cubicTo(34, 27.5, 43, 31, 44.5, 40);
    robe.lineTo(45, HalfHeight);
    robe.closeSubpath();
    QLinearGradient cloth(0, 27, 0, HalfHeight);
    cloth.setColorAt(0, pal.robe.lighter(IsRed(s) && s != Suit::Carreau ? 125 : 150));
    cloth.setColorAt(1, pal.robe);
    Outline(p, robe, cloth);

    // The sleeve of the arm that holds the attribute.
    p.setPen(QPen(Line, 8.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(38.5, 33), Hand + QPointF(-0.5, -2));
    p.setPen(QPen(pal.sleeve, 6.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(38.5, 33), Hand + QPointF(-0.5, -2));

    // The breast, edged with gold.
    const QPainterPath breast = Poly({{12, 29}, {34, 29}, {37.5, HalfHeight}, {8.5, HalfHeight}});
    Outline(p, breast, pal.breast, 0.5);
    p.setPen(QPen(Gold, 1.2));
    p.drawLine(QPointF(12.2, 29.5), QPointF(8.9, HalfHeight));
    p.drawLine(QPointF(33.8, 29.5), QPointF(37.1, HalfHeight));

    // Gold embroidery on the shoulders, one kind per rank.
    p.setPen(Qt::NoPen);
    p.setBrush(Gold);
    for (int k = 0; k < 3; ++k) {
        const QPointF at(5 + 2.2 * k, 36 + 5.5 * k);
        if (offset == King)
            p.drawPath(
                Poly({at + QPointF(0, -1.5), at + QPointF(1.3, 0), at + QPointF(0, 1.5), at + QPointF(-1.3, 0)}));
        else if (offset == Queen) p.drawEllipse(at, 1.0, 1.0);
        else p.drawRect(QRectF(at.x() - 0.6, at.y() - 1.5, 1.2, 3));
    }
}

void Collar(QPainter& p, int offset, const Palette& pal)
{
    if (offset == King) {
        // Ermine.
        QPainterPath collar;
        collar.moveTo(11, 31.5);
        collar.quadTo(Middle, 36, 35, 31.5);
        collar.quadTo(34, 26, Middle, 25.5);
        collar.quadTo(12, 26, 11, 31.5);
        Outline(p, collar, QColor(252, 252, 246), 0.5);
        for (double x : {15.0, 20.0, 26.0, 31.0}) p.fillRect(QRectF(x - 0.6, 29, 1.2, 2), QColor(20, 20, 20));
    } else if (offset == Queen) {
        // Lace.
        p.setPen(QPen(QColor(255, 255, 255), 1.3));
        p.setBrush(Qt::NoBrush);
        QPainterPath lace;
        lace.moveTo(14, 28.5);
        for (int k = 0; k < 6; ++k) lace.quadTo(15.5 + 3 * k, 32, 17 + 3 * k, 28.5);
        p.drawPath(lace);
    } else {
        Outline(p, Poly({{17, 26}, {29, 26}, {31, 30}, {Middle, 31.5}, {15, 30}}), pal.sleeve, 0.5);
    }
}

void Head(QPainter& p, int offset, const Palette& pal)
{
    // Hair behind the face.
    if (offset == Queen) {
        QPainterPath hair;
        hair.moveTo(16, 13);
        hair.cubicTo(13, 22, 14, 27, 17, 29);
        hair.lineTo(29, 29);
        hair.cubicTo(32, 27, 33, 22, 30, 13);
        hair.closeSubpath();
        Outline(p, hair, pal.hair, 0.5);
    } else {
        Outline(p, Ellipse({Middle, 16.5}, 7.4, 7.0), pal.hair, 0.5);
    }

    Outline(p, Ellipse({Middle, 18}, 5.2, 6.3), Flesh, 0.6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 30, 30));
    p.drawEllipse(QPointF(Middle - 2.1, 17.2), 0.75, 0.75);
    p.drawEllipse(QPointF(Middle + 2.1, 17.2), 0.75, 0.75);
    p.setPen(QPen(QColor(190, 60, 60), 0.7));
    p.drawLine(QPointF(Middle - 1, 21.6), QPointF(Middle + 1, 21.6));

    if (offset == King) {
        // Beard and moustache in the colour of the hair.
        QPainterPath beard;
        beard.moveTo(Middle - 5.3, 18);
        beard.cubicTo(Middle - 5.2, 25, Middle - 3, 28.5, Middle, 29.5);
        beard.cubicTo(Middle + 3, 28.5, Middle + 5.2, 25, Middle + 5.3, 18);
        beard.cubicTo(Middle + 4, 22.5, Middle + 2, 20.5, Middle, 21);
        beard.cubicTo(Middle - 2, 20.5, Middle - 4, 22.5, Middle - 5.3, 18);
        beard.closeSubpath();
        Outline(p, beard, pal.hair.lighter(115), 0.5);
    }
}

void Headgear(QPainter& p, int offset, const Palette& pal)
{
    if (offset == King) {
        // A velvet cap in the robe's colour under a gold crown.
        Outline(p, Ellipse({Middle, 9}, 6, 4.5), pal.robe, 0.5);
        const QPainterPath crown = Poly({{Middle - 6.8, 13.5},
                                         {Middle - 7.8, 3.5},
                                         {Middle - 3.6, 8},
                                         {Middle, 1.5},
                                         {Middle + 3.6, 8},
                                         {Middle + 7.8, 3.5},
                                         {Middle + 6.8, 13.5}});
        Outline(p, crown, Gold, 0.6);
        p.setPen(Qt::NoPen);
        p.setBrush(pal.jewel);
        p.drawEllipse(QPointF(Middle, 10.6), 1.5, 1.5);
        p.setBrush(QColor(255, 250, 220));
        for (QPointF tip : {QPointF(Middle - 7.8, 3.5), QPointF(Middle, 1.5), QPointF(Middle + 7.8, 3.5)})
            p.drawEllipse(tip, 1.1, 1.1);
    } else if (offset == Queen) {
        QPainterPath tiara;
        tiara.moveTo(Middle - 6.5, 13);
        tiara.quadTo(Middle - 6, 7.5, Middle - 3, 9);
        tiara.quadTo(Middle - 2, 4.5, Middle, 3.5);
        tiara.quadTo(Middle + 2, 4.5, Middle + 3, 9);
        tiara.quadTo(Middle + 6, 7.5, Middle + 6.5, 13);
        tiara.quadTo(Middle, 11, Middle - 6.5, 13);
        tiara.closeSubpath();
        Outline(p, tiara, Gold, 0.6);
        p.setPen(Qt::NoPen);
        p.setBrush(pal.jewel);
        p.drawEllipse(QPointF(Middle, 8.5), 1.3, 1.3);
    } else {
        // A cap in the robe's colour, its feather to the side away from the
        // attribute.
        QPainterPath feather;
        feather.moveTo(Middle - 5, 10);
        feather.cubicTo(Middle - 9, 5, Middle - 12, 2.5, Middle - 14, 1.5);
        feather.cubicTo(Middle - 12, 6, Middle - 9, 10, Middle - 5.5, 12.5);
        feather.closeSubpath();
        Outline(p, feather, QColor(252, 252, 248), 0.5);
        QPainterPath cap;
        cap.moveTo(Middle - 8, 13.5);
        cap.cubicTo(Middle - 8.5, 6.5, Middle - 3, 5, Middle + 1, 5.5);
        cap.cubicTo(Middle + 6, 6, Middle + 9, 8.5, Middle + 9, 12);
        cap.cubicTo(Middle + 3, 10.5, Middle - 3, 11.5, Middle - 8, 13.5);
        cap.closeSubpath();
        Outline(p, cap, pal.robe, 0.6);
        p.setPen(QPen(Gold, 1.2));
        p.drawLine(QPointF(Middle - 7.5, 12.9), QPointF(Middle + 8.5, 11.4));
    }
}

// The suit, large, on the breast: its ink a quarter of the card's width
// and more. The diamond's design is narrow, so it is drawn broader.
void BreastPip(QPainter& p, Suit s)
{
    p.save();
    if (s == Suit::Carreau) {
        p.translate(Middle, 42.5);
        p.scale(1.2, 1.0);
        Pip(p, s, QPointF(0, 0), 28, false);
    } else {
        Pip(p, s, QPointF(Middle, 43.5), 24, false);
    }
    p.restore();
}

void CourtHalf(QPainter& p, Suit s, int offset)
{
    const Palette pal = PaletteFor(s);
    if (!HeldInFront(s, offset)) Attribute(p, s, offset, pal);
    Robe(p, s, offset, pal);
    Collar(p, offset, pal);
    Head(p, offset, pal);
    Headgear(p, offset, pal);
    if (HeldInFront(s, offset)) Attribute(p, s, offset, pal);
    Outline(p, Ellipse(Hand, 2.6, 2.4), Flesh, 0.5);
    BreastPip(p, s);
}

} // namespace

void CourtCard(QPainter& p, Suit s, int offset)
{
    const QRectF panel(18.5, 4.5, HalfWidth, 2 * HalfHeight);
    p.setPen(QPen(SuitInk(s), 1.0));
    p.setBrush(Tint(offset));
    p.drawRect(panel);

    const QRectF half(panel.left() + 0.5, panel.top() + 0.5, panel.width() - 1, HalfHeight - 0.5);
    for (int turn = 0; turn < 2; ++turn) {
        p.save();
        if (turn == 1) {
            p.translate(CellWidth, CellHeight);
            p.rotate(180);
        }
        p.setClipRect(half, Qt::IntersectClip);
        p.translate(panel.topLeft());
        CourtHalf(p, s, offset);
        p.restore();
    }

    // The line between the two halves and a gold inner frame.
    const double middle = panel.center().y();
    p.setPen(QPen(SuitInk(s), 0.8));
    p.drawLine(QPointF(panel.left(), middle), QPointF(panel.right(), middle));
    p.setPen(QPen(Gold, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(panel.adjusted(1.5, 1.5, -1.5, -1.5));
}

} // namespace mornelle::art::parts
