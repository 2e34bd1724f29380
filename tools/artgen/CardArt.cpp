// The card faces, the backs and the highlight picture of the deck sheet.
#include "Art.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QTransform>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace mornelle::art {

namespace {

const QColor Gold(214, 170, 58);
const QColor DarkGold(132, 96, 20);
const QColor Flesh(248, 220, 190);
const QColor Line(70, 46, 30);

// Suit symbols in a 100 x 100 design box, drawn once and scaled.
QPainterPath HeartDesign()
{
    QPainterPath p;
    p.moveTo(50, 96);
    p.cubicTo(38, 80, 3, 62, 3, 31);
    p.cubicTo(3, 13, 15, 4, 28, 4);
    p.cubicTo(40, 4, 47, 12, 50, 22);
    p.cubicTo(53, 12, 60, 4, 72, 4);
    p.cubicTo(85, 4, 97, 13, 97, 31);
    p.cubicTo(97, 62, 62, 80, 50, 96);
    p.closeSubpath();
    return p;
}

QPainterPath SpadeDesign()
{
    QPainterPath p;
    p.moveTo(50, 2);
    p.cubicTo(60, 20, 97, 36, 97, 61);
    p.cubicTo(97, 76, 86, 84, 75, 84);
    p.cubicTo(65, 84, 58, 79, 54, 72);
    p.cubicTo(55, 84, 60, 92, 70, 98);
    p.lineTo(30, 98);
    p.cubicTo(40, 92, 45, 84, 46, 72);
    p.cubicTo(42, 79, 35, 84, 25, 84);
    p.cubicTo(14, 84, 3, 76, 3, 61);
    p.cubicTo(3, 36, 40, 20, 50, 2);
    p.closeSubpath();
    return p;
}

QPainterPath DiamondDesign()
{
    QPainterPath p;
    p.moveTo(50, 1);
    p.quadTo(64, 30, 88, 50);
    p.quadTo(64, 70, 50, 99);
    p.quadTo(36, 70, 12, 50);
    p.quadTo(36, 30, 50, 1);
    p.closeSubpath();
    return p;
}

QPainterPath ClubDesign()
{
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    p.addEllipse(QPointF(50, 25), 22, 22);
    p.addEllipse(QPointF(25, 56), 22, 22);
    p.addEllipse(QPointF(75, 56), 22, 22);
    QPainterPath heart;
    heart.moveTo(38, 40);
    heart.lineTo(62, 40);
    heart.lineTo(60, 62);
    heart.lineTo(40, 62);
    heart.closeSubpath();
    p.addPath(heart);
    QPainterPath stem;
    stem.moveTo(46, 55);
    stem.cubicTo(46, 78, 40, 91, 28, 98);
    stem.lineTo(72, 98);
    stem.cubicTo(60, 91, 54, 78, 54, 55);
    stem.closeSubpath();
    p.addPath(stem);
    return p.simplified();
}

const QPainterPath& Design(Suit s)
{
    static const std::array<QPainterPath, 4> designs{HeartDesign(), SpadeDesign(), DiamondDesign(), ClubDesign()};
    return designs[static_cast<int>(s) & 3];
}

bool IsRed(Suit s) { return s == Suit::Coeur || s == Suit::Carreau; }

// A lighter and a darker shade of the suit's ink, for gradients and trims.
QColor Lighter(Suit s) { return IsRed(s) ? QColor(236, 72, 82) : QColor(84, 88, 104); }

void FillSuit(QPainter& p, Suit s, const QRectF& box)
{
    p.fillPath(SuitShape(s, box), SuitInk(s));
}

// Draws a suit symbol centred on `c`, `w` pixels wide, upside down if asked.
void Pip(QPainter& p, Suit s, QPointF c, double w, bool flipped)
{
    p.save();
    p.translate(c);
    if (flipped) p.rotate(180);
    FillSuit(p, s, QRectF(-w / 2, -w / 2 * 1.06, w, w * 1.06));
    p.restore();
}

QString RankText(int offset)
{
    static const char* const names[] = {"", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    return QString::fromLatin1(names[offset]);
}

QRectF CardRect() { return QRectF(0.5, 0.5, CellWidth - 1.0, CellHeight - 1.0); }
constexpr double CornerRadius = 4.5;

// A blank card in cell coordinates: white face, thin border, round corners.
void PaintBlank(QPainter& p, const QColor& face)
{
    p.setPen(QPen(QColor(60, 60, 66), 1.0));
    p.setBrush(face);
    p.drawRoundedRect(CardRect(), CornerRadius, CornerRadius);
}

// A cell with the board's green round the corners, ready to paint on.
void BeginCell(QPainter& p, QImage& image)
{
    image = QImage(CellWidth, CellHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(BoardGreen());
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// The rank and a small suit in the top-left corner; the caller rotates the
// painter for the bottom-right one.
void CornerIndex(QPainter& p, Suit s, int offset)
{
    const QString text = RankText(offset);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(16);
    if (text.size() > 1) font.setLetterSpacing(QFont::AbsoluteSpacing, -1.8);
    p.setFont(font);
    p.setPen(SuitInk(s));
    p.drawText(QRectF(-1, 2, 21, 16), Qt::AlignHCenter | Qt::AlignTop, text);
    Pip(p, s, QPointF(9.5, 24.5), 9.5, false);
}

void CornerIndices(QPainter& p, Suit s, int offset)
{
    CornerIndex(p, s, offset);
    p.save();
    p.translate(CellWidth, CellHeight);
    p.rotate(180);
    CornerIndex(p, s, offset);
    p.restore();
}

// The classic pip layouts of the number cards.
void NumberPips(QPainter& p, Suit s, int value)
{
    const double L = 27.5, C = 41.5, R = 55.5;
    const double T = 22.0, B = 101.0, M = (T + B) / 2;
    const double q1 = T + (B - T) / 3, q2 = T + 2 * (B - T) / 3;
    struct Spot { double x, y; };
    std::vector<Spot> spots;
    auto pair = [&](double y) { spots.push_back({L, y}); spots.push_back({R, y}); };
    switch (value) {
    case 2: spots = {{C, T}, {C, B}}; break;
    case 3: spots = {{C, T}, {C, M}, {C, B}}; break;
    case 4: pair(T); pair(B); break;
    case 5: pair(T); pair(B); spots.push_back({C, M}); break;
    case 6: pair(T); pair(M); pair(B); break;
    case 7: pair(T); pair(M); pair(B); spots.push_back({C, (T + M) / 2}); break;
    case 8: pair(T); pair(M); pair(B); spots.push_back({C, (T + M) / 2}); spots.push_back({C, (M + B) / 2}); break;
    case 9: pair(T); pair(q1); pair(q2); pair(B); spots.push_back({C, M}); break;
    case 10: pair(T); pair(q1); pair(q2); pair(B);
        spots.push_back({C, (T + q1) / 2}); spots.push_back({C, (q2 + B) / 2}); break;
    default: break;
    }
    const double w = value >= 9 ? 14.0 : 15.0;
    for (const Spot& sp : spots) Pip(p, s, QPointF(sp.x, sp.y), w, sp.y > M + 0.1);
}

// The Ace: one large pip with a gloss and an inner line, in a gold ring.
void AcePip(QPainter& p, Suit s)
{
    const QPointF c(41.5, 61.5);
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Gold, 1.4));
    p.drawEllipse(c, 30, 30);
    p.setPen(QPen(SuitInk(s), 0.7));
    p.drawEllipse(c, 27, 27);
    // Little lozenges round the ring.
    for (int k = 0; k < 8; ++k) {
        const double a = k * std::numbers::pi / 4 + std::numbers::pi / 8;
        const QPointF d(c.x() + 30 * std::cos(a), c.y() + 30 * std::sin(a));
        QPainterPath lz;
        lz.moveTo(d + QPointF(0, -2.4));
        lz.lineTo(d + QPointF(2.4, 0));
        lz.lineTo(d + QPointF(0, 2.4));
        lz.lineTo(d + QPointF(-2.4, 0));
        lz.closeSubpath();
        p.fillPath(lz, k % 2 ? SuitInk(s) : Gold);
    }
    const double w = s == Suit::Carreau ? 38 : 41;
    const QRectF box(c.x() - w / 2, c.y() - w / 2 * 1.04, w, w * 1.04);
    const QPainterPath shape = SuitShape(s, box);
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, Lighter(s));
    g.setColorAt(0.55, SuitInk(s));
    g.setColorAt(1, SuitInk(s).darker(130));
    p.fillPath(shape, g);
    // An inner line gives the big pip its engraved look.
    const double iw = w * 0.70;
    const QRectF inner(c.x() - iw / 2, c.y() - iw / 2 * 1.04 + (s == Suit::Pique ? -1.5 : s == Suit::Coeur ? -1 : 0), iw, iw * 1.04);
    p.setPen(QPen(QColor(255, 255, 255, 170), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(SuitShape(s, inner));
    p.restore();
}

// ---- Court cards -------------------------------------------------------------

struct CourtColours {
    QColor robe, robeDark, accent, tint;
};

CourtColours ColoursFor(Suit s, int offset)
{
    CourtColours c;
    c.robe = IsRed(s) ? QColor(200, 26, 40) : QColor(36, 38, 52);
    c.robeDark = c.robe.darker(140);
    switch (s) {
    case Suit::Coeur: c.accent = QColor(34, 84, 170); break;
    case Suit::Pique: c.accent = QColor(40, 100, 176); break;
    case Suit::Carreau: c.accent = QColor(28, 120, 72); break;
    default: c.accent = QColor(190, 30, 40); break;
    }
    c.tint = offset == 12 ? QColor(250, 238, 200) : offset == 11 ? QColor(244, 230, 240) : QColor(226, 238, 246);
    return c;
}

QPainterPath Poly(std::initializer_list<QPointF> pts)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : pts) {
        if (first) path.moveTo(pt);
        else path.lineTo(pt);
        first = false;
    }
    path.closeSubpath();
    return path;
}

void Outline(QPainter& p, const QPainterPath& path, const QBrush& fill, double width = 0.6)
{
    p.setPen(QPen(Line, width));
    p.setBrush(fill);
    p.drawPath(path);
}

// One half of a court card: a bust with the headgear and the attribute of
// its rank, drawn in a local box of 50 x 49 with the head near the top.
void CourtHalf(QPainter& p, Suit s, int offset)
{
    const CourtColours col = ColoursFor(s, offset);
    const bool king = offset == 12, queen = offset == 11;

    // Attribute held at the right: sceptre, flower or halberd.
    if (king) {
        p.setPen(QPen(DarkGold, 0.6));
        p.setBrush(Gold);
        p.drawRect(QRectF(40.2, 9, 2.2, 40));
        p.drawEllipse(QPointF(41.3, 8), 3.2, 3.2);
        Pip(p, s, QPointF(41.3, 3.5), 5.5, false);
    } else if (queen) {
        p.setPen(QPen(QColor(40, 110, 50), 1.1));
        p.drawLine(QPointF(41, 14), QPointF(39, 44));
        QPainterPath leaf;
        leaf.moveTo(40.5, 26);
        leaf.quadTo(46, 22, 47, 26);
        leaf.quadTo(44, 29, 40.5, 26);
        p.fillPath(leaf, QColor(60, 140, 70));
        QPainterPath bloom;
        bloom.moveTo(37, 9);
        bloom.lineTo(39, 13.5);
        bloom.lineTo(41, 8);
        bloom.lineTo(43, 13.5);
        bloom.lineTo(45, 9);
        bloom.quadTo(46, 16, 41, 16.5);
        bloom.quadTo(36, 16, 37, 9);
        bloom.closeSubpath();
        Outline(p, bloom, IsRed(s) ? QColor(250, 200, 60) : QColor(214, 40, 60), 0.5);
    } else {
        p.setPen(QPen(QColor(110, 70, 36), 1.4));
        p.drawLine(QPointF(42, 6), QPointF(42, 49));
        QPainterPath blade;
        blade.moveTo(42, 1.5);
        blade.lineTo(43.3, 6);
        blade.lineTo(48, 6.5);
        blade.quadTo(49, 10, 47.5, 13);
        blade.lineTo(43, 11);
        blade.lineTo(42, 14);
        blade.lineTo(41, 11);
        blade.lineTo(38, 10);
        blade.lineTo(40.7, 6);
        blade.closeSubpath();
        Outline(p, blade, QColor(196, 204, 214), 0.5);
    }

    // Shoulders and robe.
    QPainterPath robe;
    robe.moveTo(5, 50);
    robe.cubicTo(5, 38, 12, 33, 25, 32);
    robe.cubicTo(38, 33, 45, 38, 45, 50);
    robe.closeSubpath();
    QLinearGradient cloth(0, 32, 0, 50);
    cloth.setColorAt(0, col.robe.lighter(IsRed(s) ? 118 : 170));
    cloth.setColorAt(1, col.robe);
    Outline(p, robe, cloth);
    // A panel down the front in the accent colour, trimmed with gold.
    QPainterPath front = Poly({{20, 34}, {30, 34}, {32, 50}, {18, 50}});
    Outline(p, front, col.accent, 0.5);
    p.setPen(QPen(Gold, 1.3));
    p.drawLine(QPointF(20, 34.5), QPointF(18.3, 49));
    p.drawLine(QPointF(30, 34.5), QPointF(31.7, 49));
    // Gold embroidery on the shoulders, one kind per rank.
    p.setPen(Qt::NoPen);
    p.setBrush(Gold);
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 3; ++k) {
            const QPointF at(25 + side * (10 + 3.2 * k), 41 + 2.6 * k);
            if (king) p.drawPath(Poly({at + QPointF(0, -1.5), at + QPointF(1.3, 0), at + QPointF(0, 1.5), at + QPointF(-1.3, 0)}));
            else if (queen) p.drawEllipse(at, 1.0, 1.0);
            else p.drawRect(QRectF(at.x() - 0.6, at.y() - 1.5, 1.2, 3));
        }
    }
    if (king) {
        // Ermine collar.
        QPainterPath collar;
        collar.moveTo(13, 36);
        collar.quadTo(25, 41, 37, 36);
        collar.quadTo(36, 31, 25, 30.5);
        collar.quadTo(14, 31, 13, 36);
        Outline(p, collar, QColor(252, 252, 246), 0.5);
        for (double x : {17.0, 22.0, 28.0, 33.0}) p.fillRect(QRectF(x, 33.5, 1.2, 2), QColor(20, 20, 20));
    } else if (queen) {
        // Lace collar.
        p.setPen(QPen(QColor(255, 255, 255), 1.2));
        p.setBrush(Qt::NoBrush);
        QPainterPath lace;
        lace.moveTo(16, 34);
        for (int k = 0; k < 6; ++k) lace.quadTo(17.5 + 3 * k, 37.5, 19 + 3 * k, 34);
        p.drawPath(lace);
    } else {
        // Buttons down a short doublet.
        for (double y : {38.0, 42.0, 46.0}) p.fillRect(QRectF(24.3, y, 1.6, 1.6), Gold);
    }

    // Hair behind the face.
    if (queen) {
        QPainterPath hair;
        hair.moveTo(17, 22);
        hair.cubicTo(15, 30, 16, 34, 19, 36);
        hair.lineTo(31, 36);
        hair.cubicTo(34, 34, 35, 30, 33, 22);
        hair.closeSubpath();
        Outline(p, hair, QColor(214, 160, 58), 0.5);
    } else if (!king) {
        QPainterPath hair;
        hair.addEllipse(QPointF(25, 21), 8.2, 7.5);
        Outline(p, hair, QColor(122, 74, 34), 0.5);
    }

    // Face.
    Outline(p, [] { QPainterPath f; f.addEllipse(QPointF(25, 23), 5.6, 6.8); return f; }(), Flesh, 0.6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 30, 30));
    p.drawEllipse(QPointF(22.8, 22.3), 0.75, 0.75);
    p.drawEllipse(QPointF(27.2, 22.3), 0.75, 0.75);
    p.setPen(QPen(QColor(190, 60, 60), 0.7));
    p.drawLine(QPointF(24, 27), QPointF(26, 27));

    if (king) {
        // Beard and moustache.
        QPainterPath beard;
        beard.moveTo(19.4, 23);
        beard.cubicTo(19.5, 30, 22, 33.5, 25, 34.5);
        beard.cubicTo(28, 33.5, 30.5, 30, 30.6, 23);
        beard.cubicTo(29, 27.5, 27, 25.5, 25, 26);
        beard.cubicTo(23, 25.5, 21, 27.5, 19.4, 23);
        beard.closeSubpath();
        Outline(p, beard, QColor(236, 236, 230), 0.5);
    }

    // Headgear.
    if (king) {
        QPainterPath crown = Poly({{17.5, 18}, {16.5, 8}, {20.5, 12.5}, {25, 5}, {29.5, 12.5}, {33.5, 8}, {32.5, 18}});
        Outline(p, crown, Gold, 0.6);
        p.setPen(Qt::NoPen);
        p.setBrush(col.accent);
        p.drawEllipse(QPointF(25, 14.6), 1.4, 1.4);
        p.setBrush(QColor(200, 20, 40));
        p.drawEllipse(QPointF(20.5, 15.3), 1.0, 1.0);
        p.drawEllipse(QPointF(29.5, 15.3), 1.0, 1.0);
        p.setBrush(QColor(255, 250, 220));
        for (QPointF tip : {QPointF(16.5, 8), QPointF(25, 5), QPointF(33.5, 8)}) p.drawEllipse(tip, 1.1, 1.1);
    } else if (queen) {
        QPainterPath tiara;
        tiara.moveTo(18.5, 17.5);
        tiara.quadTo(19, 12, 22, 13.5);
        tiara.quadTo(23, 9, 25, 8);
        tiara.quadTo(27, 9, 28, 13.5);
        tiara.quadTo(31, 12, 31.5, 17.5);
        tiara.quadTo(25, 15.5, 18.5, 17.5);
        tiara.closeSubpath();
        Outline(p, tiara, Gold, 0.6);
        p.setPen(Qt::NoPen);
        p.setBrush(col.accent);
        p.drawEllipse(QPointF(25, 12.5), 1.2, 1.2);
        // A little flower at the crest.
        p.setBrush(QColor(255, 255, 255));
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * std::numbers::pi / 5 - std::numbers::pi / 2;
            p.drawEllipse(QPointF(25 + 1.6 * std::cos(a), 6.5 + 1.6 * std::sin(a)), 1.0, 1.0);
        }
        p.setBrush(Gold);
        p.drawEllipse(QPointF(25, 6.5), 0.8, 0.8);
    } else {
        // Feathered cap, worn at an angle.
        QPainterPath feather;
        feather.moveTo(29, 15);
        feather.cubicTo(33, 8, 37, 4, 38, 1.5);
        feather.cubicTo(37, 7, 34, 12, 30.5, 16);
        feather.closeSubpath();
        Outline(p, feather, QColor(252, 252, 248), 0.5);
        QPainterPath cap;
        cap.moveTo(15.5, 18);
        cap.cubicTo(15, 11, 21, 9.5, 26, 10);
        cap.cubicTo(31, 10.5, 34, 13, 34.5, 16.5);
        cap.cubicTo(28, 15, 21, 16, 15.5, 18);
        cap.closeSubpath();
        Outline(p, cap, col.robe, 0.6);
        p.setPen(QPen(Gold, 1.2));
        p.drawLine(QPointF(16, 17.4), QPointF(34, 15.9));
    }
}

