#include "pictures/CardPictures.h"

#include "lang/StringTable.h"
#include "pictures/SheetLayout.h"
#include "base/ErrorReport.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace mornelle {

namespace {
constexpr int MaxPictureSide = 20000;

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
} // namespace

std::optional<QPixmap> CutCell(const QImage& sheet, const CellRect& cell)
{
    if (!CellInside(cell, sheet.width(), sheet.height())) return std::nullopt;
    return QPixmap::fromImage(sheet.copy(cell.x, cell.y, cell.w, cell.h));
}

QImage LoadPictureFile(const QString& path)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > MaxPictureSide || size.height() > MaxPictureSide)) return {};
    return reader.read();
}

bool CardPictures::CutCardSheet(const QImage& sheet)
{
    if (!Inside(sheet, FaceCell(CardCount)) || !Inside(sheet, DeckBackCell()) ||
        !Inside(sheet, DeckHighlightCell()))
        return false;
    for (CardId a = 1; a <= CardCount; ++a) Carte_[a] = *CutCell(sheet, FaceCell(a));
    tampon_ = *CutCell(sheet, DeckHighlightCell());
    Recto_ = *CutCell(sheet, DeckBackCell());
    haveFaces_ = true;
    return true;
}

bool CardPictures::LoadCardSheet(const QString& deckPath, const QString& programFolder, int languageBase,
                                 PictureError* error)
{
    QString path = deckPath;
    if (path.isEmpty() || !QFileInfo(path).isFile()) path = programFolder + QStringLiteral("/Standards.bmp");

    // The words are the player's language, followed by the file concerned.
    const auto fail = [&](int number, TextId words, const QString& subject) {
        if (error) *error = {number, QString::fromUtf8(LookUpText(languageBase, words)) + subject};
        return false;
    };
    const QFileInfo info(path);
    if (!info.dir().exists()) return fail(ErrPathNotFound, TextId::PathNotFound, info.path());
    if (!info.isFile()) return fail(ErrFileNotFound, TextId::FileNotFound, path);
    const QImage sheet = LoadPictureFile(path);
    if (sheet.isNull()) return fail(ErrInvalidPicture, TextId::InvalidPicture, path);
    if (!CutCardSheet(sheet))
        return fail(ErrInvalidPicture, TextId::SheetTooSmall,
                    QStringLiteral("%1 (%2 x %3)").arg(path).arg(sheet.width()).arg(sheet.height()));
    return true;
}

bool CardPictures::ApplyBackPattern(const QString& backPatternPath)
{
    if (backPatternPath.isEmpty() || !QFileInfo(backPatternPath).isFile()) return false;
    const QImage sheet = LoadPictureFile(backPatternPath);
    if (sheet.isNull() || !Inside(sheet, PatternBackCell()) || !Inside(sheet, PatternHighlightCell())) return false;
    tampon_ = *CutCell(sheet, PatternHighlightCell());
    Recto_ = *CutCell(sheet, PatternBackCell());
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
