// The standard deck as a player meets it: the sheet that lies beside the
// program, read and cut the way the game cuts it, and the painter that
// draws it at the sheet's size and larger. Measured on pixels, not on the
// drawing code: a figure that looks the same in two suits, an index symbol
// that blurs into its neighbour's, or a stroke outside its cell shows here.
#include "art/CardPainter.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace {

using namespace mornelle;
using namespace mornelle::art;

constexpr int Jack = 10, Queen = 11, King = 12, Two = 1;

CardId Card(Suit s, int offset) { return BaseOfSuit(s) + offset; }

const QImage& Sheet()
{
    static const QImage sheet = [] {
        const QString folder = qEnvironmentVariable("MORNELLE_GAME_DIR");
        return QImage(folder + QStringLiteral("/Standards.bmp")).convertToFormat(QImage::Format_RGB32);
    }();
    return sheet;
}

QImage Cell(const CellRect& cell) { return Sheet().copy(cell.x, cell.y, cell.w, cell.h); }

QImage SheetCell(CardId card) { return Cell(FaceCell(card)); }

// Two pixels differ when a channel moves by more than an antialiased edge
// shifted by a fraction of a pixel would move it.
constexpr int Tolerance = 48;

bool Differ(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) > Tolerance || std::abs(qGreen(a) - qGreen(b)) > Tolerance ||
           std::abs(qBlue(a) - qBlue(b)) > Tolerance;
}

// The middle of the card between the corner indices, where a court card's
// figure is drawn.
const QRect Body(20, 13, 43, 97);

double BodyDifference(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = Body.top(); y <= Body.bottom(); ++y)
        for (int x = Body.left(); x <= Body.right(); ++x) differing += Differ(a.pixel(x, y), b.pixel(x, y));
    return static_cast<double>(differing) / (Body.width() * Body.height());
}

