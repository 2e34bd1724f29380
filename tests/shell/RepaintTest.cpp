// What the board asks to repaint: a move of the dragged card repaints the
// slots whose highlight changes, not the whole board.
#include "WindowFixture.h"

#include <QPaintEvent>
#include <QRegion>

namespace mornelle::testing {
namespace {

// Gathers the regions the board paints.
struct PaintRecorder : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

class RepaintTest : public MainWindowTest {
protected:
    // Deals the known deck and takes a stock card into the hand.
    void dealAndDraw()
    {
        deal();
        click(board()->stockRect(4).center() + QPoint(0, 40));
        ASSERT_NE(game().board.CurrentCard, NoCard);
    }
    // What the board paints once the move's events have run.
    QRegion paintedAfter(const std::function<void()>& move)
    {
        QApplication::processEvents();
        PaintRecorder recorder;
        board()->installEventFilter(&recorder);
        move();
        QApplication::processEvents();
        board()->removeEventFilter(&recorder);
        return recorder.painted;
    }
};

// At the load size and on a larger window, where the board is drawn larger.
// What must be repainted is what the move changed: the slot the card enters
// lights up, the one it leaves goes dark.
TEST_F(RepaintTest, ADragMoveRepaintsOnlyTheSlotsWhoseHighlightChanges)
{
    dealAndDraw();
    BoardWidget* b = board();
    const Board& state = game().board;
    for (const QSize size : {QSize(801, 592), QSize(1920, 1080)}) {
        window->resize(size);
        // The pictures of a new size are made once it has stayed a moment.
        QTest::qWait(400);
        if (size.width() > 801) {
            ASSERT_GT(b->layout().Scale, 1.5);
        }
        // The gap between the first two rows, on no slot.
        const QPoint betweenRows(b->slotRect(1).center().x(), (b->slotRect(1).bottom() + b->slotRect(13).top()) / 2);
        ASSERT_EQ(b->slotAt(betweenRows), 0);
        const std::pair<const char*, QPoint> moves[] = {
            {"from the hand onto a slot", b->slotRect(5).center()},
            {"onto a slot of another row", b->slotRect(30).center()},
            {"within the same slot", b->slotRect(30).center() + QPoint(3, 5)},
            {"onto a neighbour it overlaps", b->slotRect(31).center()},
            {"off the slots", betweenRows},
        };

        QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, b->encoursRect().center());
        ASSERT_TRUE(b->dragging());
        // The clock may tick meanwhile; its read-out is a repaint of its own.
        QRegion readouts;
        for (int i = 0; i < 3; ++i) readouts += b->readoutRect(i);
        for (const auto& [what, to] : moves) {
            const auto before = state.SlotShows;
            const QRegion painted = paintedAfter([&] { QTest::mouseMove(b, to); });
            QRegion changed;
            int count = 0;
            for (SlotIndex s = 1; s <= SlotCount; ++s)
                if (state.SlotShows[s] != before[s]) {
                    changed += b->slotRect(s);
                    ++count;
                }
            const std::string where =
                std::to_string(size.width()) + " x " + std::to_string(size.height()) + ", " + what;
            EXPECT_LE(count, 2) << where;
            EXPECT_TRUE((changed - painted).isEmpty()) << where << ": a changed slot was not repainted";
            EXPECT_TRUE((painted - changed - readouts).isEmpty())
                << where << ": repainted " << painted.boundingRect().width() << " x " << painted.boundingRect().height()
                << " beyond the changed slots";
        }
        QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, betweenRows);
        EXPECT_FALSE(b->dragging());
    }
}

// Entering a face-down slot plays a sound, and the board is painted before
// the sound's events run: that paint too covers only what the move changed.
TEST_F(RepaintTest, TheSoundOfEnteringASlotRepaintsNoMoreThanTheMove)
{
    dealAndDraw();
    game().EditSettings().SoundOn[SoundDragOver] = true;
    ASSERT_TRUE(game().board.menus.MnSon);
    BoardWidget* b = board();
    QRegion readouts;
    for (int i = 0; i < 4; ++i) readouts += b->readoutRect(i);
    QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, b->encoursRect().center());
    ASSERT_TRUE(b->dragging());
    for (const SlotIndex to : {5, 30}) {
        const QRegion painted = paintedAfter([&] { QTest::mouseMove(b, b->slotRect(to).center()); });
        ASSERT_EQ(game().board.SlotShows[to], Picture::highlight());
        EXPECT_TRUE(painted.contains(b->slotRect(to)));
        QRegion changed = b->slotRect(to);
        if (to == 30) changed += b->slotRect(5); // left, goes dark
        EXPECT_TRUE((painted - changed - readouts).isEmpty())
            << "slot " << to << ": repainted " << painted.boundingRect().width() << " x "
            << painted.boundingRect().height();
    }
    QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, b->encoursRect().center());
}

// A drop repaints the slot, the hand and the score: the board stays as it was.
TEST_F(RepaintTest, ADropRepaintsTheSlotTheHandAndTheReadouts)
{
    dealAndDraw();
    BoardWidget* b = board();
    const SlotIndex target = 1; // the Two of hearts starts a row
    const QPoint from = b->encoursRect().center(), to = b->slotRect(target).center();
    const QRegion painted = paintedAfter([&] { drag(from, to); });
    ASSERT_TRUE(game().board.SlotPlaced[target]);
    QRegion allowed = b->slotRect(target);
    // The drag passes over a slot on its way, which lights up and goes out.
    if (const SlotIndex passed = b->slotAt((from + to) / 2)) allowed += b->slotRect(passed);
    allowed += b->encoursRect();
    allowed += b->markerRect(1);
    for (int i = 0; i < 3; ++i) allowed += b->readoutRect(i);
    EXPECT_TRUE(painted.contains(b->slotRect(target)));
    EXPECT_TRUE(painted.contains(b->encoursRect().adjusted(1, 1, -1, -1)));
    EXPECT_TRUE((painted - allowed).isEmpty()) << "repainted beyond what the drop changed";
}

// After a click the focus frame hides; the next key of play shows it again
// and repaints it at once, whatever that key did to the board, so the key
// never acts on a slot the player cannot see.
TEST_F(RepaintTest, EveryKeyOfPlayRepaintsTheFocusFrame)
{
    deal();
    board()->setFocus();
    const QPoint betweenRows(board()->slotRect(1).center().x(),
                             (board()->slotRect(1).bottom() + board()->slotRect(13).top()) / 2);
    for (const Qt::Key key : {Qt::Key_T, Qt::Key_Return, Qt::Key_Space, Qt::Key_T, Qt::Key_Right, Qt::Key_Down}) {
        SCOPED_TRACE(key);
        click(betweenRows);
        ASSERT_FALSE(board()->focusFrameShown());
        const QRegion painted = paintedAfter([&] { QTest::keyClick(board(), key); });
        EXPECT_TRUE(board()->focusFrameShown());
        EXPECT_TRUE((QRegion(board()->slotRect(board()->focusSlot())) - painted).isEmpty());
    }
}

} // namespace
} // namespace mornelle::testing
