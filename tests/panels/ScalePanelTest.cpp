// The scale of points panel offscreen: its labels in both languages, the
// Ok button, and the tiled background with and without its picture.
#include "panels/ScalePanelWidget.h"

#include "game/Game.h"
#include "support/FakeServices.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace mornelle::testing {
namespace {

const QColor Grey(192, 192, 192), White(255, 255, 255), Red(255, 0, 0);

class ScalePanelTest : public ::testing::Test {
protected:
    FakeServices services;
    QTemporaryDir folder; // stands for the program's folder
    Game game{services, Folders{folder.path().toStdString(), folder.path().toStdString()}};
    QWidget window;
    ScalePanelWidget* panel = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        window.resize(800, 600);
        window.show();
    }

    ScalePanelWidget& Panel()
    {
        if (!panel) panel = new ScalePanelWidget(game, folder.path(), &window);
        return *panel;
    }

    std::optional<ScalePanelWidget::Label> Find(const QString& text)
    {
        const auto labels = Panel().labels();
        const auto it = std::find_if(labels.begin(), labels.end(), [&](const auto& l) { return l.text == text; });
        if (it == labels.end()) return std::nullopt;
        return *it;
    }

    // A picture whose first column is red and the rest blue.
    void WritePicture(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::blue);
        for (int y = 0; y < height; ++y) image.setPixelColor(0, y, Red);
        ASSERT_TRUE(image.save(folder.filePath(QStringLiteral("aquarium.bmp")), "BMP"));
    }
};

TEST_F(ScalePanelTest, HiddenUntilOpenedThenShownWhereAsked)
{
    ScalePanelWidget& p = Panel();
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(p.size(), QSize(469, 421));
    p.open(QPoint(40, 25));
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(p.pos(), QPoint(40, 25));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ScalePanelTest, LabelsInTheirPlacesInTheChosenLanguage)
{
    struct Row {
        const char* value;
        QRect valueRect;
        QRect textRect;
        const char* french;
        const char* english;
    };
    const Row rows[] = {
        {"+20 :", {22, 57, 33, 17}, {66, 57, 333, 17}, "Placement d'une carte", "Move a Card"},
        {"-1 :", {34, 109, 33, 17}, {66, 109, 333, 17}, "Chaque seconde écoulée", "Every second of elapsed time"},
        {"-25 :", {26, 149, 33, 17}, {66, 149, 333, 17}, "Annuler un déplacement", "Undo"},
        {"+1000 :", {6, 242, 49, 17}, {66, 242, 333, 17}, "En moins d'1 minute", "Inless than 1 minute"},
        {"+100 :",
         {14, 342, 49, 17},
         {66, 342, 333, 17},
         "Entre 1.40 et 1.50 minutes",
         "Between 1.40 and 1.50 minutes"},
    };
    for (int language : {100, 200}) {
        SCOPED_TRACE(language);
        game.EditSettings().LanguageBase = language;
        Panel().open(QPoint(0, 0));
        const auto labels = Panel().labels();
        for (const Row& row : rows) {
            const auto value = Find(QString::fromUtf8(row.value));
            ASSERT_TRUE(value.has_value()) << row.value;
            EXPECT_EQ(value->rect, row.valueRect) << row.value;
            EXPECT_EQ(value->colour, White);
            EXPECT_TRUE(value->font.bold());
            EXPECT_EQ(value->font.pixelSize(), 13);
            const auto text = Find(QString::fromUtf8(language == 100 ? row.french : row.english));
            ASSERT_TRUE(text.has_value()) << row.french;
            EXPECT_EQ(text->rect, row.textRect) << row.french;
            EXPECT_EQ(text->colour, White);
        }
        // Twelve values, "-30 :" twice, and twelve descriptions.
        const QStringList values{
            "+20 :", "-30 :", "-1 :", "-5 :", "-25 :", "+1000 :", "+500 :", "+400 :", "+300 :", "+200 :", "+100 :"};
        EXPECT_EQ(std::count_if(labels.begin(), labels.end(), [&](const auto& l) { return values.contains(l.text); }),
                  12);
        EXPECT_EQ(labels.size(), 2u + 24u + 1u);

        const auto bonus = Find(QString::fromStdString(game.Text(TextId::BonusIntro)));
        ASSERT_TRUE(bonus.has_value());
        EXPECT_EQ(bonus->rect, QRect(12, 201, 446, 40));
        EXPECT_TRUE(bonus->font.italic());
        EXPECT_TRUE(bonus->flags & Qt::TextWordWrap);
        Panel().hide();
    }
}

TEST_F(ScalePanelTest, TitlesInCapitalsRedOverBlack)
{
    const auto labels = Panel().labels();
    ASSERT_GE(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, QStringLiteral("BARÈME DES SCORES"));
    EXPECT_EQ(labels[1].text, labels[0].text);
    EXPECT_EQ(labels[0].colour, QColor(0, 0, 0));
    EXPECT_EQ(labels[1].colour, Red); // painted last, on top
    EXPECT_EQ(labels[0].font.pixelSize(), 32);
    EXPECT_EQ(labels[0].rect, QRect(3, 6, 460, 45));
    EXPECT_EQ(labels[1].rect, QRect(6, 9, 445, 45));
}

