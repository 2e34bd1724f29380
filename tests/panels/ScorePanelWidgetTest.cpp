// The score panel painted offscreen: its size, where each row's text lands
// and in which colour, the background picture and the games-played label.
#include "panels/ScorePanelWidget.h"

#include "game/Game.h"
#include "support/FakeServices.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace mornelle::testing {
namespace {

const QColor Yellow(255, 255, 0), White(255, 255, 255), Cyan(0, 255, 255);

// Pixels of exactly this colour inside the rectangle.
int Count(const QImage& image, const QRect& area, const QColor& colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += image.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}

// The band of panel row `row` where its name is written, in pixels.
QRect NameBand(int row)
{
    const int top = row == 0 ? 1065 / 15 : (1605 + 300 * (row - 1)) / 15;
    return {44, top, 125, 17};
}

class ScorePanelWidgetTest : public ::testing::Test {
protected:
    FakeServices services;
    QTemporaryDir folder;
    Game game{services, Folders{folder.path().toStdString(), folder.path().toStdString()}};

    QImage Paint(const QString& programFolder)
    {
        ScorePanelWidget panel(game, programFolder, nullptr);
        panel.refresh();
        return panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(ScorePanelWidgetTest, FixedSizeOfThePanel)
{
    ScorePanelWidget panel(game, folder.path(), nullptr);
    EXPECT_EQ(panel.size(), QSize(448, 435));
    EXPECT_EQ(panel.minimumSize(), panel.maximumSize());
}

TEST_F(ScorePanelWidgetTest, EachRowIsPaintedInItsPlaceAndColour)
{
    for (auto& row : game.EditScorePanel().rows) row.name = "WWWWWWWWWW";
    for (int cyanRow : {3, 12}) {
        SCOPED_TRACE(cyanRow);
        for (int r = 0; r < ScoreRows; ++r)
            game.EditScorePanel().rows[static_cast<std::size_t>(r)].colour = r == 0         ? RowColour::Yellow
                                                                             : r == cyanRow ? RowColour::Cyan
                                                                                            : RowColour::White;
        const QImage image = Paint(folder.path());
        for (int r = 0; r < ScoreRows; ++r) {
            const QColor expected = r == 0 ? Yellow : r == cyanRow ? Cyan : White;
            const QRect band = NameBand(r);
            EXPECT_GT(Count(image, band, expected), 40) << "row " << r;
            for (const QColor& other : {Yellow, White, Cyan}) {
                if (other != expected) {
                    EXPECT_EQ(Count(image, band, other), 0) << "row " << r;
                }
            }
        }
    }
}

// A name wider than its column is cut short before the points column, in
// every row, and still shown.
TEST_F(ScorePanelWidgetTest, ALongNameStaysInItsColumn)
{
    auto& rows = game.EditScorePanel().rows;
    for (auto& row : rows) row.name.clear();
    const QImage unnamed = Paint(folder.path());
    for (auto& row : rows) row.name = "WWWWWWWWWWWWWWW";
    const QImage named = Paint(folder.path());
    for (int r = 0; r < ScoreRows; ++r) {
        const QRect band = NameBand(r);
        const int pointsLeft = (r == 0 ? 2610 : 2640) / 15;
        const QRect beyond(pointsLeft, band.top(), named.width() - pointsLeft, band.height());
        EXPECT_EQ(named.copy(beyond), unnamed.copy(beyond)) << "row " << r;
        EXPECT_NE(named.copy(band), unnamed.copy(band)) << "row " << r;
    }
}

TEST_F(ScorePanelWidgetTest, BackgroundPictureAndGamesPlayed)
{
    // Without the picture: a plain dark panel.
    const QImage plain = Paint(folder.path());
    EXPECT_LT(plain.pixelColor(20, 420).lightness(), 60);

    QDir(folder.path()).mkpath(QStringLiteral("Images"));
    QImage picture(446, 433, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 0));
    ASSERT_TRUE(picture.save(folder.path() + QStringLiteral("/Images/Scores.bmp"), "BMP"));
    game.EditScorePanel().LbNumber = "7";
    const QImage image = Paint(folder.path());
    EXPECT_EQ(image.pixelColor(1, 1), QColor(0, 128, 0));
    EXPECT_EQ(image.pixelColor(446, 433), QColor(0, 128, 0));
    EXPECT_EQ(image.pixelColor(20, 420), QColor(0, 128, 0));

    // "7" stands at the right end of its label (288..369), not at its left.
    int rightmost = -1, leftmost = 448;
    for (int y = 399; y < 420; ++y)
        for (int x = 280; x <= 446; ++x) // inside the one-pixel edge
            if (image.pixelColor(x, y) != QColor(0, 128, 0)) {
                rightmost = std::max(rightmost, x);
                leftmost = std::min(leftmost, x);
            }
    EXPECT_GE(rightmost, 360);
    EXPECT_LE(rightmost, 370);
    EXPECT_GT(leftmost, 350);
}

} // namespace
} // namespace mornelle::testing

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
