// "Revoir la partie": the menu entry between games, the review computed
// behind the window, the chart's points and keys, and what each point shows.
#include "WindowFixture.h"

#include "game/DealReview.h"
#include "shell/ReviewChart.h"
#include "shell/ReviewDialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

using namespace mornelle;
using namespace mornelle::testing;

namespace {

class ReviewWindowTest : public MainWindowTest {
protected:
    // The Two of hearts from the stock runs along row 1 until the Ace of
    // hearts under slot 12 ends the chain; then the game is given up.
    void playAndGiveUp()
    {
        deal();
        game().TakeFromStock(4);
        for (SlotIndex s = 1; s <= 12; ++s) game().DropOnSlot(s);
        game().TakeFromStock(3);
        const auto answering = WhenModal([](QWidget* w) {
            if (auto* box = qobject_cast<QDialog*>(w)) box->reject();
        });
        window->action("MnFin")->trigger();
    }
};

TEST_F(ReviewWindowTest, TheMenuEntryWaitsForTheEndOfAGame)
{
    QAction* review = window->action("MnReview");
    ASSERT_TRUE(review);
    EXPECT_EQ(Caption(review), QStringLiteral("Revoir la partie"));
    EXPECT_FALSE(review->isEnabled()) << "no deal yet";
    deal();
    EXPECT_FALSE(review->isEnabled()) << "a game in progress";
    window->action("MnFin")->trigger();
    EXPECT_TRUE(review->isEnabled());
}

TEST_F(ReviewWindowTest, EachPointShowsItsBoardAndItsSentence)
{
    playAndGiveUp();
    const auto expected = ReviewGameOf(game());
    ASSERT_TRUE(expected.has_value());
    ASSERT_EQ(expected->entries.size(), 14u);

    struct Seen {
        int points = 0;
        QString first, second, afterEnd;
        bool picture = false;
        bool progressHidden = false;
    } seen;
    const auto answering = WhenModal([&seen](QWidget* w) {
        auto* dialog = qobject_cast<ReviewDialog*>(w);
        ASSERT_TRUE(dialog);
        dialog->waitForReview();
        ASSERT_TRUE(dialog->finished());
        seen.progressHidden = dialog->progress()->isHidden();
        ReviewChart* chart = dialog->chart();
        seen.points = dialog->review() ? static_cast<int>(dialog->review()->entries.size()) : 0;
        QTest::keyClick(chart, Qt::Key_Home);
        seen.first = dialog->sentence()->text();
        seen.picture = !dialog->picture()->pixmap().isNull();
        QTest::keyClick(chart, Qt::Key_Right);
        seen.second = dialog->sentence()->text();
        QTest::keyClick(chart, Qt::Key_End);
        QTest::keyClick(chart, Qt::Key_Right);
        seen.afterEnd = chart->selected() == seen.points - 1 ? dialog->sentence()->text() : QString();
        dialog->reject();
    });
    window->action("MnReview")->trigger();
    EXPECT_TRUE(seen.progressHidden);
    EXPECT_EQ(seen.points, 14);
    EXPECT_TRUE(seen.picture);
    const auto percent = [](double chance) { return static_cast<int>(std::lround(chance * 100)); };
    EXPECT_EQ(seen.first, QStringLiteral("Pioché dans la pêche\u00a0: le 2\u2665\u00a0; chances %1\u00a0%")
                              .arg(percent(expected->entries[0].chance)));
    // The Two of hearts had eight slots, alike to a player who had seen
    // nothing: the sentence names the row it opened.
    const analysis::ReviewEntry& drop = expected->entries[1];
    EXPECT_FALSE(drop.marked);
    const auto moment = analysis::MomentBefore(game().board.DeckOrder, game().record, drop.recordIndex);
    ASSERT_TRUE(moment.has_value());
    EXPECT_EQ(seen.second, ReviewSentence(game(), moment->state, drop));
    EXPECT_TRUE(seen.second.contains(QStringLiteral("le 2\u2665 "), Qt::CaseInsensitive)) << seen.second.toStdString();
    EXPECT_FALSE(seen.afterEnd.isEmpty()) << "the right arrow stops at the last point";
}

// Deal 305 with the Aces shown: the first card dropped on slot 3, where the
// Aces showed one, is marked. Reviewed as a kept game while the board holds
// another deal.
TEST_F(ReviewWindowTest, AKeptGameOpensReadableWithItsOwnDealAndStepsToItsMarks)
{
    game().NewDeal(305);
    game().ShowAces();
    game().TakeFromStock(1);
    game().DropOnSlot(3);
    game().TakeFromStock(2);
    const GameRecord record = game().record;
    {
        const auto answering = WhenModal([](QWidget* w) {
            if (auto* box = qobject_cast<QDialog*>(w)) box->reject();
        });
        window->action("MnFin")->trigger();
    }
    deal();
    ASSERT_TRUE(game().board.GameInProgress);
    ASSERT_NE(game().board.DealNumber, 305u);

    ReviewDialog dialog(game(), DealOfNumber(305), record, 305, board(), window.get());
    dialog.waitForReview();
    ASSERT_TRUE(dialog.review().has_value());
    ASSERT_EQ(dialog.review()->Marks(), 1);
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_GE(dialog.width(), screen.width() / 2);
    EXPECT_GE(dialog.height(), screen.height() / 2);
    EXPECT_LE(dialog.height(), screen.height());

    dialog.show();
    EXPECT_GE(dialog.chart()->height() * 3, dialog.height());
    // It opens on the mark: the second move of three, the Ace's slot framed.
    EXPECT_EQ(dialog.chart()->selected(), 1);
    EXPECT_EQ(dialog.moveNumber()->text().left(10), QStringLiteral("Coup 2 / 3"));
    EXPECT_EQ(dialog.shownBoard().DealNumber, 305u);
    EXPECT_FALSE(dialog.previousMark()->isEnabled());
    EXPECT_FALSE(dialog.nextMark()->isEnabled());
    QTest::keyClick(dialog.chart(), Qt::Key_Home);
    EXPECT_TRUE(dialog.nextMark()->isEnabled());
    QTest::keyClick(dialog.chart(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(dialog.chart()->selected(), 1);
    QTest::keyClick(dialog.chart(), Qt::Key_End);
    dialog.previousMark()->click();
    EXPECT_EQ(dialog.chart()->selected(), 1);
    EXPECT_TRUE(dialog.sentence()->text().contains(QStringLiteral("au lieu de")))
        << dialog.sentence()->text().toStdString();
}

TEST_F(ReviewWindowTest, TheCardsAreNamedInTheGamesLanguage)
{
    struct Case {
        int option;
        CardId card;
        const char* name;
    };
    const std::vector<Case> cases = {
        {0, 11, "D\u2665"}, {0, 10, "V\u2665"}, {0, 9, "10\u2665"}, {0, 25, "R\u2660"}, {1, 38, "K\u2666"},
        {1, 49, "J\u2663"}, {2, 11, "D\u2665"}, {6, 10, "W\u2665"}, {0, 1, "2\u2665"},  {0, 52, "A\u2663"},
    };
    for (const Case& c : cases) {
        game().ChooseLanguage(c.option);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShortCardName(game(), c.card), QString::fromUtf8(c.name));
    }
}

} // namespace
