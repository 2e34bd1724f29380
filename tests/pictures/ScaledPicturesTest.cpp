// The pictures at the sizes a larger window or a high-density screen needs:
// the standard deck painted again at the exact size, a player's own sheet
// scaled.
#include "art/CardPainter.h"
#include "art/SheetLayout.h"
#include "art/WindowPictures.h"
#include "pictures/CardPictures.h"
#include "support/TestFolder.h"

#include <QPainter>
#include <filesystem>
#include <gtest/gtest.h>

namespace mornelle::testing {
namespace {

namespace fs = std::filesystem;

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }
fs::path GameDir() { return std::getenv("MORNELLE_GAME_DIR"); }

// A picture as the board shows it: over the board's green.
QImage OnGreen(const QPixmap& picture)
{
    QImage board(picture.toImage().size(), QImage::Format_RGB32);
    board.fill(art::BoardGreen());
    QPainter p(&board);
    p.drawImage(0, 0, picture.toImage());
    return board;
}

// The share of pixels that differ by more than `tolerance` in some channel.
double DifferingShare(const QImage& a, const QImage& b, int tolerance)
{
    EXPECT_EQ(a.size(), b.size());
    if (a.size() != b.size()) return 1.0;
    long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                ++differing;
        }
    return double(differing) / (a.width() * a.height());
}