void CourtCard(QPainter& p, Suit s, int offset)
{
    const CourtColours col = ColoursFor(s, offset);
    const QRectF panel(16.5, 12.5, 50, 98);
    p.setPen(QPen(SuitInk(s), 1.0));
    p.setBrush(col.tint);
    p.drawRect(panel);

    for (int half = 0; half < 2; ++half) {
        p.save();
        p.setClipRect(QRectF(panel.left() + 0.5, panel.top() + 0.5, panel.width() - 1, panel.height() / 2 - 0.5));
        if (half == 1) {
            p.translate(CellWidth, CellHeight);
            p.rotate(180);
            p.setClipRect(QRectF(panel.left() + 0.5, panel.top() + 0.5, panel.width() - 1, panel.height() / 2 - 0.5));
        }
        p.translate(panel.left(), panel.top());
        CourtHalf(p, s, offset);
        // The suit beside the head.
        Pip(p, s, QPointF(6.5, 7.5), 8, false);
        p.restore();
    }

    // The line between the two halves and the medallion with the letter.
    const QPointF c(panel.center());
    p.setPen(QPen(SuitInk(s), 0.8));
    p.drawLine(QPointF(panel.left(), c.y()), QPointF(panel.right(), c.y()));
    p.setPen(QPen(DarkGold, 0.8));
    p.setBrush(QColor(255, 248, 222));
    p.drawEllipse(c, 8.5, 8.5);
    p.setPen(QPen(Gold, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 7, 7);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setBold(true);
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(SuitInk(s));
    p.drawText(QRectF(c.x() - 8, c.y() - 8, 16, 16), Qt::AlignCenter, RankText(offset));

    // A gold inner frame.
    p.setPen(QPen(Gold, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(panel.adjusted(1.5, 1.5, -1.5, -1.5));
}

// ---- Backs --------------------------------------------------------------------

struct BackColours {
    QColor field, line, light, frame;
};

BackColours BackColoursFor(BackStyle style)
{
    switch (style) {
    case BackStyle::Crimson: return {QColor(150, 18, 32), QColor(196, 60, 72), QColor(246, 214, 170), QColor(226, 184, 96)};
    case BackStyle::Guilloche: return {QColor(16, 42, 104), QColor(70, 110, 190), QColor(214, 228, 255), QColor(150, 186, 240)};
    case BackStyle::Lattice: break;
    }
    return {QColor(18, 44, 112), QColor(66, 104, 186), QColor(218, 228, 250), QColor(214, 178, 92)};
}

void LatticeField(QPainter& p, const QRectF& r, const BackColours& c)
{
    // Pixel-true diagonals: at this size a smoothed lattice turns to mush.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const int step = 8;
    const int left = static_cast<int>(r.left()), top = static_cast<int>(r.top());
    const int w = static_cast<int>(r.width()), h = static_cast<int>(r.height());
    p.setPen(QPen(c.line, 0));
    for (int d = -h; d < w + h; d += step) {
        p.drawLine(left + d, top, left + d + h, top + h);
        p.drawLine(left + d + step / 2 + h, top, left + d + step / 2, top + h);
    }
    // A light point in the middle of every lozenge.
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x) {
            const int a = ((x - left) - (y - top)) % step, b = ((x - left) + (y - top) + step / 2) % step;
            if ((a + step) % step == step / 2 && (b + step) % step == step / 2 - 0) p.fillRect(x, y, 1, 1, c.light);
        }
    p.restore();
}

void GuillocheField(QPainter& p, const QRectF& r, const BackColours& c)
{
    // Interlaced sine waves, the engraved look of bank notes.
    for (int family = 0; family < 2; ++family) {
        p.setPen(QPen(family ? c.frame : c.line, 0.8));
        for (double y0 = r.top() - 6; y0 < r.bottom() + 6; y0 += 6.0) {
            QPainterPath wave;
            for (double x = r.left(); x <= r.right() + 0.5; x += 1.0) {
                const double phase = (x - r.left()) / r.width() * 6 * std::numbers::pi + (family ? std::numbers::pi : 0);
                const double y = y0 + 2.8 * std::sin(phase);
                if (x == r.left()) wave.moveTo(x, y);
                else wave.lineTo(x, y);
            }
            p.drawPath(wave);
        }
    }
}

// The rosette in the middle of a back.
void Rosette(QPainter& p, QPointF centre, const BackColours& c, double rx, double ry)
{
    p.setPen(QPen(c.frame, 1.2));
    p.setBrush(c.field);
    p.drawEllipse(centre, rx, ry);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c.light, 0.6));
    p.save();
    p.translate(centre);
    p.scale(1.0, ry / rx);
    for (int k = 0; k < 12; ++k) {
        p.save();
        p.rotate(k * 15.0);
        p.drawEllipse(QPointF(0, 0), rx * 0.82, rx * 0.32);
        p.restore();
    }
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(c.frame);
    p.drawEllipse(centre, 2.4, 2.4);
}

} // namespace

