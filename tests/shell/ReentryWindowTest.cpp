// Input that reaches the window while an operation lets events run: two
// presses of Enter delivered together, and closing the window during a wait.
#include "shell/WindowFixture.h"

#include <QKeyEvent>

namespace mornelle::testing {
namespace {

using ReentryWindowTest = MainWindowTest;

// A busy machine delivers both presses in one batch; the placement's sound
// lets events run, so the second press arrives inside the first.
TEST_F(ReentryWindowTest, TwoEntersDeliveredTogetherPlaceTheCardOnce)
{
    deal();
    game().EditSettings().SoundOn[SoundMoveCard] = true;
    game().EditSettings().SoundOn[SoundWrongMove] = true;
    board()->setFocus();
    QTest::keyClick(board(), Qt::Key_T); // the Two of hearts into the hand
    ASSERT_EQ(game().board.CurrentCard, 1);
    ASSERT_EQ(board()->focusSlot(), 1); // the frame, on slot 1

    for (int i = 0; i < 2; ++i)
        QCoreApplication::postEvent(board(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    const Board& b = game().board;
    EXPECT_TRUE(b.SlotPlaced[1]);
    EXPECT_EQ(b.PlacedCount(), 1);
    EXPECT_EQ(b.CurrentCard, 2); // the card that lay under slot 1
    EXPECT_EQ(b.Score, 20);
}

// Closing the window during Show aces' wait waits for the Aces to be covered
// again and the glimpse to be charged, then closes.
TEST_F(ReentryWindowTest, ClosingDuringAWaitClosesOnceTheOperationHasFinished)
{
    deal();
    bool openDuringWait = false;
    QTimer::singleShot(300, window.get(), [&] {
        window->close();
        openDuringWait = window->isVisible();
    });
    window->action("MnAs")->trigger();
    EXPECT_TRUE(openDuringWait);
    EXPECT_EQ(game().board.Score, -30);
    EXPECT_FALSE(game().ShowingAces());
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace mornelle::testing
