// The board laid out from the window's frame: an ordinary frame changes
// nothing, a frame with invisible borders never pushes the stock and the
// read-outs past the client area.
#include "shell/FrameFit.h"
#include "base/Twips.h"
#include "game/BoardLayout.h"

#include <QMargins>
#include <QSize>
#include <algorithm>
#include <gtest/gtest.h>

namespace mornelle::testing {
namespace {

// The right edge of the rightmost control, the stock's and the hand's column.
double RightEdge(const BoardFrame& f)
{
    const BoardLayout l = LayOutBoard(f.outerWidth, f.outerHeight, f.scale);
    return std::max(l.T1[1].left, l.Encours.left) + CardWidthTwips * f.scale;
}

TEST(FrameFitTest, TheBoardStaysInsideTheClientAreaWhateverTheFrameReports)
{
    struct Case {
        const char* what;
        QSize client;   // the client area, menu bar included, in pixels
        QMargins frame; // as the window manager reports it
        bool invisible; // the frame holds invisible borders
        bool follow;    // the cards follow the window's size
    };
    const Case cases[] = {
        {"openbox, maximized on 1280 x 1024", {1280, 1001}, {0, 23, 0, 0}, false, true},
        {"openbox, a window of the load size", {797, 566}, {2, 24, 2, 2}, false, true},
        {"a 4-pixel border", {1912, 1046}, {4, 30, 4, 4}, false, true},
        {"weston's Xwayland, maximized at 1080p", {1920, 1050}, {33, 62, 33, 33}, true, true},
        {"weston's Xwayland, maximized at 4K", {3840, 2130}, {33, 62, 33, 33}, true, true},
        {"weston's Xwayland, cards of the load size", {1200, 800}, {33, 62, 33, 33}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double outerW = Twips(c.client.width() + c.frame.left() + c.frame.right());
        const double outerH = Twips(c.client.height() + c.frame.top() + c.frame.bottom());
        const double clientW = Twips(c.client.width());
        const BoardFrame f = FitBoardToClient(outerW, outerH, clientW, c.follow);

        EXPECT_LE(RightEdge(f), clientW + 0.5);
        EXPECT_EQ(f.outerHeight, outerH);
        if (!c.invisible) {
            // An ordinary frame: laid out exactly as from the frame's size.
            EXPECT_EQ(f.outerWidth, outerW);
            EXPECT_EQ(f.scale, c.follow ? BoardScale(outerW, outerH) : 1.0);
        } else {
            // Only what lay beyond is taken back: the stock ends at the edge.
            EXPECT_LT(f.outerWidth, outerW);
            EXPECT_GT(RightEdge(f), clientW - Twips(2));
        }
    }
}

} // namespace
} // namespace mornelle::testing
