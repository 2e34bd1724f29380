// The statistics window's chart of the last games: a bar per game kept, the
// shares won, the keys, and a click that looks again at a game kept whole.
#include "WindowFixture.h"

#include "panels/HistoryChart.h"
#include "panels/StatisticsDialog.h"
#include "shell/ReviewDialog.h"

#include <QLabel>

using namespace mornelle;
using namespace mornelle::testing;

namespace {

class HistoryChartTest : public MainWindowTest {
protected:
    // Twelve games, every third won: eleven written into the store as the
    // game writes them (the wins with a score above 0 and no deal, the others
    // below 0 on deals 500.. with one stock card taken), then one played:
    // deal 511, given up after one stock card, on 0.
    void playTwelve()
    {
        game().services.UpdateStore([](StoreValues& values) {
            values["StatsPlayed"] = "51";
            values["StatsWon"] = "14";
            for (int i = 0; i < 11; ++i) {
                const bool won = i % 3 == 0;
                AddToHistory(values, {{2026, 12, 1 + i},
                                      won ? NoDealNumber : 500u + static_cast<DealNumber>(i),
                                      won ? 1000 + i : -100 * i,
                                      100,
                                      won,
                                      won ? "" : "1o:t4"});
            }
        });
        game().NewDeal(511);
        game().TakeFromStock(4);
        window->action("MnFin")->trigger();
    }
    StatisticsDialog* openStatistics()
    {
        window->action("MnStats")->trigger();
        StatisticsDialog* dialog = window->statisticsDialog();
        if (dialog) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        }
        return dialog;
    }
    QString share(StatisticsDialog* dialog, const char* name)
    {
        auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
        return label && !label->isHidden() ? label->text() : QStringLiteral("(none)");
    }
};

TEST_F(HistoryChartTest, ABarPerGameAndTheSharesWon)
{
    {
        StatisticsDialog* dialog = openStatistics();
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->chart()->bars().empty());
        EXPECT_EQ(share(dialog, "LbShare10"), QStringLiteral("(none)"));
        EXPECT_EQ(share(dialog, "LbShare50"), QStringLiteral("(none)"));
        EXPECT_EQ(share(dialog, "LbShareAll"), QStringLiteral("Toutes : 0 %"));
        // With no game chosen, Enter on the chart is the Close button's.
        dialog->chart()->setFocus();
        QTest::keyClick(dialog->chart(), Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(window->statisticsDialog());
    }
    // Games counted before the history began: the share of all games is
    // the statistics', not the history's.
    game().services.UpdateStore([](StoreValues& values) {
        values["StatsPlayed"] = "40";
        values["StatsWon"] = "10";
    });
    playTwelve();
    StatisticsDialog* dialog = openStatistics();
    ASSERT_TRUE(dialog);
    HistoryChart* chart = dialog->chart();
    EXPECT_EQ(chart->accessibleName(), QStringLiteral("Les dernières parties"));
    const std::vector<HistoryChart::Bar>& bars = chart->bars();
    ASSERT_EQ(bars.size(), 12u);
    ASSERT_EQ(game().history.size(), 12u);
    // The last game ended on 0: its sliver lies on the zero line.
    ASSERT_EQ(bars[11].score, 0);
    const double zero = chart->barRect(11).center().y();
    for (std::size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(bars[i].won, i % 3 == 0) << i;
        EXPECT_EQ(bars[i].score, game().history[i].score) << i;
        // Won games stand on the zero line, the others hang from it.
        const QRectF r = chart->barRect(static_cast<int>(i));
        if (i == 11) continue;
        EXPECT_NEAR(i % 3 == 0 ? r.bottom() : r.top(), zero, 0.5) << i;
        EXPECT_GT(r.height(), 4) << i;
    }
    // Won: 4 of 12 kept, 3 of the last 10, 14 of all 52.
    EXPECT_EQ(share(dialog, "LbShare10"), QStringLiteral("10 dernières : 30 %"));
    EXPECT_EQ(share(dialog, "LbShare50"), QStringLiteral("12 dernières : 33 %"));
    EXPECT_EQ(share(dialog, "LbShareAll"), QStringLiteral("Toutes : 27 %"));

    // The keys move along the bars, and a screen reader hears the game.
    chart->setFocus();
    QTest::keyClick(chart, Qt::Key_Left);
    EXPECT_EQ(chart->selected(), 11);
    QTest::keyClick(chart, Qt::Key_Home);
    QTest::keyClick(chart, Qt::Key_Right);
    EXPECT_EQ(chart->selected(), 1);
    const QString said = chart->accessibleDescription();
    EXPECT_EQ(said, bars[1].text);
    EXPECT_TRUE(said.startsWith(QStringLiteral("02/12/2026 — -100 points en 01:40 — Perdue\nDonne 501\n")))
        << said.toStdString();
    EXPECT_TRUE(said.endsWith(QStringLiteral("Entrée ou clic : revoir cette partie"))) << said.toStdString();
    EXPECT_TRUE(bars[0].text.endsWith(QStringLiteral("elle ne peut pas être revue"))) << bars[0].text.toStdString();
}

TEST_F(HistoryChartTest, AClickLooksAgainAtAGameKeptWhole)
{
    playTwelve();
    StatisticsDialog* dialog = openStatistics();
    ASSERT_TRUE(dialog);
    HistoryChart* chart = dialog->chart();
    ASSERT_EQ(chart->bars().size(), 12u);

    struct Seen {
        int opened = 0;
        std::size_t entries = 0;
    };
    const auto clickBar = [&](int index) {
        Seen seen;
        const auto answering = WhenModal([&seen](QWidget* w) {
            ++seen.opened;
            if (auto* review = qobject_cast<ReviewDialog*>(w)) {
                review->waitForReview();
                if (review->review()) seen.entries = review->review()->entries.size();
            }
            if (auto* box = qobject_cast<QDialog*>(w)) box->reject();
        });
        QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, chart->barRect(index).center().toPoint());
        QApplication::processEvents();
        return seen;
    };
    // Deal 501, one stock card taken: its one action is reviewed.
    Seen seen = clickBar(1);
    EXPECT_EQ(seen.opened, 1);
    EXPECT_EQ(seen.entries, 1u);
    EXPECT_EQ(chart->selected(), 1);
    // A won game kept without its deal has nothing to play it on.
    EXPECT_EQ(clickBar(0).opened, 0);
    // Enter on the chosen bar does what a click does.
    {
        Seen entered;
        const auto answering = WhenModal([&entered](QWidget* w) {
            ++entered.opened;
            if (auto* box = qobject_cast<QDialog*>(w)) box->reject();
        });
        chart->setFocus();
        QTest::keyClick(chart, Qt::Key_Right);
        QTest::keyClick(chart, Qt::Key_Return);
        EXPECT_EQ(entered.opened, 1);
    }

    // During a game the kept games wait: they would show the cards of a
    // deal that may be the one being played.
    game().NewDeal(501);
    window->showState();
    EXPECT_TRUE(chart->bars()[1].text.endsWith(QStringLiteral("À revoir une fois la partie en cours finie")))
        << chart->bars()[1].text.toStdString();
    EXPECT_EQ(clickBar(1).opened, 0);
}

} // namespace
