#include "pictures/CardPictures.h"

#include "art/CardPainter.h"
#include "art/SheetLayout.h"
#include "art/WindowPictures.h"
#include "base/ErrorReport.h"
#include "lang/StringTable.h"

#include "StandardSheetDigest.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <future>

namespace mornelle {

namespace {
// How far from each corner of a cell the background is looked for: well
// beyond the rounded edge of a card, and never far enough to eat into its
// face when a card's own paint has the background's colour.
constexpr int CornerBox = 12;

bool Inside(const QImage& sheet, const CellRect& cell) { return CellInside(cell, sheet.width(), sheet.height()); }

QImage LoadSmall(const QString& path, QSize size)
{
    QImage img = LoadPictureFile(path);
    if (img.isNull()) {
        QImage blank(size, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        return blank;
    }
    if (img.size() != size) img = img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return img;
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
    // The cell is ARGB32 (see MaskCorners): its pixels are read and written
    // in place rather than through QImage::pixel, which asks the format each time.
    const auto at = [&](int i, int j) -> QRgb& {
        auto* line = reinterpret_cast<QRgb*>(cell.scanLine(bottom ? cell.height() - 1 - j : j));
        return line[right ? cell.width() - 1 - i : i];
    };
    const auto isBackground = [&](QRgb pixel) { return (pixel & 0xFFFFFF) == (background & 0xFFFFFF); };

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
                const QRgb rest = WithoutBackground(at(i, j), background);
                if (qAlpha(rest) == 255) continue;
                reached[index(i, j)] = 1;
                blended[index(i, j)] = rest;
                todo.push_back({i, j});
            }
    }
    for (int j = 0; j < box; ++j)
        for (int i = 0; i < box; ++i)
            if (reached[index(i, j)]) at(i, j) = masked[index(i, j)] ? qRgba(0, 0, 0, 0) : blended[index(i, j)];
}

// A cell with its corners masked, in the format the screen draws from: its
// pixmap then shares the picture instead of holding a converted copy.
QImage CutMaskedCell(const QImage& sheet, const CellRect& cell, std::optional<QRgb> background)
{
    QImage masked = MaskCorners(sheet.copy(cell.x, cell.y, cell.w, cell.h), background);
    if (!masked.hasAlphaChannel()) return masked;
    return std::move(masked).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

using Paint = std::function<void(QPainter&, const QRectF&)>;

// How many sizes of pictures are kept: a window maximized and restored is
// drawn once at each size.
constexpr std::size_t KeptSizes = 2;

// Whether two pictures are the same drawing: same size, and no channel of any
// pixel apart by more than `tolerance` (a picture file stores its colours
// unpremultiplied, which moves half-transparent pixels by a step or so).
bool SameDrawing(const QImage& a, const QImage& b, int tolerance)
{
    if (a.size() != b.size() || a.isNull()) return false;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    for (int j = 0; j < x.height(); ++j) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(j));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(j));
        for (int i = 0; i < x.width(); ++i) {
            if (p[i] == q[i]) continue;
            if (std::abs(qAlpha(p[i]) - qAlpha(q[i])) > tolerance) return false;
            if (qAlpha(p[i]) == 0) continue; // nothing shows of a fully clear pixel's colour
            if (std::abs(qRed(p[i]) - qRed(q[i])) > tolerance || std::abs(qGreen(p[i]) - qGreen(q[i])) > tolerance ||
                std::abs(qBlue(p[i]) - qBlue(q[i])) > tolerance)
                return false;
        }
    }
    return true;
}