// A picture enlarged smoothly, over the board's green.
QImage Enlarged(const QImage& picture, QSize size)
{
    return OnGreen(QPixmap::fromImage(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

// The deck sheet rendered at `scale` times its size, as a sheet printed
// larger would be: each cell painted into its place, on green.
QImage SheetAt(double scale)
{
    QImage sheet(static_cast<int>(CardSheetWidth * scale), static_cast<int>(CardSheetHeight * scale),
                 QImage::Format_RGB32);
    sheet.fill(art::BoardGreen());
    QPainter p(&sheet);
    for (CardId a = 1; a <= CardCount; ++a) {
        const CellRect c = FaceCell(a);
        art::PaintFace(p, QRectF(c.x * scale, c.y * scale, c.w * scale, c.h * scale), a);
    }
    return sheet;
}

CardPictures StandardPictures()
{
    CardPictures pictures;
    PictureError error;
    EXPECT_TRUE(pictures.LoadCardSheet(QString(), Q(GameDir()), 100, &error)) << error.description.toStdString();
    pictures.LoadWindowPictures(Q(GameDir()));
    return pictures;
}

// What cutting a cell from a sheet gives: the cell with its corners made
// see-through, in the format the board draws from.
QImage CutFrom(const QImage& sheet, const CellRect& c)
{
    const auto background = SharedCornerColour(sheet, {c});
    return MaskCorners(sheet.copy(c.x, c.y, c.w, c.h), background).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// At its own size the standard deck's faces are made when first shown, not
// cut at the load: each must be, to the pixel, the face the sheet holds. A
// player's sheet (here the standard one with one pixel changed) is cut.
TEST(ScaledPictures, FacesAtTheirOwnSizeAreTheSheetsCells)
{
    const QImage sheet(Q(GameDir() / "Standards.bmp"));
    ASSERT_FALSE(sheet.isNull());
    CardPictures standard = StandardPictures();
    ASSERT_TRUE(standard.isStandardDeck());

    QImage changed = sheet.convertToFormat(QImage::Format_RGB32);
    changed.setPixel(FaceCell(1).x + 40, FaceCell(1).y + 60, qRgb(1, 2, 3));
    CardPictures players;
    ASSERT_TRUE(players.CutCardSheet(changed));
    ASSERT_FALSE(players.isStandardDeck());

    for (CardId a = 1; a <= CardCount; ++a) {
        SCOPED_TRACE(a);
        EXPECT_EQ(standard.pixmapFor(Picture::face(a)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  CutFrom(sheet, FaceCell(a)));
        EXPECT_EQ(players.pixmapFor(Picture::face(a)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  CutFrom(changed, FaceCell(a)));
    }
}

// At twice the size a face of the standard deck is the painter's own drawing
// at that size: the same as the face cut from a sheet rendered twice as large,
// and unlike the sheet's face enlarged, which is blurred.
TEST(ScaledPictures, StandardFacesArePaintedAtTheExactSize)
{
    CardPictures pictures = StandardPictures();
    ASSERT_TRUE(pictures.isStandardDeck());
    const QImage large = SheetAt(2.0);
    for (CardId a : {1, 5, 10, 11, 12, 13, 24, 37, 50, 52}) {
        SCOPED_TRACE(::testing::Message() << "card " << a);
        pictures.setDrawScale(1.0, 1.0);
        const QImage own = pictures.pixmapFor(Picture::face(a)).toImage();
        ASSERT_EQ(own.size(), QSize(83, 123));
        pictures.setDrawScale(2.0, 1.0);
        const QPixmap& face = pictures.pixmapFor(Picture::face(a));
        ASSERT_EQ(face.size(), QSize(166, 246));
        const CellRect c = FaceCell(a);
        const QImage cut = large.copy(c.x * 2, c.y * 2, c.w * 2, c.h * 2);
        EXPECT_LE(DifferingShare(OnGreen(face), cut, 2), 0.001);
        const QImage enlarged = own.scaled(166, 246, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_GE(DifferingShare(OnGreen(QPixmap::fromImage(enlarged)), cut, 2), 0.05);
    }
}

// A sheet of the player's own, chosen in the preferences or put in place of
// the standard one, is their picture at every size: scaled smoothly.
TEST(ScaledPictures, ThePlayersOwnSheetIsScaledSmoothly)
{
    QImage sheet(Q(GameDir() / "Standards.bmp"));
    ASSERT_FALSE(sheet.isNull());
    sheet = sheet.convertToFormat(QImage::Format_RGB32);
    const CellRect ace = FaceCell(13);
    {
        QPainter p(&sheet);
        p.fillRect(ace.x + 4, ace.y + 4, ace.w / 2 - 4, ace.h - 8, QColor(0, 0, 255));
        p.fillRect(ace.x + ace.w / 2, ace.y + 4, ace.w / 2 - 4, ace.h - 8, QColor(255, 255, 0));
    }
    const fs::path folder = FreshTestFolder();
    const fs::path chosen = folder / "Mine.bmp";
    ASSERT_TRUE(sheet.save(Q(chosen), "BMP"));
    const fs::path replacing = folder / "program";
    fs::create_directories(replacing);
    ASSERT_TRUE(sheet.save(Q(replacing / "Standards.bmp"), "BMP"));

    struct Case {
        const char* what;
        QString deckPath;
        fs::path programFolder;
    };
    const Case cases[] = {
        {"a sheet chosen in the preferences", Q(chosen), GameDir()},
        {"the standard sheet replaced", QString(), replacing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CardPictures pictures;
        PictureError error;
        ASSERT_TRUE(pictures.LoadCardSheet(c.deckPath, Q(c.programFolder), 100, &error));
        EXPECT_FALSE(pictures.isStandardDeck());
        const QImage own = pictures.pixmapFor(Picture::face(13)).toImage();
        const QImage ownTwo = pictures.pixmapFor(Picture::face(2)).toImage();
        pictures.setDrawScale(2.0, 1.0);
        const QImage face = pictures.pixmapFor(Picture::face(13)).toImage();
        ASSERT_EQ(face.size(), QSize(166, 246));
        EXPECT_EQ(face.pixelColor(40, 123), QColor(0, 0, 255));
        EXPECT_EQ(face.pixelColor(125, 123), QColor(255, 255, 0));
        EXPECT_LE(DifferingShare(OnGreen(QPixmap::fromImage(face)), Enlarged(own, {166, 246}), 2), 0.001);
        // Its other cards too: the sheet is theirs as a whole.
        EXPECT_LE(DifferingShare(OnGreen(pictures.pixmapFor(Picture::face(2))), Enlarged(ownTwo, {166, 246}), 2),
                  0.001);
    }
}

// A back pattern is a picture the player chose: scaled, even over the
// standard deck, whose faces are still painted.
TEST(ScaledPictures, AChosenBackPatternIsScaled)
{
    CardPictures pictures = StandardPictures();
    ASSERT_TRUE(pictures.ApplyBackPattern(Q(GameDir() / "Motifs" / "Rouge.bmr")));
    const QImage back = pictures.pixmapFor(Picture::back()).toImage();
    pictures.setDrawScale(1.5, 1.0);
    EXPECT_LE(DifferingShare(OnGreen(pictures.pixmapFor(Picture::back())), Enlarged(back, {125, 185}), 2), 0.001);
    EXPECT_TRUE(pictures.isStandardDeck());
}

// On a screen of two device pixels to a pixel every picture has twice the
// pixels and keeps its size on the board.
TEST(ScaledPictures, HighDensityScreensGetTheirOwnPixels)
{
    CardPictures pictures = StandardPictures();
    pictures.setDrawScale(1.0, 2.0);
    struct Case {
        const char* what;
        const QPixmap& picture;
        QSize size;
    };
    const Case cases[] = {
        {"face", pictures.pixmapFor(Picture::face(7)), {83, 123}},
        {"back", pictures.pixmapFor(Picture::back()), {83, 123}},
        {"highlight", pictures.pixmapFor(Picture::highlight()), {83, 123}},
        {"placeholder", pictures.pixmapFor(Picture::placeholder()), art::PlaceholderSize},
        {"marker", pictures.suitSymbol(Suit::Trefle), art::MarkerSize},
        {"drag icon", pictures.dragIcon(), art::DragIconSize},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.picture.size(), c.size * 2) << c.what;
        EXPECT_EQ(c.picture.devicePixelRatio(), 2.0) << c.what;
        EXPECT_EQ(c.picture.deviceIndependentSize(), QSizeF(c.size)) << c.what;
    }
    // The window's own small pictures are painted again, not enlarged.
    EXPECT_EQ(pictures.suitSymbol(Suit::Trefle).toImage(), art::SuitMarker(Suit::Trefle, 2.0));
}

// A size met again is drawn from what was made for it.
TEST(ScaledPictures, PicturesOfARecentSizeAreKept)
{
    CardPictures pictures = StandardPictures();
    pictures.setDrawScale(2.0, 1.0);
    const qint64 first = pictures.pixmapFor(Picture::face(3)).cacheKey();
    pictures.setDrawScale(1.5, 1.0);
    EXPECT_NE(pictures.pixmapFor(Picture::face(3)).cacheKey(), first);
    pictures.setDrawScale(2.0, 1.0);
    EXPECT_EQ(pictures.pixmapFor(Picture::face(3)).cacheKey(), first);
}

} // namespace
} // namespace mornelle::testing