QColor SuitInk(Suit s) { return IsRed(s) ? RedInk() : BlackInk(); }

QPainterPath SuitShape(Suit s, const QRectF& box)
{
    const double k = std::min(box.width(), box.height()) / 100.0;
    QTransform t;
    t.translate(box.center().x() - 50 * k, box.center().y() - 50 * k);
    t.scale(k, k);
    return t.map(Design(s));
}

static void PaintFace(QPainter& p, CardId card)
{
    PaintBlank(p, QColor(255, 255, 255));
    const Suit s = SuitOf(card);
    const int offset = card - BaseOfSuit(s);
    CornerIndices(p, s, offset);
    if (offset == 13) AcePip(p, s);
    else if (offset >= 10) CourtCard(p, s, offset);
    else NumberPips(p, s, offset + 1);
}

QImage CardFace(CardId card)
{
    QImage image;
    QPainter p;
    BeginCell(p, image);
    PaintFace(p, card);
    p.end();
    return image;
}

static void PaintBack(QPainter& p, BackStyle style)
{
    PaintBlank(p, QColor(255, 255, 255));
    const BackColours c = BackColoursFor(style);
    const QRectF field(4.5, 4.5, CellWidth - 9.0, CellHeight - 9.0);
    p.setPen(Qt::NoPen);
    p.setBrush(c.field);
    p.drawRoundedRect(field, 2.5, 2.5);
    p.save();
    p.setClipRect(field.adjusted(1, 1, -1, -1));
    if (style == BackStyle::Guilloche) GuillocheField(p, field, c);
    else LatticeField(p, field, c);
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c.frame, 1.0));
    p.drawRoundedRect(field.adjusted(2, 2, -2, -2), 2, 2);
    p.setPen(QPen(c.field.darker(130), 1.0));
    p.drawRoundedRect(field, 2.5, 2.5);
    Rosette(p, field.center(), c, 17, 24);
}