// A sheet is the standard one when it is the sheet the build drew, whatever
// file it came from; a sheet that differs in a single pixel is the player's.
bool IsStandardSheet(const QImage& sheet)
{
    const QSize size(CardSheetWidth, CardSheetHeight);
    return sheet.size() == size && art::SheetDigest(sheet) == StandardSheetDigest;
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

QImage MaskCorners(QImage cell, std::optional<QRgb> background)
{
    if (!background) return cell;
    QImage out = std::move(cell).convertToFormat(QImage::Format_ARGB32);
    for (bool bottom : {false, true})
        for (bool right : {false, true}) MaskCorner(out, right, bottom, *background);
    return out;
}

bool CardPictures::CutCardSheet(const QImage& sheet)
{
    if (!Inside(sheet, FaceCell(CardCount)) || !Inside(sheet, DeckBackCell()) || !Inside(sheet, DeckHighlightCell()))
        return false;
    const std::optional<QRgb> background = SharedCornerColour(sheet, DeckCells());
    // Told now, so that the sheet need not be kept: only the answer is used
    // later, and holding the sheet would double the deck's memory.
    standardDeck_ = IsStandardSheet(sheet);
    // The standard deck's faces are the build's own drawing: each one is
    // drawn again the first time it is shown at this size (a board larger
    // than its own size paints every picture anew, and the first screen shows
    // only backs), rather than 52 of them cut and kept from every start.
    for (CardId a = 1; a <= CardCount; ++a) {
        faceCells_[a] = standardDeck_ ? QImage() : CutMaskedCell(sheet, FaceCell(a), background);
        Carte_[a] = standardDeck_ ? QPixmap() : QPixmap::fromImage(faceCells_[a]);
    }
    highlightCell_ = CutMaskedCell(sheet, DeckHighlightCell(), background);
    backCell_ = CutMaskedCell(sheet, DeckBackCell(), background);
    tampon_ = QPixmap::fromImage(highlightCell_);
    Recto_ = QPixmap::fromImage(backCell_);
    haveFaces_ = true;
    patternApplied_ = false;
    drawn_.clear();
    return true;
}

// A face of the standard deck at its own size: its cell as the build drew it
// on the sheet (the face on the board's green), masked as a cut cell is, so
// that it is the very picture cutting it from the sheet gives.
const QPixmap& CardPictures::ownFace(CardId card) const
{
    QPixmap& face = Carte_[static_cast<std::size_t>(card)];
    if (face.isNull() && standardDeck_) {
        QImage cell(CellWidth, CellHeight, QImage::Format_RGB32);
        cell.fill(art::BoardGreen());
        QPainter p(&cell);
        p.drawImage(0, 0, art::CardFace(card));
        p.end();
        faceCells_[static_cast<std::size_t>(card)] = CutMaskedCell(cell, CellRect{}, art::BoardGreen().rgb());
        face = QPixmap::fromImage(faceCells_[static_cast<std::size_t>(card)]);
    }
    return face;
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
    highlightCell_ = CutMaskedCell(sheet.image, PatternHighlightCell(), background);
    backCell_ = CutMaskedCell(sheet.image, PatternBackCell(), background);
    tampon_ = QPixmap::fromImage(highlightCell_);
    Recto_ = QPixmap::fromImage(backCell_);
    patternApplied_ = true;
    drawn_.clear();
    return true;
}

void CardPictures::LoadWindowPictures(const QString& programFolder)
{
    const QString images = programFolder + QStringLiteral("/Images/");
    placeholderImage_ = LoadSmall(images + QStringLiteral("Encours.png"), art::PlaceholderSize);
    dragImage_ = LoadSmall(images + QStringLiteral("Drag.png"), art::DragIconSize);
    placeholder_ = QPixmap::fromImage(placeholderImage_);
    drag_ = QPixmap::fromImage(dragImage_);
    // A picture the player put in place of the program's own is kept at
    // every size, scaled; the program's own is painted again at each size.
    windowPicturesKnown_ = false;
    const char* names[4] = {"Coeur", "Pique", "Carreau", "Trefle"};
    for (int i = 0; i < 4; ++i) {
        suitImages_[i] = LoadSmall(images + QString::fromLatin1(names[i]) + QStringLiteral(".png"), art::MarkerSize);
        suits_[i] = QPixmap::fromImage(suitImages_[i]);
    }
    drawn_.clear();
}

// Which of the window's small pictures are the program's own drawings: asked
// the first time they are needed at another size, not at every start.
void CardPictures::knowWindowPictures() const
{
    if (windowPicturesKnown_) return;
    standardPlaceholder_ = SameDrawing(placeholderImage_, art::Placeholder(), 2);
    standardDrag_ = SameDrawing(dragImage_, art::DragIcon(), 2);
    for (std::size_t i = 0; i < 4; ++i)
        standardSuits_[i] = SameDrawing(suitImages_[i], art::SuitMarker(AllSuits[i]), 2);
    windowPicturesKnown_ = true;
}

bool CardPictures::isStandardDeck() const { return haveFaces_ && standardDeck_; }

void CardPictures::setDrawScale(double scale, qreal devicePixelRatio)
{
    scale_ = scale > 0 ? scale : 1.0;
    dpr_ = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
}

bool CardPictures::hasDrawn(double scale, qreal devicePixelRatio) const
{
    if (scale == 1.0 && devicePixelRatio == 1.0) return true;
    return std::any_of(drawn_.begin(), drawn_.end(),
                       [&](const Drawn& d) { return d.scale == scale && d.dpr == devicePixelRatio; });
}

CardPictures::Drawn& CardPictures::drawnNow() const
{
    for (std::size_t i = 0; i < drawn_.size(); ++i)
        if (drawn_[i].scale == scale_ && drawn_[i].dpr == dpr_) {
            if (i != 0)
                std::rotate(drawn_.begin(), drawn_.begin() + static_cast<std::ptrdiff_t>(i),
                            drawn_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return drawn_.front();
        }
    if (drawn_.size() >= KeptSizes) drawn_.pop_back();
    Drawn fresh;
    fresh.scale = scale_;
    fresh.dpr = dpr_;
    drawn_.insert(drawn_.begin(), std::move(fresh));
    return drawn_.front();
}

// A picture of `units` at the drawing size: painted when `paint` is given,
// otherwise the picture as read, scaled smoothly. Either way at the exact
// device size, so nothing is scaled again when it is drawn.
// A picture of `units` at the drawing size: painted when `paint` is given,
// otherwise the picture as read, scaled smoothly. Either way at the exact
// device size, so nothing is scaled again when it is drawn.
QImage CardPictures::made(const QImage& own, QSize units,
                          const std::function<void(QPainter&, const QRectF&)>& paint) const
{
    const double device = scale_ * dpr_;
    const QSize size(std::max(1, static_cast<int>(std::lround(units.width() * device))),
                     std::max(1, static_cast<int>(std::lround(units.height() * device))));
    if (paint) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        paint(p, QRectF(0, 0, size.width(), size.height()));
        return image;
    }
    if (own.isNull()) return {};
    return own.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void CardPictures::prepare() const
{
    std::vector<Picture> all{Picture::back(), Picture::highlight(), Picture::placeholder()};
    for (CardId a = 1; a <= CardCount; ++a) all.push_back(Picture::face(a));
    prepare(all);
    for (Suit s : AllSuits) suitSymbol(s);
    dragIcon();
}

// Where the picture of the current size is kept; null for no picture.
QPixmap* CardPictures::keptFor(const Picture& picture) const
{
    Drawn& d = drawnNow();
    switch (picture.kind) {
    case Picture::Back: return &d.back;
    case Picture::Highlight: return &d.highlight;
    case Picture::Placeholder: return &d.placeholder;
    case Picture::Face: return IsCard(picture.card) ? &d.faces[static_cast<std::size_t>(picture.card)] : nullptr;
    case Picture::None: break;
    }
    return nullptr;
}

// Reads only what the loads left, so several can be made at once.
QImage CardPictures::imageFor(const Picture& picture, bool standardDeck) const
{
    const QSize card(CellWidth, CellHeight);
    // The sheet's own back goes with its faces; a pattern is the player's picture.
    const bool paintBack = !patternApplied_ && standardDeck;
    switch (picture.kind) {
    case Picture::Back:
        return made(backCell_, card,
                    paintBack ? Paint([](QPainter& p, const QRectF& r) { art::PaintBack(p, r); }) : Paint());
    case Picture::Highlight:
        return made(highlightCell_, card,
                    paintBack ? Paint([](QPainter& p, const QRectF& r) { art::PaintHighlight(p, r); }) : Paint());
    case Picture::Placeholder:
        return made(placeholderImage_, art::PlaceholderSize,
                    standardPlaceholder_ ? Paint([](QPainter& p, const QRectF& r) { art::PaintPlaceholder(p, r); })
                                         : Paint());
    case Picture::Face: {
        const CardId c = picture.card;
        return made(faceCells_[static_cast<std::size_t>(c)], card,
                    standardDeck ? Paint([c](QPainter& p, const QRectF& r) { art::PaintFace(p, r, c); }) : Paint());
    }
    case Picture::None: break;
    }
    return {};
}

QPixmap CardPictures::pixmapOf(const QImage& image) const
{
    if (image.isNull()) return {};
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(dpr_);
    return pixmap;
}

void CardPictures::prepare(std::span<const Picture> pictures) const
{
    if (atOwnSize() || !haveFaces_) return;
    const bool standardDeck = isStandardDeck();
    knowWindowPictures(); // before the other thread reads what it found
    std::vector<Picture> missing;
    for (const Picture& picture : pictures)
        if (QPixmap* kept = keptFor(picture);
            kept && kept->isNull() && std::find(missing.begin(), missing.end(), picture) == missing.end())
            missing.push_back(picture);
    if (missing.empty()) return;
    // Painting is independent from picture to picture: another thread paints
    // every other one meanwhile. Pixmaps are made here, on the window's thread.
    std::vector<QImage> images(missing.size());
    const auto paint = [&](std::size_t first) {
        for (std::size_t i = first; i < missing.size(); i += 2) images[i] = imageFor(missing[i], standardDeck);
    };
    auto other = missing.size() > 1 ? std::async(std::launch::async, paint, 1) : std::future<void>();
    paint(0);
    if (other.valid()) other.get();
    for (std::size_t i = 0; i < missing.size(); ++i) *keptFor(missing[i]) = pixmapOf(images[i]);
}

const QPixmap& CardPictures::pixmapFor(const Picture& picture) const
{
    if (!atOwnSize() && haveFaces_) {
        QPixmap* kept = keptFor(picture);
        if (!kept) return none_;
        if (kept->isNull()) {
            knowWindowPictures();
            *kept = pixmapOf(imageFor(picture, isStandardDeck()));
        }
        return *kept;
    }
    switch (picture.kind) {
    case Picture::Back: return Recto_;
    case Picture::Highlight: return tampon_;
    case Picture::Placeholder: return placeholder_;
    case Picture::Face: return IsCard(picture.card) ? ownFace(picture.card) : none_;
    case Picture::None: break;
    }
    return none_;
}

const QPixmap& CardPictures::suitSymbol(Suit suit) const
{
    if (suit == Suit::Rien) return none_;
    const auto i = static_cast<std::size_t>(suit);
    if (atOwnSize()) return suits_[i];
    knowWindowPictures();
    QPixmap& symbol = drawnNow().suits[i];
    if (symbol.isNull()) {
        const auto paint = [suit](QPainter& p, const QRectF& r) { art::PaintSuitMarker(p, r, suit); };
        symbol = pixmapOf(made(suitImages_[i], art::MarkerSize, standardSuits_[i] ? Paint(paint) : Paint()));
    }
    return symbol;
}

const QPixmap& CardPictures::dragIcon() const
{
    if (atOwnSize()) return drag_;
    knowWindowPictures();
    QPixmap& icon = drawnNow().drag;
    if (icon.isNull()) {
        const auto paint = [](QPainter& p, const QRectF& r) { art::PaintDragIcon(p, r); };
        icon = pixmapOf(made(dragImage_, art::DragIconSize, standardDrag_ ? Paint(paint) : Paint()));
    }
    return icon;
}

} // namespace mornelle
