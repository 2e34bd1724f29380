#include "pictures/CardPictures.h"

#include "base/ErrorReport.h"
#include "lang/StringTable.h"
#include "pictures/SheetLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace mornelle {

namespace {
// How far from each corner of a cell the background is looked for: well
// beyond the rounded edge of a card, and never far enough to eat into its
// face when a card's own paint has the background's colour.
constexpr int CornerBox = 12;

bool Inside(const QImage& sheet, const CellRect& cell) { return CellInside(cell, sheet.width(), sheet.height()); }

QPixmap LoadSmall(const QString& path, QSize size)
{
    QImage img = LoadPictureFile(path);
    if (img.isNull()) {
        QImage blank(size, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        return QPixmap::fromImage(blank);
    }
    if (img.size() != size) img = img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(img);
}

// Every cell the board takes from a deck sheet.
std::vector<CellRect> DeckCells()
{
    std::vector<CellRect> cells;
    for (CardId a = 1; a <= CardCount; ++a) cells.push_back(FaceCell(a));
    cells.push_back(DeckBackCell());
    cells.push_back(DeckHighlightCell());
    return cells;
}

// The least opacity with which some colour over the background gives
// `pixel`, and that colour: what remains of an edge pixel once the
// background blended into it is taken out.
QRgb WithoutBackground(QRgb pixel, QRgb background)
{
    const int p[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    const int b[3] = {qRed(background), qGreen(background), qBlue(background)};
    double alpha = 0;
    for (int c = 0; c < 3; ++c) {
        if (p[c] < b[c]) alpha = std::max(alpha, double(b[c] - p[c]) / b[c]);
        if (p[c] > b[c]) alpha = std::max(alpha, double(p[c] - b[c]) / (255 - b[c]));
    }
    if (alpha <= 0) return qRgba(0, 0, 0, 0);
    if (alpha >= 1) return pixel | 0xFF000000u;
    int f[3];
    for (int c = 0; c < 3; ++c)
        f[c] = std::clamp(static_cast<int>(std::lround((p[c] - (1 - alpha) * b[c]) / alpha)), 0, 255);
    return qRgba(f[0], f[1], f[2], static_cast<int>(std::lround(alpha * 255)));
}

// Masks one corner: the background pixels joined to the corner pixel within
// the corner box, then the pixels that border them.
void MaskCorner(QImage& cell, bool right, bool bottom, QRgb background)
{
    const int box = std::min({CornerBox, cell.width(), cell.height()});
    const auto at = [&](int i, int j) {
        return QPoint(right ? cell.width() - 1 - i : i, bottom ? cell.height() - 1 - j : j);
    };
    const auto isBackground = [&](QPoint p) { return (cell.pixel(p) & 0xFFFFFF) == (background & 0xFFFFFF); };

    std::vector<char> masked(static_cast<std::size_t>(box * box), 0);
    const auto index = [box](int i, int j) { return static_cast<std::size_t>(j * box + i); };
    std::vector<QPoint> todo;
    if (isBackground(at(0, 0))) todo.push_back({0, 0});
    while (!todo.empty()) {
        const QPoint q = todo.back();
        todo.pop_back();
        if (q.x() < 0 || q.y() < 0 || q.x() >= box || q.y() >= box || masked[index(q.x(), q.y())]) continue;
        if (!isBackground(at(q.x(), q.y()))) continue;
        masked[index(q.x(), q.y())] = 1;
        todo.insert(todo.end(), {{q.x() + 1, q.y()}, {q.x() - 1, q.y()}, {q.x(), q.y() + 1}, {q.x(), q.y() - 1}});
    }

    // The rounded edge is drawn smoothly: the pixels along it hold some of
    // the background, more the further out they lie. They are reached from
    // the masked pixels through pixels that may hold some background, and
    // keep only the rest; a pixel that cannot hold any (the white of a face)
    // stops the search.
    std::vector<QRgb> blended(masked.size(), 0);
    std::vector<char> reached = masked;
    for (int j = 0; j < box; ++j)
        for (int i = 0; i < box; ++i)
            if (masked[index(i, j)]) todo.push_back({i, j});
    while (!todo.empty()) {
        const QPoint q = todo.back();
        todo.pop_back();
        for (int dj = -1; dj <= 1; ++dj)
            for (int di = -1; di <= 1; ++di) {
                const int i = q.x() + di, j = q.y() + dj;
                if (i < 0 || j < 0 || i >= box || j >= box || reached[index(i, j)]) continue;
                const QRgb rest = WithoutBackground(cell.pixel(at(i, j)), background);
                if (qAlpha(rest) == 255) continue;
                reached[index(i, j)] = 1;
                blended[index(i, j)] = rest;
                todo.push_back({i, j});
            }
    }
    for (int j = 0; j < box; ++j)
        for (int i = 0; i < box; ++i)
            if (reached[index(i, j)])
                cell.setPixel(at(i, j), masked[index(i, j)] ? qRgba(0, 0, 0, 0) : blended[index(i, j)]);
}

QPixmap CutMaskedCell(const QImage& sheet, const CellRect& cell, std::optional<QRgb> background)
{
    return QPixmap::fromImage(MaskCorners(sheet.copy(cell.x, cell.y, cell.w, cell.h), background));
}
} // namespace

std::optional<QPixmap> CutCell(const QImage& sheet, const CellRect& cell)
{
    if (!CellInside(cell, sheet.width(), sheet.height())) return std::nullopt;
    return QPixmap::fromImage(sheet.copy(cell.x, cell.y, cell.w, cell.h));
}

std::optional<QRgb> SharedCornerColour(const QImage& sheet, const std::vector<CellRect>& cells)
{
    std::optional<QRgb> shared;
    for (const CellRect& c : cells) {
        if (!CellInside(c, sheet.width(), sheet.height())) return std::nullopt;
        const QPoint corners[4] = {
            {c.x, c.y}, {c.x + c.w - 1, c.y}, {c.x, c.y + c.h - 1}, {c.x + c.w - 1, c.y + c.h - 1}};
        for (const QPoint& p : corners) {
            const QRgb colour = sheet.pixel(p) | 0xFF000000u;
            if (qAlpha(sheet.pixel(p)) != 255) return std::nullopt; // already see-through
            if (shared && *shared != colour) return std::nullopt;
            shared = colour;
        }
    }
    return shared;
}

QImage MaskCorners(const QImage& cell, std::optional<QRgb> background)
{
    if (!background) return cell;
    QImage out = cell.convertToFormat(QImage::Format_ARGB32);
    for (bool bottom : {false, true})
        for (bool right : {false, true}) MaskCorner(out, right, bottom, *background);
    return out;
}

bool CardPictures::CutCardSheet(const QImage& sheet)
{
    if (!Inside(sheet, FaceCell(CardCount)) || !Inside(sheet, DeckBackCell()) || !Inside(sheet, DeckHighlightCell()))
        return false;
    const std::optional<QRgb> background = SharedCornerColour(sheet, DeckCells());
    for (CardId a = 1; a <= CardCount; ++a) Carte_[a] = CutMaskedCell(sheet, FaceCell(a), background);
    tampon_ = CutMaskedCell(sheet, DeckHighlightCell(), background);
    Recto_ = CutMaskedCell(sheet, DeckBackCell(), background);
    haveFaces_ = true;
    return true;
}

bool CardPictures::LoadCardSheet(const QString& deckPath, const QString& programFolder, int languageBase,
                                 PictureError* error, QString* replaced)
{
    const QString standard = programFolder + QStringLiteral("/Standards.bmp");
    // A named sheet that is there but cannot be used must not end the load:
    // the standard sheet takes its place and the player is told.
    QString refused;
    if (!deckPath.isEmpty() && QFileInfo::exists(deckPath)) {
        const SheetFile named = LoadSheetFile(deckPath, PictureKind::DeckSheet);
        if (named.verdict == PictureVerdict::Usable && CutCardSheet(named.image)) return true;
        refused = deckPath;
    }

    // The words are the player's language, followed by the file concerned.
    const auto fail = [&](int number, TextId words, const QString& subject) {
        if (error) *error = {number, QString::fromUtf8(LookUpText(languageBase, words)) + subject};
        return false;
    };
    const QFileInfo info(standard);
    if (!info.dir().exists()) return fail(ErrPathNotFound, TextId::PathNotFound, info.path());
    if (!info.exists()) return fail(ErrFileNotFound, TextId::FileNotFound, standard);
    const SheetFile sheet = LoadSheetFile(standard, PictureKind::DeckSheet);
    if (sheet.verdict == PictureVerdict::TooSmall) {
        const QImage small = LoadPictureFile(standard);
        return fail(ErrInvalidPicture, TextId::SheetTooSmall,
                    QStringLiteral("%1 (%2 x %3)").arg(standard).arg(small.width()).arg(small.height()));
    }
    if (sheet.verdict != PictureVerdict::Usable || !CutCardSheet(sheet.image))
        return fail(ErrInvalidPicture, TextId::InvalidPicture, standard);
    if (replaced) *replaced = refused;
    return true;
}

bool CardPictures::ApplyBackPattern(const QString& backPatternPath)
{
    if (backPatternPath.isEmpty() || !QFileInfo::exists(backPatternPath)) return false;
    const SheetFile sheet = LoadSheetFile(backPatternPath, PictureKind::BackPattern);
    if (sheet.verdict != PictureVerdict::Usable) return false;
    const std::optional<QRgb> background = SharedCornerColour(sheet.image, {PatternBackCell(), PatternHighlightCell()});
    tampon_ = CutMaskedCell(sheet.image, PatternHighlightCell(), background);
    Recto_ = CutMaskedCell(sheet.image, PatternBackCell(), background);
    return true;
}

void CardPictures::LoadWindowPictures(const QString& programFolder)
{
    const QString images = programFolder + QStringLiteral("/Images/");
    placeholder_ = LoadSmall(images + QStringLiteral("Encours.png"), QSize(82, 122));
    drag_ = LoadSmall(images + QStringLiteral("Drag.png"), QSize(32, 32));
    const char* names[4] = {"Coeur", "Pique", "Carreau", "Trefle"};
    for (int i = 0; i < 4; ++i)
        suits_[i] = LoadSmall(images + QString::fromLatin1(names[i]) + QStringLiteral(".png"), QSize(21, 20));
}

const QPixmap& CardPictures::pixmapFor(const Picture& picture) const
{
    switch (picture.kind) {
    case Picture::Back: return Recto_;
    case Picture::Highlight: return tampon_;
    case Picture::Placeholder: return placeholder_;
    case Picture::Face: return IsCard(picture.card) ? Carte_[picture.card] : none_;
    case Picture::None: break;
    }
    return none_;
}

const QPixmap& CardPictures::suitSymbol(Suit suit) const
{
    return suit == Suit::Rien ? none_ : suits_[static_cast<int>(suit)];
}

} // namespace mornelle