TEST_F(ScalePanelTest, TextsArePaintedInWhiteOnTheGreyPanel)
{
    Panel().open(QPoint(0, 0));
    const QImage image = Panel().grab().toImage().convertToFormat(QImage::Format_RGB32);
    int white = 0;
    const QRect line(66, 57, 200, 17); // the description of "+20 :"
    for (int y = line.top(); y <= line.bottom(); ++y)
        for (int x = line.left(); x <= line.right(); ++x) white += image.pixelColor(x, y) == White ? 1 : 0;
    EXPECT_GT(white, 50);
    EXPECT_EQ(image.pixelColor(460, 200), Grey);
}

TEST_F(ScalePanelTest, OkHidesThePanelAndNothingElse)
{
    game.EditBoard().TimerOn = false;
    Panel().open(QPoint(10, 10));
    auto* ok = Panel().findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("Ok"));
    EXPECT_EQ(ok->geometry(), QRect(159, 375, 145, 25));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(Panel().isVisible());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(game.board.TimerOn);
}

TEST_F(ScalePanelTest, WithoutThePictureTheBackgroundStaysGrey)
{
    Panel().open(QPoint(0, 0));
    const QImage background = Panel().background().toImage().convertToFormat(QImage::Format_RGB32);
    for (const QPoint at : {QPoint(0, 0), QPoint(234, 210), QPoint(468, 420)})
        EXPECT_EQ(background.pixelColor(at), Grey);
}

TEST_F(ScalePanelTest, ADamagedPictureLeavesTheBackgroundGrey)
{
    QFile file(folder.filePath(QStringLiteral("aquarium.bmp")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("BM not a bitmap");
    file.close();
    Panel().open(QPoint(0, 0));
    EXPECT_EQ(Panel().background().toImage().pixelColor(100, 100), Grey);
}

TEST_F(ScalePanelTest, TilesOverlapAtHalfTheirHimetricSize)
{
    // 30 x 20 pixels are 794 x 529 HIMETRIC: steps of 397 and 264 twips (529 / 2
    // rounds to the even 264), tiles at x = 0, 26, 53, 79... and y = 0, 18, 35...
    WritePicture(30, 20);
    Panel().open(QPoint(0, 0));
    const QImage background = Panel().background().toImage().convertToFormat(QImage::Format_RGB32);
    for (int x : {0, 26, 53, 79, 106}) EXPECT_EQ(background.pixelColor(x, 5), Red) << x;
    for (int x : {1, 25, 27, 30, 52, 54}) EXPECT_EQ(background.pixelColor(x, 5), QColor(Qt::blue)) << x;
    for (int y : {0, 17, 18, 35, 53, 420}) EXPECT_EQ(background.pixelColor(26, y), Red) << y;
    // The whole panel is covered, up to its last pixel.
    EXPECT_NE(background.pixelColor(468, 420), Grey);
}

// Enlarged, the picture lies edge to edge at its own period: the red first
// column comes back every 30 pixels of the picture (60 on the screen at
// twice the size), never where an overlapping tile would cut the pattern.
TEST_F(ScalePanelTest, EnlargedTheWaterHasNoSeams)
{
    WritePicture(30, 20);
    Panel().open(QPoint(0, 0));
    Panel().setScale(2);
    const QImage shown = Panel().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto reddish = [&](int x, int y) {
        const QColor c = shown.pixelColor(x, y);
        return c.red() > 150 && c.blue() < 100;
    };
    const int y = 15; // above the title's letters, inside the first row of tiles
    for (int x : {0, 60, 120, 180, 240}) EXPECT_TRUE(reddish(x, y) || reddish(x + 1, y)) << x;
    // Where the overlapping tiles of the panel's own size would start.
    for (int x : {52, 106, 158}) EXPECT_FALSE(reddish(x, y) || reddish(x + 1, y)) << x;
}

TEST_F(ScalePanelTest, ALanguageChangeShowsAtTheNextOpening)
{
    Panel().open(QPoint(0, 0));
    EXPECT_TRUE(Find(QStringLiteral("Voir les As")).has_value());
    QTest::mouseClick(Panel().findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    game.EditSettings().LanguageBase = 200;
    Panel().open(QPoint(0, 0));
    EXPECT_TRUE(Find(QStringLiteral("Show Aces")).has_value());
    EXPECT_FALSE(Find(QStringLiteral("Voir les As")).has_value());
    EXPECT_TRUE(Find(QStringLiteral("-30 :")).has_value());
    EXPECT_EQ(Panel().labels()[0].text, QStringLiteral("SCALE OF POINTS"));
}

} // namespace
} // namespace mornelle::testing
