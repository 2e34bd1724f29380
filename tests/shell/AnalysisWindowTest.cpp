// The chance read-out under the clock, its preference, and the analysis of
// the last deal with the replay of its best line.
#include "WindowFixture.h"

#include "analysis/Chances.h"
#include "game/DealReview.h"
#include "scores/UserStore.h"
#include "shell/AnalysisDialog.h"
#include "shell/ChanceReadout.h"
#include "shell/DealReplay.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSemaphore>

using namespace mornelle;
using namespace mornelle::testing;

namespace {

class AnalysisWindowTest : public MainWindowTest {
protected:
    ChanceReadout* readout() { return window->chanceReadout(); }
    QLabel* label() { return readout()->label(); }
    // Lets every estimate asked for arrive and be shown (or dropped).
    void settle()
    {
        readout()->waitForEstimates();
        QCoreApplication::processEvents();
    }
    // The text the read-out must show for the position on the board now.
    QString expectedText()
    {
        const auto e = ChancesShown(game().board);
        // No-break spaces keep the number with its sign when the line wraps.
        return QStringLiteral("Chances\u00a0: %1\u00a0%").arg(static_cast<int>(std::lround(e->chance * 100)));
    }
    void takeFromStock() { click(board()->stockRect(4).center() + QPoint(0, 40)); }
};

// The preferences saved during a game, with the read-out ticked there: the
// deal keeps its rows, so the read-out shows the chance of that position.
TEST_F(AnalysisWindowTest, SavingThePreferencesMidGameKeepsTheDealAndShowsTheReadOut)
{
    game().NewDeal(42);
    window->showState();
    board()->setFocus();
    QTest::keyClick(board(), Qt::Key_T); // the Jack of hearts
    for (int i = 0; i < 9; ++i) QTest::keyClick(board(), Qt::Key_Right);
    QTest::keyClick(board(), Qt::Key_Return); // on slot 10: row 1 serves hearts
    ASSERT_EQ(game().board.RowSuit[1], Suit::Coeur);
    settle();
    EXPECT_FALSE(label()->isVisible());

    window->action("MnPrefs")->trigger();
    PrefsDialog* prefs = window->prefsDialog();
    ASSERT_TRUE(prefs);
    prefs->findChild<QCheckBox*>(QStringLiteral("ChkShowChances"))->setChecked(true);
    prefs->findChild<QPushButton*>(QStringLiteral("CmdSaveSon"))->click();
    settle();

    EXPECT_EQ(game().board.RowSuit[1], Suit::Coeur);
    EXPECT_EQ(game().board.RowMarkerShows[1], Suit::Coeur);
    ASSERT_TRUE(label()->isVisible());
    EXPECT_EQ(label()->text(), expectedText());
}

TEST_F(AnalysisWindowTest, TheReadOutIsOffUntilChosen)
{
    deal();
    takeFromStock();
    settle();
    EXPECT_FALSE(label()->isVisible());
    EXPECT_EQ(readout()->positionNumber(), 0u);
}

// Every action brings a new position: the read-out shows nothing until the
// estimate of that very position arrives, even when the estimate of the
// position before it arrives later.
TEST_F(AnalysisWindowTest, EachPositionShowsOnlyItsOwnEstimate)
{
    game().SetOption(UserOption::ShowChances, true);
    // The worker is held up, so the deal's estimate is still to come when
    // the next position is reached: first a hold, then the deal's estimate,
    // a second hold, and the estimate of the position after the stock click.
    QSemaphore release, secondHoldStarted;
    readout()->pool().start([&release] { release.acquire(); });
    deal();
    const std::uint64_t dealt = readout()->positionNumber();
    EXPECT_GT(dealt, 0u);
    readout()->pool().start([&release, &secondHoldStarted] {
        secondHoldStarted.release();
        release.acquire();
    });
    takeFromStock();
    EXPECT_GT(readout()->positionNumber(), dealt);

    // The deal's estimate arrives while the board shows the next position.
    release.release();
    secondHoldStarted.acquire();
    QCoreApplication::processEvents();
    EXPECT_FALSE(label()->isVisible()) << "the deal's estimate beside the position after it";
    EXPECT_NE(readout()->shownNumber(), dealt);

    release.release();
    settle();
    ASSERT_TRUE(label()->isVisible());
    EXPECT_EQ(readout()->shownNumber(), readout()->positionNumber());
    EXPECT_EQ(label()->text(), expectedText());
    // Under the clock and the deal's number, which lies under the clock.
    EXPECT_GT(board()->readoutRect(3).top(), board()->readoutRect(2).top());
    EXPECT_EQ(label()->geometry().top(), board()->readoutRect(3).bottom() + 1);

    readout()->pool().start([&release] { release.acquire(); });
    drag(board()->encoursRect().center(), board()->slotRect(1).topLeft() + QPoint(5, 60));
    ASSERT_TRUE(game().board.SlotPlaced[1]);
    EXPECT_FALSE(label()->isVisible()) << "the estimate of the position before the drop";
    release.release();
    settle();
    EXPECT_TRUE(label()->isVisible());
    EXPECT_EQ(label()->text(), expectedText());

    // A tick of the clock changes no position: no new estimate.
    const std::uint64_t before = readout()->positionNumber();
    game().TimerTick();
    window->showState();
    EXPECT_EQ(readout()->positionNumber(), before);
    EXPECT_TRUE(label()->isVisible());

    // The score enters the table: the name box is cancelled.
    const auto answering = WhenModal([](QWidget* w) {
        if (auto* box = qobject_cast<QDialog*>(w)) box->reject();
    });
    window->action("MnFin")->trigger();
    EXPECT_FALSE(label()->isVisible());
}

TEST_F(AnalysisWindowTest, ThePreferenceIsACheckBoxOfItsOwnPerUserValue)
{
    window->action("MnPrefs")->trigger();
    auto* box = window->prefsDialog()->findChild<QCheckBox*>(QStringLiteral("ChkShowChances"));
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(box->text(), QStringLiteral("Afficher les chances de gagner"));
    box->setChecked(true);
    window->prefsDialog()->findChild<QPushButton*>(QStringLiteral("CmdSaveSon"))->click();
    EXPECT_TRUE(game().Option(UserOption::ShowChances));
    EXPECT_TRUE(ReadSwitch(game().services, "ShowChances", false));
    QSettings store(QStringLiteral("Mornelle"), QStringLiteral("Mornelle"));
    EXPECT_EQ(store.value(QStringLiteral("Setting/ShowChances")).toString(), QStringLiteral("1"));
}

TEST_F(AnalysisWindowTest, TheLastDealIsAnalysedAndItsLineReplayed)
{
    QAction* analyse = window->action("MnAnalyse");
    ASSERT_TRUE(analyse);
    EXPECT_FALSE(analyse->isEnabled()) << "no deal yet";
    deal();
    EXPECT_FALSE(analyse->isEnabled()) << "a game in progress";
    window->action("MnFin")->trigger();
    ASSERT_TRUE(analyse->isEnabled());
    const analysis::DealAnalysis expected = AnalyseDealOf(game());
    const std::uint64_t played = game().GamesPlayed();

    QString shown;
    const auto answering = WhenModal([&shown](QWidget* w) {
        auto* dialog = qobject_cast<AnalysisDialog*>(w);
        ASSERT_TRUE(dialog);
        shown = dialog->text()->text();
        dialog->replayButton()->click();
    });
    analyse->trigger();
    EXPECT_TRUE(shown.contains(QStringLiteral("Au mieux : %1 cartes placées sur 48").arg(expected.bestPlaced)))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Votre partie : 0 cartes placées sur 48"))) << shown.toStdString();

    DealReplay* replay = window->replay();
    ASSERT_TRUE(replay->running());
    EXPECT_FALSE(window->scorePanel()->isVisible());
    EXPECT_FALSE(analyse->isEnabled());
    QTest::qWait(DealReplay::StepMs * 2 + DealReplay::StepMs / 2);
    EXPECT_GE(replay->step(), 2u);

    // Any key stops it and gives the end-of-game board back; the key does
    // nothing else.
    QTest::keyClick(window.get(), Qt::Key_F2);
    EXPECT_FALSE(replay->running());
    EXPECT_FALSE(game().board.GameInProgress);
    EXPECT_EQ(game().GamesPlayed(), played);
    EXPECT_TRUE(window->scorePanel()->isVisible());
    EXPECT_TRUE(analyse->isEnabled());
}

} // namespace
