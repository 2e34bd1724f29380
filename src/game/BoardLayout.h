// Where the board's controls go for a given outer window size, in twips.
#pragma once

#include "base/Twips.h"
#include "rules/Cards.h"

#include <array>

namespace mornelle {

struct TwipPoint {
    double left = 0;
    double top = 0;
};

struct BoardLayout {
    double ColumnStep = 0;
    double RowStep = 0;
    std::array<TwipPoint, SlotCount + 1> T{};    // slots 1..48
    std::array<TwipPoint, RowCount + 1> Choix{}; // row markers 1..4
    std::array<TwipPoint, StockCount + 1> T1{};  // stock 1..4
    TwipPoint Encours;
    TwipPoint LbScore, LbBonus, Label1;
    std::array<TwipPoint, 5> CarteAs{}; // ace places 1..4
    // How many times its load size everything is drawn: every size above
    // (cards, markers, read-outs, panels) is multiplied by it.
    double Scale = 1;
};

// Sizes of the controls, in twips.
constexpr double CardWidthTwips = 1260, CardHeightTwips = 1860;
constexpr double MarkerWidthTwips = 315, MarkerHeightTwips = 300;
constexpr double ReadoutWidthTwips = 915, ReadoutHeightTwips = 315;
constexpr double PicScoreWidthTwips = 6720, PicScoreHeightTwips = 6520;
constexpr double LoadWidthTwips = 12015, LoadHeightTwips = 8880;

// W and H are the window's outer size (frame, caption and menu bar included).
BoardLayout LayOutBoard(double W, double H);

// The scale at which the board fills a window of outer size W x H when the
// cards follow the window's size: the largest at which the board laid out
// for the load size still fits, and never below 1, so that a window up to
// the load size shows the board exactly as it always was.
double BoardScale(double W, double H);

// The board of a window W x H drawn `scale` times larger: laid out as for a
// window of W / scale x H / scale, every place then multiplied by `scale`.
BoardLayout LayOutBoard(double W, double H, double scale);

// Centres the score table panel in the window (outer size W x H).
TwipPoint CentreScorePanel(double W, double H);
// The same for the panel drawn `scale` times larger.
TwipPoint CentreScorePanel(double W, double H, double scale);

// The top-left corner that centres a window of w x h on a screen of
// screenW x screenH (any one unit for all four).
TwipPoint CentreOnScreen(double screenW, double screenH, double w, double h);

} // namespace mornelle
