// The smaller pictures, the file encodings and the writing of the folder.
#include "Art.h"

#include "base/AtomicFile.h"

#include <QBuffer>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string_view>
#include <system_error>
#include <vector>

namespace mornelle::art {

namespace {

const QColor Gold(214, 170, 58);
const QColor PaleGold(240, 214, 140);

void Smooth(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

QImage Transparent(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A soft shadow under a card drawn at `rect` (in the painter's current frame).
void CardShadow(QPainter& p, const QRectF& rect, double spread)
{
    p.save();
    p.setPen(Qt::NoPen);
    for (int k = 4; k >= 1; --k) {
        p.setBrush(QColor(0, 0, 0, 22));
        const double d = spread * k / 4;
        p.drawRoundedRect(rect.adjusted(-d / 2, -d / 2 + spread / 2, d / 2, d / 2 + spread / 2), 4 + d, 4 + d);
    }
    p.restore();
}

// Cards fanned round a pivot below them, as a hand holds them.
void Fan(QPainter& p, QPointF pivot, double radius, QSizeF card, const std::vector<CardId>& cards, double stepDegrees)
{
    const double first = -stepDegrees * (static_cast<double>(cards.size()) - 1) / 2;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        p.save();
        p.translate(pivot);
        p.rotate(first + stepDegrees * static_cast<double>(i));
        const QRectF rect(-card.width() / 2, -radius, card.width(), card.height());
        CardShadow(p, rect, card.width() / 14);
        PaintFace(p, rect, cards[i]);
        p.restore();
    }
}

void PutLe16(QByteArray& out, unsigned v)
{
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
}

void PutLe32(QByteArray& out, std::uint32_t v)
{
    PutLe16(out, v & 0xFFFF);
    PutLe16(out, v >> 16);
}

// A 4 x 4 ordered dither: gives the few-colour panel its soft gradients.
constexpr std::array<int, 16> Bayer{0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

QImage Quantize(const QImage& source, const QList<QRgb>& palette, double strength)
{
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    QImage out(rgb.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const double bias = (Bayer[static_cast<std::size_t>((y & 3) * 4 + (x & 3))] + 0.5) / 16.0 - 0.5;
            const double r = qRed(line[x]) + bias * strength;
            const double g = qGreen(line[x]) + bias * strength;
            const double b = qBlue(line[x]) + bias * strength;
            int best = 0;
            double bestDistance = 1e18;
            for (int i = 0; i < palette.size(); ++i) {
                const double dr = r - qRed(palette[i]), dg = g - qGreen(palette[i]), db = b - qBlue(palette[i]);
                const double d = dr * dr * 0.30 + dg * dg * 0.59 + db * db * 0.11;
                if (d < bestDistance) {
                    bestDistance = d;
                    best = i;
                }
            }
            dst[x] = static_cast<uchar>(best);
        }
    }
    return out;
}

// A small deterministic generator, so that every build draws the same bubbles.
struct Lcg {
    std::uint32_t state;
    double next()
    {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    }
};

} // namespace

// Cards of the icon: plain faces with one big pip, readable even at 48 px.
static void IconCard(QPainter& p, const QRectF& rect, Suit s, bool index)
{
    p.setPen(QPen(QColor(60, 60, 66), rect.width() / 40));
    p.setBrush(Qt::white);
    p.drawRoundedRect(rect, rect.width() * 0.08, rect.width() * 0.08);
    const double w = rect.width() * 0.62;
    p.fillPath(SuitShape(s, QRectF(rect.center() - QPointF(w / 2, w / 2), QSizeF(w, w))), SuitInk(s));
    if (!index) return;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(static_cast<int>(rect.width() * 0.22));
    p.setFont(font);
    p.setPen(SuitInk(s));
    p.drawText(QRectF(rect.left() + rect.width() * 0.04, rect.top() + rect.width() * 0.03, rect.width() * 0.24,
                      rect.width() * 0.26),
               Qt::AlignCenter, QStringLiteral("A"));
}

QImage ProgramIcon(int size)
{
    QImage image = Transparent(size, size);
    QPainter p(&image);
    Smooth(p);
    p.scale(size / 256.0, size / 256.0);
    const bool small = size < 96;
    const QRectF tile(8, 8, 240, 240);
    QRadialGradient felt(QPointF(110, 90), 200);
    felt.setColorAt(0, QColor(40, 150, 70));
    felt.setColorAt(1, QColor(8, 74, 30));
    p.setPen(QPen(QColor(150, 116, 36), small ? 10 : 5));
    p.setBrush(felt);
    p.drawRoundedRect(tile, 44, 44);
    if (!small) {
        p.setPen(QPen(PaleGold, 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(tile.adjusted(9, 9, -9, -9), 36, 36);
    }
    QPainterPath inside;
    inside.addRoundedRect(tile.adjusted(3, 3, -3, -3), 41, 41);
    p.setClipPath(inside);
    const std::array<Suit, 3> suits{Suit::Trefle, Suit::Pique, Suit::Coeur};
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(128, 300);
        p.rotate(-16 + 16 * i);
        const QRectF rect(-42, -226, 84, 124);
        CardShadow(p, rect, 8);
        IconCard(p, rect, suits[static_cast<std::size_t>(i)], !small);
        p.restore();
    }
    p.end();
    return image;
}

// The icon at menu sizes (32 px and less), drawn on the pixel grid rather
// than shrunk: a flat felt tile and two upright cards whose edges fall on
// whole pixels, the front one with a single heart, so that it stays crisp
// where the large icon's fan and gradients would turn to a blur.
QImage SmallProgramIcon(int size)
{
    QImage image = Transparent(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = size / 5.0;
    p.setPen(QPen(QColor(8, 60, 25), 1));
    p.setBrush(QColor(28, 122, 56));
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), radius, radius);

    const int w = (size * 9 + 8) / 16;
    const int h = (size * 12 + 8) / 16;
    const int dx = std::max(3, size / 5);
    const int dy = std::max(1, size / 12);
    const int x0 = (size - w - dx) / 2;
    const int y0 = (size - h - dy) / 2;
    const auto card = [&](int x, int y) {
        p.setPen(QPen(QColor(60, 60, 66), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(x + 0.5, y + 0.5, w - 1, h - 1), 1.5, 1.5);
    };
    card(x0, y0);
    card(x0 + dx, y0 + dy);
    // The card behind shows a spade in its visible strip once there is room.
    if (dx >= 5) {
        const double pip = dx - 2;
        p.fillPath(SuitShape(Suit::Pique, QRectF(x0 + 1.5, y0 + 2, pip, pip)), SuitInk(Suit::Pique));
    }
    const int pip = w - 2 * std::max(2, w / 5);
    const QRectF box(x0 + dx + (w - pip) / 2.0, y0 + dy + (h - pip) / 2.0, pip, pip);
    p.fillPath(SuitShape(Suit::Coeur, box), SuitInk(Suit::Coeur));
    p.end();
    return image;
}

QImage Splash()
{
    QImage image(432, 217, QImage::Format_RGB32);
    QPainter p(&image);
    Smooth(p);
    // A parchment band at the top for the dark loading line, green felt below
    // for the white title and the yellow version.
    QRadialGradient felt(QPointF(250, 150), 260);
    felt.setColorAt(0, QColor(30, 122, 54));
    felt.setColorAt(1, QColor(9, 60, 26));
    p.fillRect(image.rect(), felt);
    QLinearGradient parchment(0, 0, 0, 66);
    parchment.setColorAt(0, QColor(252, 246, 226));
    parchment.setColorAt(1, QColor(238, 224, 186));
    p.fillRect(QRectF(0, 0, 432, 66), parchment);
    p.setPen(QPen(Gold, 2));
    p.drawLine(QPointF(0, 67), QPointF(432, 67));
    p.setPen(QPen(QColor(110, 84, 24), 1));
    p.drawLine(QPointF(0, 69.5), QPointF(432, 69.5));
    // The four suits at the ends of the band.
    const std::array<Suit, 4> suits{Suit::Coeur, Suit::Pique, Suit::Carreau, Suit::Trefle};
    for (int i = 0; i < 4; ++i) {
        p.fillPath(SuitShape(suits[i], QRectF(14 + 20 * (i % 2), 14 + 20 * (i / 2), 14, 14)), SuitInk(suits[i]));
        p.fillPath(SuitShape(suits[i], QRectF(384 + 20 * (i % 2), 14 + 20 * (i / 2), 14, 14)), SuitInk(suits[i]));
    }
    // A hand of aces at the lower left.
    p.setClipRect(QRectF(0, 71, 432, 146));
    Fan(p, QPointF(80, 290), 200, QSizeF(50, 74), {13, 26, 39, 52}, 10);
    p.setClipping(false);
    // Gold suit outlines, quiet, at the right of the felt.
    p.setPen(QPen(QColor(226, 190, 96, 200), 1.1));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i) p.drawPath(SuitShape(suits[i], QRectF(300 + 28 * i, 92, 16, 16)));
    p.setPen(QPen(QColor(226, 190, 96, 160), 1));
    p.drawLine(QPointF(190, 144), QPointF(410, 144));
    p.drawLine(QPointF(190, 200), QPointF(410, 200));
    // The frame.
    p.setPen(QPen(QColor(120, 92, 26), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, 430, 215));
    p.setPen(QPen(Gold, 1));
    p.drawRect(QRectF(4.5, 4.5, 423, 208));
    p.end();
    return image.convertToFormat(QImage::Format_RGB888);
}

QImage Logo()
{
    QImage image = Transparent(181, 144);
    QPainter p(&image);
    Smooth(p);
    Fan(p, QPointF(90.5, 250), 220, QSizeF(66, 98), {13, 26, 39, 52}, 10);
    p.end();
    return image;
}

QImage ScorePanel()
{
    const int w = 446, h = 433;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    Smooth(p);
    QLinearGradient night(0, 0, 0, h);
    night.setColorAt(0, QColor(28, 42, 72));
    night.setColorAt(0.5, QColor(18, 28, 52));
    night.setColorAt(1, QColor(10, 16, 34));
    p.fillRect(image.rect(), night);
    // Double gold frame with lozenges at the corners.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(168, 132, 52), 2));
    p.drawRect(QRectF(5, 5, w - 10, h - 10));
    p.setPen(QPen(QColor(110, 90, 40), 1));
    p.drawRect(QRectF(9.5, 9.5, w - 19, h - 19));
    auto lozenge = [&](QPointF c, double r) {
        QPainterPath d;
        d.moveTo(c + QPointF(0, -r));
        d.lineTo(c + QPointF(r, 0));
        d.lineTo(c + QPointF(0, r));
        d.lineTo(c + QPointF(-r, 0));
        d.closeSubpath();
        p.fillPath(d, QColor(224, 188, 92));
    };
    for (QPointF c : {QPointF(5, 5), QPointF(w - 5, 5), QPointF(5, h - 5), QPointF(w - 5, h - 5)}) lozenge(c, 5);
    // Rules under the title and above the games-played line.
    for (double y : {52.0, 392.0}) {
        p.setPen(QPen(QColor(168, 132, 52), 1));
        p.drawLine(QPointF(40, y), QPointF(w / 2.0 - 12, y));
        p.drawLine(QPointF(w / 2.0 + 12, y), QPointF(w - 40, y));
        lozenge(QPointF(w / 2.0, y), 4);
    }
    // The four suits, in gold, at the ends of the title.
    p.setPen(QPen(QColor(224, 188, 92), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(SuitShape(Suit::Coeur, QRectF(18, 16, 11, 11)));
    p.drawPath(SuitShape(Suit::Pique, QRectF(31, 16, 11, 11)));
    p.drawPath(SuitShape(Suit::Carreau, QRectF(w - 42, 16, 11, 11)));
    p.drawPath(SuitShape(Suit::Trefle, QRectF(w - 29, 16, 11, 11)));
    p.end();
    const QList<QRgb> palette{qRgb(0, 0, 0),       qRgb(10, 16, 34),   qRgb(14, 22, 42),    qRgb(18, 28, 52),
                              qRgb(23, 35, 62),    qRgb(28, 42, 72),   qRgb(36, 52, 86),    qRgb(110, 90, 40),
                              qRgb(168, 132, 52),  qRgb(224, 188, 92), qRgb(128, 128, 128), qRgb(192, 192, 192),
                              qRgb(255, 255, 255), qRgb(255, 0, 0),    qRgb(255, 255, 0),   qRgb(0, 255, 255)};
    return Quantize(image, palette, 10.0);
}

QImage AquariumTile()
{
    const int n = 128;
    QImage image(n, n, QImage::Format_RGB32);
    const double tau = 2 * std::numbers::pi;
    for (int y = 0; y < n; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < n; ++x) {
            // Only whole periods across the tile, so tiles meet without seams.
            const double u = tau * x / n, v = tau * y / n;
            const double a = std::sin(2 * u + 1.4 * std::sin(v + 0.7) + 0.6 * std::sin(3 * v));
            const double b = std::sin(3 * v + 1.2 * std::sin(2 * u + v) + 0.5);
            const double c = std::sin(u - 2 * v + 1.1 * std::sin(3 * u));
            const double caustic =
                std::pow(1 - std::abs(a * 0.5 + b * 0.5), 5) * 0.7 + std::pow(1 - std::abs(c), 8) * 0.35;
            const double depth = 0.5 + 0.25 * std::sin(v + 0.3 * std::sin(u)) + 0.1 * std::sin(2 * u);
            const double r = 10 + 14 * depth + 44 * caustic;
            const double g = 52 + 40 * depth + 70 * caustic;
            const double bl = 84 + 44 * depth + 62 * caustic;
            line[x] = qRgb(std::min(255, static_cast<int>(r)), std::min(255, static_cast<int>(g)),
                           std::min(255, static_cast<int>(bl)));
        }
    }
    QPainter p(&image);
    Smooth(p);
    Lcg rng{20240517u};
    for (int k = 0; k < 9; ++k) {
        const QPointF c(rng.next() * n, rng.next() * n);
        const double r = 1.2 + rng.next() * 2.6;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const QPointF at = c + QPointF(dx * n, dy * n);
                p.setPen(QPen(QColor(190, 230, 250, 150), 0.8));
                p.setBrush(QColor(160, 210, 240, 40));
                p.drawEllipse(at, r, r);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 255, 255, 170));
                p.drawEllipse(at + QPointF(-r * 0.35, -r * 0.35), r * 0.25, r * 0.25);
            }
    }
    p.end();
    return image;
}

QByteArray EncodeBmp(const QImage& image)
{
    const bool indexed = image.format() == QImage::Format_Indexed8 && image.colorCount() <= 16;
    const int w = image.width(), h = image.height();
    const int bits = indexed ? 4 : 24;
    const int stride = ((w * bits + 31) / 32) * 4;
    const int paletteBytes = indexed ? 16 * 4 : 0;
    const std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(paletteBytes);
    const std::uint32_t size = offset + static_cast<std::uint32_t>(stride * h);

    QByteArray out;
    out.reserve(static_cast<qsizetype>(size));
    out.append("BM");
    PutLe32(out, size);
    PutLe32(out, 0);
    PutLe32(out, offset);
    PutLe32(out, 40);
    PutLe32(out, static_cast<std::uint32_t>(w));
    PutLe32(out, static_cast<std::uint32_t>(h));
    PutLe16(out, 1);
    PutLe16(out, static_cast<unsigned>(bits));
    PutLe32(out, 0); // no compression
    PutLe32(out, static_cast<std::uint32_t>(stride * h));
    PutLe32(out, 3780); // 96 dots per inch
    PutLe32(out, 3780);
    PutLe32(out, indexed ? 16 : 0);
    PutLe32(out, 0);
    if (indexed) {
        for (int i = 0; i < 16; ++i) {
            const QRgb c = i < image.colorCount() ? image.color(i) : qRgb(0, 0, 0);
            out.append(static_cast<char>(qBlue(c)));
            out.append(static_cast<char>(qGreen(c)));
            out.append(static_cast<char>(qRed(c)));
            out.append('\0');
        }
        for (int y = h - 1; y >= 0; --y) {
            const uchar* src = image.constScanLine(y);
            QByteArray row(stride, '\0');
            for (int x = 0; x < w; ++x) {
                const int nibble = src[x] & 0x0F;
                row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? nibble : nibble << 4));
            }
            out.append(row);
        }
    } else {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        for (int y = h - 1; y >= 0; --y) {
            const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            QByteArray row(stride, '\0');
            for (int x = 0; x < w; ++x) {
                row[3 * x] = static_cast<char>(qBlue(src[x]));
                row[3 * x + 1] = static_cast<char>(qGreen(src[x]));
                row[3 * x + 2] = static_cast<char>(qRed(src[x]));
            }
            out.append(row);
        }
    }
    return out;
}