QImage CardBack(BackStyle style)
{
    QImage image;
    QPainter p;
    BeginCell(p, image);
    PaintBack(p, style);
    p.end();
    return image;
}

QImage HighlightPicture(BackStyle style)
{
    QImage image;
    QPainter p;
    BeginCell(p, image);
    PaintBlank(p, QColor(255, 252, 236));
    const BackColours c = BackColoursFor(style);
    const QRectF field(4.5, 4.5, CellWidth - 9.0, CellHeight - 9.0);
    QRadialGradient glow(field.center(), 62);
    glow.setColorAt(0, QColor(255, 253, 226));
    glow.setColorAt(0.55, QColor(255, 236, 150));
    glow.setColorAt(1, QColor(244, 198, 64));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRoundedRect(field, 3, 3);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(190, 140, 20), 1.5));
    p.drawRoundedRect(field, 3, 3);
    p.setPen(QPen(style == BackStyle::Crimson ? c.field : QColor(200, 150, 30), 0.8, Qt::DashLine));
    p.drawRoundedRect(field.adjusted(4, 4, -4, -4), 2, 2);
    // The four suits in gold round the middle: the place where a card goes.
    const QPointF m = field.center();
    p.setPen(QPen(QColor(196, 146, 28, 190), 1.0));
    const std::array<Suit, 4> suits{Suit::Pique, Suit::Coeur, Suit::Trefle, Suit::Carreau};
    const std::array<QPointF, 4> at{QPointF(0, -13), QPointF(13, 0), QPointF(0, 13), QPointF(-13, 0)};
    for (int k = 0; k < 4; ++k) p.drawPath(SuitShape(suits[k], QRectF(m + at[k] - QPointF(6, 6), QSizeF(12, 12))));
    p.setBrush(QColor(214, 164, 40, 200));
    p.setPen(Qt::NoPen);
    p.drawEllipse(m, 2, 2);
    p.end();
    return image;
}

