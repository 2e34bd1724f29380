// Window positions and sizes are given in twips, 1/1440 inch: 15 twips to a
// pixel at 96 dots per inch.
#pragma once

namespace mornelle {

constexpr double TwipsPerPixel = 15.0;

// The nearest pixel, halves away from zero.
constexpr int Px(double twips)
{
    const double pixels = twips / TwipsPerPixel;
    return static_cast<int>(pixels < 0 ? pixels - 0.5 : pixels + 0.5);
}

constexpr double Twips(double pixels) { return pixels * TwipsPerPixel; }

// A font size in points as pixels at 96 dots per inch, so that texts keep
// their places whatever the screen's resolution.
constexpr int PixelsOfPoints(double points) { return static_cast<int>(points * 96.0 / 72.0 + 0.5); }

static_assert(Px(7) == 0 && Px(8) == 1 && Px(12015) == 801 && Px(-8) == -1);

} // namespace mornelle