QByteArray EncodePng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

static bool MakeFolder(const std::filesystem::path& dir, std::string* error)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec && error) *error = "cannot create " + dir.string() + ": " + ec.message();
    return !ec;
}

// An empty encoding means the encoder failed: said, never written as a file.
static bool WriteEncoded(const std::filesystem::path& file, const QByteArray& bytes, std::string* error)
{
    if (bytes.isEmpty()) {
        if (error) *error = "cannot encode " + file.string();
        return false;
    }
    return WriteFileWhole(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), error);
}

bool WriteArtwork(const std::filesystem::path& folder, std::string* error)
{
    for (const std::filesystem::path& dir : {folder, folder / "Images", folder / "Motifs"})
        if (!MakeFolder(dir, error)) return false;
    auto write = [&](std::string_view name, const QByteArray& bytes) {
        return WriteEncoded(folder / name, bytes, error);
    };
    return write("Standards.bmp", EncodeBmp(DeckSheet())) &&
           write("Motifs/Bleu.bmr", EncodeBmp(BackSheet(BackStyle::Guilloche))) &&
           write("Motifs/Rouge.bmr", EncodeBmp(BackSheet(BackStyle::Crimson))) &&
           write("Images/Coeur.png", EncodePng(SuitMarker(Suit::Coeur))) &&
           write("Images/Pique.png", EncodePng(SuitMarker(Suit::Pique))) &&
           write("Images/Carreau.png", EncodePng(SuitMarker(Suit::Carreau))) &&
           write("Images/Trefle.png", EncodePng(SuitMarker(Suit::Trefle))) &&
           write("Images/Encours.png", EncodePng(Placeholder())) &&
           write("Images/Mornelle.png", EncodePng(ProgramIcon(256))) &&
           write("Images/Mornelle-48.png", EncodePng(ProgramIcon(48))) &&
           write("Images/Drag.png", EncodePng(DragIcon())) && write("Images/Splash.png", EncodePng(Splash())) &&
           write("Images/Logo.png", EncodePng(Logo())) && write("Images/Scores.bmp", EncodeBmp(ScorePanel())) &&
           write("aquarium.bmp", EncodeBmp(AquariumTile()));
}

bool WriteIconTheme(const std::filesystem::path& folder, std::string* error)
{
    // Each size drawn at its own scale (48 and 64 drop the fine border, the
    // menu sizes have a design of their own), rather than one picture shrunk,
    // so the icon stays sharp in menus.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::filesystem::path dir = folder / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        const QImage icon = size <= 32 ? SmallProgramIcon(size) : ProgramIcon(size);
        if (!MakeFolder(dir, error) || !WriteEncoded(dir / "mornelle.png", EncodePng(icon), error)) return false;
    }
    return true;
}

} // namespace mornelle::art

namespace mornelle::art {

bool WriteSheetDigest(const std::filesystem::path& header, std::string* error)
{
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(SheetDigest(DeckSheet())));
    const std::string text = std::string("// Made by mornelle-artgen --digest: the standard deck sheet's fingerprint.\n"
                                         "#pragma once\n\n#include <cstdint>\n\n"
                                         "inline constexpr std::uint64_t StandardSheetDigest = 0x") +
                             digits + "ULL;\n";
    if (const auto old = ReadFileWhole(header); old && *old == text) return true;
    if (header.has_parent_path()) std::filesystem::create_directories(header.parent_path());
    return WriteFileWhole(header, text, error);
}

} // namespace mornelle::art
