#include "shell/FrameFit.h"

#include "game/BoardLayout.h"

#include <algorithm>

namespace mornelle {

BoardFrame FitBoardToClient(double outerWidth, double outerHeight, double clientWidth, bool followWindow)
{
    BoardFrame f{outerWidth, outerHeight, 1};
    // The scale follows the width too: a few passes settle both.
    for (int pass = 0; pass < 4; ++pass) {
        f.scale = followWindow ? BoardScale(f.outerWidth, f.outerHeight) : 1;
        const BoardLayout l = LayOutBoard(f.outerWidth, f.outerHeight, f.scale);
        // The stock and the hand's column (read-outs, deal number) are the
        // rightmost controls: the slots and markers shrink with the width.
        const double right = std::max(l.T1[1].left, l.Encours.left) + CardWidthTwips * f.scale;
        const double beyond = right - clientWidth;
        if (beyond < 1) break;
        const double narrower = std::max(clientWidth, f.outerWidth - beyond);
        if (narrower >= f.outerWidth) break;
        f.outerWidth = narrower;
    }
    return f;
}

} // namespace mornelle