QImage DeckSheet()
{
    QImage sheet(CellWidth * SheetColumns, CellHeight * SheetRows, QImage::Format_RGB32);
    sheet.fill(BoardGreen());
    QPainter p(&sheet);
    for (CardId card = 1; card <= CardCount; ++card) {
        const int col = (card - 1) % 13, row = (card - 1) / 13;
        p.drawImage(col * CellWidth, row * CellHeight, CardFace(card));
    }
    p.drawImage(13 * CellWidth, 0, CardBack(BackStyle::Lattice));
    p.drawImage(13 * CellWidth, CellHeight, HighlightPicture(BackStyle::Lattice));
    p.end();
    return sheet;
}

QImage BackSheet(BackStyle style)
{
    QImage sheet(CellWidth * 2, CellHeight, QImage::Format_RGB32);
    QPainter p(&sheet);
    p.drawImage(0, 0, CardBack(style));
    p.drawImage(CellWidth, 0, HighlightPicture(style));
    p.end();
    return sheet;
}

void DrawMiniCard(QPainter& p, const QRectF& rect, CardId card)
{
    p.save();
    p.translate(rect.topLeft());
    p.scale(rect.width() / CellWidth, rect.height() / CellHeight);
    if (IsCard(card)) PaintFace(p, card);
    else PaintBack(p, BackStyle::Lattice);
    p.restore();
}

} // namespace mornelle::art