TEST(DeckSheet, IsThePaintersDrawingInTheSheetsLayout)
{
    ASSERT_FALSE(Sheet().isNull()) << "no Standards.bmp in MORNELLE_GAME_DIR";
    ASSERT_EQ(Sheet().size(), QSize(CardSheetWidth, CardSheetHeight));
    for (CardId card = 1; card <= CardCount; ++card)
        EXPECT_EQ(SheetCell(card), CardFace(card).convertToFormat(QImage::Format_RGB32)) << "card " << card;
    EXPECT_EQ(Cell(DeckBackCell()), CardBack(BackStyle::Lattice).convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(Cell(DeckHighlightCell()), HighlightPicture(BackStyle::Lattice).convertToFormat(QImage::Format_RGB32));
}

// Court figures of the same colour must differ in a clear share of their
// body, not only in their corner index: when every suit wore the same
// figure, spade and club (or heart and diamond) differed in 2 to 4% of it.
struct CourtPair {
    Suit a, b;
    int rank;
};

class CourtFigures : public ::testing::TestWithParam<CourtPair> {};

constexpr double ClearShare = 0.25;

TEST_P(CourtFigures, DifferClearlyBetweenSuitsOfOneColour)
{
    ASSERT_FALSE(Sheet().isNull());
    const CourtPair c = GetParam();
    const double share = BodyDifference(SheetCell(Card(c.a, c.rank)), SheetCell(Card(c.b, c.rank)));
    std::cout << "[ measure  ] body difference, rank " << c.rank << " " << SuitTag(c.a) << "/" << SuitTag(c.b) << ": "
              << share * 100 << "%\n";
    EXPECT_GE(share, ClearShare);
}

INSTANTIATE_TEST_SUITE_P(
    DeckSheet, CourtFigures,
    ::testing::Values(CourtPair{Suit::Pique, Suit::Trefle, Jack}, CourtPair{Suit::Pique, Suit::Trefle, Queen},
                      CourtPair{Suit::Pique, Suit::Trefle, King}, CourtPair{Suit::Coeur, Suit::Carreau, Jack},
                      CourtPair{Suit::Coeur, Suit::Carreau, Queen}, CourtPair{Suit::Coeur, Suit::Carreau, King}));

// The suit symbol of the top-left index, found as a player's eye finds it:
// the ink of the corner column below the gap that ends the rank.
const QRect Corner(3, 3, 15, 39);

struct Ink {
    std::vector<int> grey; // row by row over the corner, white above the symbol
    int width = 0;         // of the symbol's ink, in pixels
    int count = 0;         // pixels of ink
};

bool IsInk(QRgb c) { return qGray(c) < 160; }

Ink IndexSymbol(const QImage& cell)
{
    const QRect& corner = Corner;
    auto rowHasInk = [&](int y) {
        for (int x = corner.left(); x <= corner.right(); ++x)
            if (IsInk(cell.pixel(x, y))) return true;
        return false;
    };
    int y = corner.top();
    while (y <= corner.bottom() && !rowHasInk(y)) ++y; // above the rank
    while (y <= corner.bottom() && rowHasInk(y)) ++y;  // the rank
    Ink ink;
    ink.grey.assign(static_cast<std::size_t>(corner.width() * corner.height()), 255);
    int left = corner.right(), right = -1;
    for (; y <= corner.bottom(); ++y)
        for (int x = corner.left(); x <= corner.right(); ++x) {
            ink.grey[static_cast<std::size_t>((y - corner.top()) * corner.width() + x - corner.left())] =
                qGray(cell.pixel(x, y));
            if (IsInk(cell.pixel(x, y))) {
                ++ink.count;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    ink.width = right >= left ? right - left + 1 : 0;
    return ink;
}

TEST(DeckSheet, IndexSuitSymbolsAreWideEnoughToReadAtFullSize)
{
    ASSERT_FALSE(Sheet().isNull());
    for (Suit s : AllSuits) {
        const Ink ink = IndexSymbol(SheetCell(Card(s, Two)));
        std::cout << "[ measure  ] index symbol " << SuitTag(s) << ": " << ink.width << " px wide, " << ink.count
                  << " px of ink\n";
        EXPECT_GE(ink.width, 11) << SuitTag(s);
        // The court frame keeps clear of the index: same symbol on the King.
        EXPECT_EQ(IndexSymbol(SheetCell(Card(s, King))).grey, ink.grey) << SuitTag(s);
    }
}

TEST(DeckSheet, IndexSpadeAndClubDifferClearlyAtFullSize)
{
    ASSERT_FALSE(Sheet().isNull());
    const Ink spade = IndexSymbol(SheetCell(Card(Suit::Pique, Two)));
    const Ink club = IndexSymbol(SheetCell(Card(Suit::Trefle, Two)));
    // Pixels where either symbol has ink, and those of them whose grey
    // differs by more than an edge's smoothing between the two.
    int either = 0, differing = 0;
    for (std::size_t i = 0; i < spade.grey.size(); ++i) {
        either += spade.grey[i] < 160 || club.grey[i] < 160;
        differing += std::abs(spade.grey[i] - club.grey[i]) > Tolerance;
    }
    ASSERT_GT(either, 0);
    const double share = static_cast<double>(differing) / either;
    std::cout << "[ measure  ] index spade/club: " << differing << " pixels differ, " << either << " of ink in either ("
              << share * 100 << "%)\n";
    // Before the index was enlarged and the club given notched lobes, 15
    // pixels (27%) told the two apart.
    EXPECT_GE(differing, 28);
    EXPECT_GE(share, 0.30);
}

// Every picture keeps inside its cell at the sheet's size and larger, so
// that cards painted side by side on a board never draw over each other.
TEST(CardPainter, DrawsNothingOutsideTheCell)
{
    for (double scale : {1.0, 2.0, 2.5}) {
        const int margin = 8;
        const QRectF cell(margin, margin, CellWidth * scale, CellHeight * scale);
        const QRect inside = cell.toAlignedRect();
        for (int picture = 0; picture <= CardCount + 1; ++picture) {
            QImage canvas(inside.width() + 2 * margin, inside.height() + 2 * margin,
                          QImage::Format_ARGB32_Premultiplied);
            canvas.fill(Qt::transparent);
            QPainter p(&canvas);
            if (IsCard(picture)) PaintFace(p, cell, picture);
            else if (picture == 0) PaintBack(p, cell);
            else PaintHighlight(p, cell);
            p.end();
            int outside = 0;
            for (int y = 0; y < canvas.height(); ++y)
                for (int x = 0; x < canvas.width(); ++x)
                    if (!inside.contains(x, y) && qAlpha(canvas.pixel(x, y)) != 0) ++outside;
            EXPECT_EQ(outside, 0) << "picture " << picture << " at " << scale << "x";
        }
    }
}

// At twice the size a face is the same drawing: brought back to the
// sheet's size it matches the face drawn there, up to smoothing.
TEST(CardPainter, FaceAtTwiceTheSizeIsTheSameDrawing)
{
    for (CardId card = 1; card <= CardCount; ++card) {
        const QImage one = CardFace(card).convertToFormat(QImage::Format_RGB32);
        const QImage two = CardFace(card, 2.0).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(two.size(), QSize(2 * CellWidth, 2 * CellHeight));
        const QImage back = two.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int differing = 0;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x) differing += Differ(one.pixel(x, y), back.pixel(x, y));
        EXPECT_LE(differing, one.width() * one.height() / 50) << "card " << card;
    }
}

} // namespace
