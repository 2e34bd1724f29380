// A rectangle given in twips, as the panels' controls are placed.
#pragma once

#include "base/Twips.h"

#include <QRect>

namespace mornelle {

inline QRect TwipRect(int left, int top, int width, int height) { return {Px(left), Px(top), Px(width), Px(height)}; }

} // namespace mornelle
