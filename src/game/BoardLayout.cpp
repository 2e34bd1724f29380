/*
 * Places each board control for a window's outer size, in twips. The unscaled LayOutBoard spaces
 * the slots in rows from the width and height, and hangs the stock, hand, read-outs and ace places
 * off the right edge. The scaled overload lays out W/scale x H/scale, then multiplies every point
 * and step by scale.
 */
#include "game/BoardLayout.h"

#include <algorithm>

namespace mornelle {

namespace {
// The stock keeps its design tops; the layout moves it sideways only.
constexpr std::array<double, StockCount + 1> StockTops{0, 60, 240, 420, 600};
} // namespace

BoardLayout LayOutBoard(double W, double H)
{
    BoardLayout l;
    // At the load size 12015 x 8880: ColumnStep = (12015 - 2460) / 12.5 = 764.4 and RowStep =
    // (8880 - 1000) / 4 = 1970.
    l.ColumnStep = (W - 2460) / 12.5;
    l.RowStep = (H - 1000) / 4;

    double x = 60, y = 60;
    for (int i = 1; i <= SlotCount; ++i) {
        l.T[i] = {x, y};
        x += l.ColumnStep;
        if (i % SlotsPerRow == 0) {
            x = 60;
            y += l.RowStep;
        }
    }
    for (int row = 1; row <= RowCount; ++row) {
        const TwipPoint last = l.T[row * SlotsPerRow];
        // Each row marker sits below and to the right of that row's last slot.
        l.Choix[row] = {last.left + 1300, last.top + 840};
    }
    for (int k = 1; k <= StockCount; ++k) l.T1[k] = {W - 1450 - 120.0 * (k - 1), StockTops[k]};

    l.Encours = {W - 1450, l.T1[4].top + 2060};
    l.LbScore = {l.Encours.left, l.Encours.top + 1920};
    l.LbBonus = {l.Encours.left, l.Encours.top + 2190};
    l.Label1 = {l.Encours.left, l.Encours.top + 2460};

    l.CarteAs[4] = {W - 1450, H - 2600};
    // Each ace place is 120 twips left of and 180 above the next one, working back from the
    // fourth.
    for (int a = 3; a >= 1; --a) l.CarteAs[a] = {l.CarteAs[a + 1].left - 120, l.CarteAs[a + 1].top - 180};
    return l;
}

double BoardScale(double W, double H) { return std::max(1.0, std::min(W / LoadWidthTwips, H / LoadHeightTwips)); }

BoardLayout LayOutBoard(double W, double H, double scale)
{
    // A zero, negative or NaN scale falls back to 1, so the divisions below never divide by zero.
    if (!(scale > 0)) scale = 1;
    BoardLayout l = LayOutBoard(W / scale, H / scale);
    const auto grow = [scale](TwipPoint& at) { at = {at.left * scale, at.top * scale}; };
    for (TwipPoint& at : l.T) grow(at);
    for (TwipPoint& at : l.Choix) grow(at);
    for (TwipPoint& at : l.T1) grow(at);
    for (TwipPoint& at : l.CarteAs) grow(at);
    for (TwipPoint* at : {&l.Encours, &l.LbScore, &l.LbBonus, &l.Label1}) grow(*at);
    l.ColumnStep *= scale;
    l.RowStep *= scale;
    l.Scale = scale;
    return l;
}

TwipPoint CentreScorePanel(double W, double H)
{
    return {(W - PicScoreWidthTwips) / 2, (H - PicScoreHeightTwips - 800) / 2};
}

TwipPoint CentreScorePanel(double W, double H, double scale)
{
    if (!(scale > 0)) scale = 1;
    const TwipPoint at = CentreScorePanel(W / scale, H / scale);
    return {at.left * scale, at.top * scale};
}

TwipPoint CentreOnScreen(double screenW, double screenH, double w, double h)
{
    return {(screenW - w) / 2, (screenH - h) / 2};
}

} // namespace mornelle
