// A rectangle given in twips, as the panels' controls are placed.
#pragma once

#include "base/Twips.h"

#include <QRect>
#include <QSize>
#include <cmath>

namespace mornelle {

inline QRect TwipRect(int left, int top, int width, int height) { return {Px(left), Px(top), Px(width), Px(height)}; }

// A panel of w x h pixels drawn `scale` times larger.
inline QSize ScaledPanelSize(int w, int h, double scale)
{
    return {static_cast<int>(std::lround(w * scale)), static_cast<int>(std::lround(h * scale))};
}

} // namespace mornelle
