// The end of a game and the score table as the window shows them.
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QInputDialog>
#include <QMessageBox>

using namespace mornelle;
using namespace mornelle::testing;

namespace {

class EndOfGameWindowTest : public MainWindowTest {
protected:
    // Deals, places the Two of hearts (+20) and gives the game up, naming
    // the player `name` in the box that the score brings up.
    void playAndGiveUp(const QString& name)
    {
        deal();
        click(board()->stockRect(4).center() + QPoint(0, 40));
        drag(board()->encoursRect().center(), board()->slotRect(1).topLeft() + QPoint(5, 60));
        ASSERT_EQ(game().board.Score, 20);
        const auto answering = WhenModal([name](QWidget* w) {
            auto* box = qobject_cast<QInputDialog*>(w);
            ASSERT_TRUE(box);
            box->setTextValue(name);
            box->accept();
        });
        window->action("MnFin")->trigger();
    }
    ScorePanelWidget* panel() { return window->scorePanel(); }
};

TEST_F(EndOfGameWindowTest, AGameInTheTableShowsTheNewRowInCyan)
{
    playAndGiveUp(QStringLiteral("Zoé"));
    EXPECT_TRUE(panel()->isVisible());
    const ScorePanel& shown = game().scorePanel;
    EXPECT_EQ(shown.rows[0].name, "Zoé            ");
    EXPECT_EQ(shown.rows[0].points, "20");
    EXPECT_EQ(shown.rows[0].colour, RowColour::Yellow); // the best row keeps its yellow
    EXPECT_EQ(shown.rows[1].name, "-------------- ");

    // A second game with the same score ties with the first and lands below
    // it, in the second row, which turns cyan.
    playAndGiveUp(QStringLiteral("Bob"));
    EXPECT_EQ(shown.rows[1].name, "Bob            ");
    EXPECT_EQ(shown.rows[1].colour, RowColour::Cyan);
    for (int row = 2; row < ScoreRows; ++row) EXPECT_EQ(shown.rows[row].colour, RowColour::White) << row;
    EXPECT_EQ(shown.LbNumber, "2");
}

TEST_F(EndOfGameWindowTest, DeletingTheScoresAsksFirstWithNoAsDefault)
{
    playAndGiveUp(QStringLiteral("Ann"));
    const auto file = game().ScoresPath();
    ASSERT_TRUE(fs::exists(file));

    // Enter takes the default button, No: nothing changes.
    auto answering = WhenModal([](QWidget* w) {
        ASSERT_TRUE(qobject_cast<QMessageBox*>(w));
        QTest::keyClick(w, Qt::Key_Return);
    });
    window->action("MnDelScores")->trigger();
    EXPECT_EQ(game().scorePanel.rows[0].name, "Ann            ");

    answering = WhenModal([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_TRUE(box);
        box->button(QMessageBox::Yes)->click();
    });
    window->action("MnDelScores")->trigger();
    EXPECT_EQ(game().scorePanel.rows[0].name, "");
    EXPECT_EQ(game().scorePanel.rows[0].points, "0");
    EXPECT_EQ(game().scorePanel.rows[0].date, "-");
    EXPECT_EQ(game().scorePanel.LbNumber, "1");
}

} // namespace
