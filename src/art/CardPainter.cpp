// The card faces, the backs and the highlight picture of the standard deck.
#include "art/CardPainter.h"
#include "art/CardParts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QTransform>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace mornelle::art {

using namespace parts;

namespace {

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

// Three round lobes with clear notches between them and a thin flared stem:
// at the size of a corner index this is what tells a club from a spade,
// whose top ends in a point and whose shoulders run in one curve.
QPainterPath ClubDesign()
{
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    p.addEllipse(QPointF(50, 23), 21, 21);
    p.addEllipse(QPointF(23, 60), 21, 21);
    p.addEllipse(QPointF(77, 60), 21, 21);
    p.addEllipse(QPointF(50, 50), 11, 11);
    QPainterPath stem;
    stem.moveTo(47, 58);
    stem.cubicTo(47, 80, 41, 92, 30, 98);
    stem.lineTo(70, 98);
    stem.cubicTo(59, 92, 53, 80, 53, 58);
    stem.closeSubpath();
    p.addPath(stem);
    return p.simplified();
}

const QPainterPath& Design(Suit s)
{
    static const std::array<QPainterPath, 4> designs{HeartDesign(), SpadeDesign(), DiamondDesign(), ClubDesign()};
    return designs[static_cast<int>(s) & 3];
}

// A lighter shade of the suit's ink, for the Ace's gradient.
QColor Lighter(Suit s) { return IsRed(s) ? QColor(236, 72, 82) : QColor(84, 88, 104); }

QString RankText(int offset)
{
    static const char* const names[] = {"", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    return QString::fromLatin1(names[offset]);
}

QRectF CardRect() { return QRectF(0.5, 0.5, CellWidth - 1.0, CellHeight - 1.0); }
constexpr double CornerRadius = 4.5;

// A blank card in card units: white face, thin border, round corners.
void PaintBlank(QPainter& p, const QColor& face)
{
    p.setPen(QPen(QColor(60, 60, 66), 1.0));
    p.setBrush(face);
    p.drawRoundedRect(CardRect(), CornerRadius, CornerRadius);
}

// Maps the 83 x 123 card onto `cell` and turns smoothing on; the caller
// restores the painter.
void EnterCell(QPainter& p, const QRectF& cell)
{
    p.save();
    p.translate(cell.topLeft());
    p.scale(cell.width() / CellWidth, cell.height() / CellHeight);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// The corner index: the rank over the suit, both wide enough to read at
// the sheet's own size (the symbol about 12 pixels across there).
constexpr double IndexCentre = 10.0;

void CornerIndex(QPainter& p, Suit s, int offset)
{
    const QString text = RankText(offset);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(17);
    p.setFont(font);
    p.setPen(SuitInk(s));
    const double advance = QFontMetricsF(font).horizontalAdvance(text);
    p.save();
    p.translate(IndexCentre, 16.0);
    // "10" is narrowed so that it keeps to the index's column.
    if (text.size() > 1) p.scale(0.72, 1.0);
    p.drawText(QPointF(-advance / 2, 0), text);
    p.restore();
    // The diamond's design is narrow: a taller box gives it the same width.
    const double w = s == Suit::Carreau ? 16.5 : 13.0;
    Pip(p, s, QPointF(IndexCentre, s == Suit::Carreau ? 26.8 : 26.3), w, false);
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

// The traditional pip layouts of the number cards, pips about a fifth of
// the card's width, those of the lower half upside down.
void NumberPips(QPainter& p, Suit s, int value)
{
    const double L = 28.0, C = 41.5, R = 55.0;
    const double T = 24.0, B = 99.0, M = (T + B) / 2;
    const double q1 = T + (B - T) / 3, q2 = T + 2 * (B - T) / 3;
    struct Spot {
        double x, y;
    };
    std::vector<Spot> spots;
    auto pair = [&](double y) {
        spots.push_back({L, y});
        spots.push_back({R, y});
    };
    switch (value) {
    case 2: spots = {{C, T}, {C, B}}; break;
    case 3: spots = {{C, T}, {C, M}, {C, B}}; break;
    case 4:
        pair(T);
        pair(B);
        break;
    case 5:
        pair(T);
        pair(B);
        spots.push_back({C, M});
        break;
    case 6:
        pair(T);
        pair(M);
        pair(B);
        break;
    case 7:
        pair(T);
        pair(M);
        pair(B);
        spots.push_back({C, (T + M) / 2});
        break;
    case 8:
        pair(T);
        pair(M);
        pair(B);
        spots.push_back({C, (T + M) / 2});
        spots.push_back({C, (M + B) / 2});
        break;
    case 9:
        pair(T);
        pair(q1);
        pair(q2);
        pair(B);
        spots.push_back({C, M});
        break;
    case 10:
        pair(T);
        pair(q1);
        pair(q2);
        pair(B);
        spots.push_back({C, (T + q1) / 2});
        spots.push_back({C, (q2 + B) / 2});
        break;
    default: break;
    }
    const double w = value >= 9 ? 15.0 : 16.0;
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
        p.fillPath(Poly({d + QPointF(0, -2.4), d + QPointF(2.4, 0), d + QPointF(0, 2.4), d + QPointF(-2.4, 0)}),
                   k % 2 ? SuitInk(s) : Gold);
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
    const QRectF inner(c.x() - iw / 2,
                       c.y() - iw / 2 * 1.04 +
                           (s == Suit::Pique   ? -1.5
                            : s == Suit::Coeur ? -1
                                               : 0),
                       iw, iw * 1.04);
    p.setPen(QPen(QColor(255, 255, 255, 170), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(SuitShape(s, inner));
    p.restore();
}

// ---- Backs --------------------------------------------------------------------

struct BackColours {
    QColor field, line, light, frame;
};

BackColours BackColoursFor(BackStyle style)
{
    switch (style) {
    case BackStyle::Crimson:
        return {QColor(150, 18, 32), QColor(196, 60, 72), QColor(246, 214, 170), QColor(226, 184, 96)};
    case BackStyle::Guilloche:
        return {QColor(16, 42, 104), QColor(70, 110, 190), QColor(214, 228, 255), QColor(150, 186, 240)};
    case BackStyle::Lattice: break;
    }
    return {QColor(18, 44, 112), QColor(66, 104, 186), QColor(218, 228, 250), QColor(214, 178, 92)};
}

void LatticeField(QPainter& p, const QRectF& r, const BackColours& c)
{
    // Pixel-true diagonals at the sheet's size, where a smoothed lattice
    // turns to mush; drawn larger, the lines are smoothed like the rest.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, p.deviceTransform().m11() >= 1.5);
    const int step = 8;
    const int left = static_cast<int>(r.left()), top = static_cast<int>(r.top());
    const int w = static_cast<int>(r.width()), h = static_cast<int>(r.height());
    p.setPen(QPen(c.line, 1.0));
    for (int d = -h; d < w + h; d += step) {
        p.drawLine(left + d, top, left + d + h, top + h);
        p.drawLine(left + d + step / 2 + h, top, left + d + step / 2, top + h);
    }
    // A light point in the middle of every lozenge.
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x) {
            const int a = ((x - left) - (y - top)) % step, b = ((x - left) + (y - top) + step / 2) % step;
            if ((a + step) % step == step / 2 && (b + step) % step == step / 2) p.fillRect(QRectF(x, y, 1, 1), c.light);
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
                const double phase =
                    (x - r.left()) / r.width() * 6 * std::numbers::pi + (family ? std::numbers::pi : 0);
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

// An image of `scale` times the cell, the board's green round the corners.
template <typename Paint>
QImage CellImage(double scale, Paint paint)
{
    QImage image(static_cast<int>(std::lround(CellWidth * scale)), static_cast<int>(std::lround(CellHeight * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(BoardGreen());
    QPainter p(&image);
    paint(p, QRectF(0, 0, image.width(), image.height()));
    p.end();
    return image;
}

void DrawInCell(QPainter& p, const CellRect& cell, const QImage& picture) { p.drawImage(cell.x, cell.y, picture); }

} // namespace

namespace parts {

void Pip(QPainter& p, Suit s, QPointF c, double w, bool flipped)
{
    p.save();
    p.translate(c);
    if (flipped) p.rotate(180);
    p.fillPath(SuitShape(s, QRectF(-w / 2, -w / 2 * 1.06, w, w * 1.06)), SuitInk(s));
    p.restore();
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

void Outline(QPainter& p, const QPainterPath& path, const QBrush& fill, double width)
{
    p.setPen(QPen(Line, width));
    p.setBrush(fill);
    p.drawPath(path);
}

} // namespace parts

QColor SuitInk(Suit s) { return IsRed(s) ? RedInk() : BlackInk(); }

QPainterPath SuitShape(Suit s, const QRectF& box)
{
    const double k = std::min(box.width(), box.height()) / 100.0;
    QTransform t;
    t.translate(box.center().x() - 50 * k, box.center().y() - 50 * k);
    t.scale(k, k);
    return t.map(Design(s));
}

void PaintFace(QPainter& p, const QRectF& cell, CardId card)
{
    if (!IsCard(card)) return;
    EnterCell(p, cell);
    PaintBlank(p, QColor(255, 255, 255));
    const Suit s = SuitOf(card);
    const int offset = RankOffset(card);
    CornerIndices(p, s, offset);
    if (offset == 13) AcePip(p, s);
    else if (offset >= 10) CourtCard(p, s, offset);
    else NumberPips(p, s, offset + 1);
    p.restore();
}

void PaintBack(QPainter& p, const QRectF& cell, BackStyle style)
{
    EnterCell(p, cell);
    PaintBlank(p, QColor(255, 255, 255));
    const BackColours c = BackColoursFor(style);
    const QRectF field(4.5, 4.5, CellWidth - 9.0, CellHeight - 9.0);
    p.setPen(Qt::NoPen);
    p.setBrush(c.field);
    p.drawRoundedRect(field, 2.5, 2.5);
    p.save();
    p.setClipRect(field.adjusted(1, 1, -1, -1), Qt::IntersectClip);
    if (style == BackStyle::Guilloche) GuillocheField(p, field, c);
    else LatticeField(p, field, c);
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c.frame, 1.0));
    p.drawRoundedRect(field.adjusted(2, 2, -2, -2), 2, 2);
    p.setPen(QPen(c.field.darker(130), 1.0));
    p.drawRoundedRect(field, 2.5, 2.5);
    Rosette(p, field.center(), c, 17, 24);
    p.restore();
}

void PaintHighlight(QPainter& p, const QRectF& cell, BackStyle style)
{
    EnterCell(p, cell);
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
    p.restore();
}

QImage CardFace(CardId card, double scale)
{
    return CellImage(scale, [card](QPainter& p, const QRectF& cell) { PaintFace(p, cell, card); });
}

QImage CardBack(BackStyle style, double scale)
{
    return CellImage(scale, [style](QPainter& p, const QRectF& cell) { PaintBack(p, cell, style); });
}

QImage HighlightPicture(BackStyle style, double scale)
{
    return CellImage(scale, [style](QPainter& p, const QRectF& cell) { PaintHighlight(p, cell, style); });
}

QImage DeckSheet()
{
    QImage sheet(CardSheetWidth, CardSheetHeight, QImage::Format_RGB32);
    sheet.fill(BoardGreen());
    QPainter p(&sheet);
    for (CardId card = 1; card <= CardCount; ++card) DrawInCell(p, FaceCell(card), CardFace(card));
    DrawInCell(p, DeckBackCell(), CardBack(BackStyle::Lattice));
    DrawInCell(p, DeckHighlightCell(), HighlightPicture(BackStyle::Lattice));
    p.end();
    return sheet;
}

std::uint64_t SheetDigest(const QImage& sheet)
{
    constexpr std::uint64_t Basis = 1469598103934665603ULL, Prime = 1099511628211ULL;
    // Four interleaved FNV-1a streams, one per pixel of each group of four:
    // the program tells its standard deck at every load, and one stream's
    // chain of multiplications is four times as long.
    std::uint64_t lane[4] = {Basis, Basis ^ 1, Basis ^ 2, Basis ^ 3};
    const QImage rgb = sheet.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            std::uint64_t& h = lane[x & 3];
            h = (h ^ (line[x] & 0xFFFFFFu)) * Prime;
        }
    }
    std::uint64_t h = Basis;
    for (std::uint64_t v :
         {std::uint64_t(rgb.width()), std::uint64_t(rgb.height()), lane[0], lane[1], lane[2], lane[3]})
        h = (h ^ v) * Prime;
    return h;
}

QImage BackSheet(BackStyle style)
{
    QImage sheet(BackSheetWidth, BackSheetHeight, QImage::Format_RGB32);
    QPainter p(&sheet);
    DrawInCell(p, PatternBackCell(), CardBack(style));
    DrawInCell(p, PatternHighlightCell(), HighlightPicture(style));
    p.end();
    return sheet;
}

} // namespace mornelle::art
