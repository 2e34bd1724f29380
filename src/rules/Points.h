// The points of the score: what the rules add or charge, and the time bonus
// of a won game. The scoring scale panel lists the same numbers.
#pragma once

namespace mornelle {

constexpr int PointsCardPlaced = 20;
constexpr int PointsAceTurned = -30; // an Ace set aside, from the board or the stock
constexpr int PointsEachSecond = -1;
constexpr int PointsPlacementError = -5;
constexpr int PointsUndo = -25;
constexpr int PointsShowAces = -30;
// A hint costs what a refused drop does, so asking is never cheaper than
// trying, and the score table stays fair.
constexpr int PointsHint = PointsPlacementError;

// The time bonus: the whole of it for a game won within a minute, then less
// for each further ten seconds; past the last bracket it no longer falls.
constexpr int BonusStart = 1000;
struct BonusBracket {
    int upToSeconds;
    int bonus;
};
constexpr BonusBracket BonusBrackets[] = {{60, 1000}, {70, 500}, {80, 300}, {90, 200}, {100, 100}};

// The time bonus the clock gives after `elapsed` seconds of play.
constexpr int BonusAfter(int elapsed)
{
    int bonus = BonusStart;
    for (const BonusBracket& bracket : BonusBrackets) {
        bonus = bracket.bonus;
        if (elapsed <= bracket.upToSeconds) break;
    }
    return bonus;
}
static_assert(BonusAfter(0) == 1000 && BonusAfter(61) == 500 && BonusAfter(100) == 100 && BonusAfter(5000) == 100);

} // namespace mornelle
