/*
 * Checks the geometry functions that turn a window size in twips, with an optional scale, into
 * places for the board's controls. LayOutBoard gives every control's top-left corner and the
 * column and row steps. CentreScorePanel places the score panel, and BoardScale picks the scale
 * for a window. The tests pin exact places at the load size, check that doubling both the scale
 * and the window doubles every place, check the chosen scale for common screens, and check that a
 * window smaller than the board still gets a layout.
 */
#include "game/BoardLayout.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace mornelle;

// The layout at the load size, 12015 x 8880 twips; drawn at scale 1 it is
// the same to the last digit.
TEST(BoardLayout, LoadSizeLandsEveryControl)
{
    // The call without a scale and the call with scale 1 must give the same layout at the load
    // size, so the default is scale 1 there.
    for (const BoardLayout& l : {LayOutBoard(12015, 8880), LayOutBoard(12015, 8880, 1.0)}) {
        EXPECT_DOUBLE_EQ(l.Scale, 1.0);
        // The steps can be read off the slots: T(12) is eleven columns from T(1), 60 + 11 × 764.4
        // = 8468.4, and T(48) is three rows below it, 60 + 3 × 1970 = 5970.
        EXPECT_DOUBLE_EQ(l.ColumnStep, 764.4);
        EXPECT_DOUBLE_EQ(l.RowStep, 1970);

        struct Case {
            const char* what;
            TwipPoint got;
            double left, top;
        };
        // T1 fans out from T1(1) by 120 twips left and 180 down per card; CarteAs fans the other
        // way, with CarteAs(4) lowest at 6280 and each lower index 120 left and 180 up.
        const Case cases[] = {
            {"T(1)", l.T[1], 60, 60},
            {"T(12)", l.T[12], 8468.4, 60},
            {"T(13)", l.T[13], 60, 2030},
            {"T(48)", l.T[48], 8468.4, 5970},
            {"Choix1", l.Choix[1], 9768.4, 900},
            {"Choix4", l.Choix[4], 9768.4, 6810},
            {"T1(1)", l.T1[1], 10565, 60},
            {"T1(2)", l.T1[2], 10445, 240},
            {"T1(3)", l.T1[3], 10325, 420},
            {"T1(4)", l.T1[4], 10205, 600},
            {"Encours", l.Encours, 10565, 2660},
            {"LbScore", l.LbScore, 10565, 4580},
            {"LbBonus", l.LbBonus, 10565, 4850},
            {"Label1", l.Label1, 10565, 5120},
            {"CarteAs(4)", l.CarteAs[4], 10565, 6280},
            {"CarteAs(3)", l.CarteAs[3], 10445, 6100},
            {"CarteAs(2)", l.CarteAs[2], 10325, 5920},
            {"CarteAs(1)", l.CarteAs[1], 10205, 5740},
        };
        for (const Case& c : cases) {
            // A small tolerance, because a value like 764.4 has no exact binary form and sums of
            // steps pick up rounding.
            EXPECT_NEAR(c.got.left, c.left, 1e-9) << c.what;
            EXPECT_NEAR(c.got.top, c.top, 1e-9) << c.what;
        }
    }
    for (const TwipPoint& panel : {CentreScorePanel(12015, 8880), CentreScorePanel(12015, 8880, 1.0)}) {
        EXPECT_DOUBLE_EQ(panel.left, 2647.5);
        EXPECT_DOUBLE_EQ(panel.top, 780);
    }
}

// Every place of a layout, for comparing two layouts place by place.
std::vector<TwipPoint> PlacesOf(const BoardLayout& l)
{
    // Element 0 of each array is skipped because places are numbered from 1; the order of
    // appending fixes which index is which place in the pairwise comparison.
    std::vector<TwipPoint> places(l.T.begin() + 1, l.T.end());
    places.insert(places.end(), l.Choix.begin() + 1, l.Choix.end());
    places.insert(places.end(), l.T1.begin() + 1, l.T1.end());
    places.insert(places.end(), l.CarteAs.begin() + 1, l.CarteAs.end());
    places.insert(places.end(), {l.Encours, l.LbScore, l.LbBonus, l.Label1});
    return places;
}

// A board drawn twice as large on a window twice as large is the board of
// the smaller window with every place doubled, at any window size.
TEST(BoardLayout, TwiceTheScaleOnTwiceTheWindowDoublesEveryPlace)
{
    for (const auto& [w, h] : {std::pair{12015.0, 8880.0}, {20000.0, 11000.0}, {9000.0, 7000.0}}) {
        SCOPED_TRACE(::testing::Message() << w << " x " << h);
        const BoardLayout small = LayOutBoard(w, h);
        const BoardLayout large = LayOutBoard(2 * w, 2 * h, 2.0);
        EXPECT_DOUBLE_EQ(large.Scale, 2.0);
        EXPECT_DOUBLE_EQ(large.ColumnStep, 2 * small.ColumnStep);
        EXPECT_DOUBLE_EQ(large.RowStep, 2 * small.RowStep);
        const auto a = PlacesOf(small), b = PlacesOf(large);
        // 48 T slots plus four each of Choix, T1 and CarteAs, and the four labels, make 64 places.
        ASSERT_EQ(a.size(), 48u + 4 + 4 + 4 + 4);
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_DOUBLE_EQ(b[i].left, 2 * a[i].left) << i;
            EXPECT_DOUBLE_EQ(b[i].top, 2 * a[i].top) << i;
        }
        const TwipPoint panel = CentreScorePanel(w, h), largePanel = CentreScorePanel(2 * w, 2 * h, 2.0);
        EXPECT_DOUBLE_EQ(largePanel.left, 2 * panel.left);
        EXPECT_DOUBLE_EQ(largePanel.top, 2 * panel.top);
    }
}

// The scale is the largest at which the load-size board fits, never below 1.
TEST(BoardLayout, ScaleOfTheWindow)
{
    struct Case {
        const char* what;
        double pixelsW, pixelsH;
        double scale;
    };
    // BoardScale takes twips, 15 per pixel. The expected scale is the smaller of height/8880 and
    // width/12015, but never below 1. For 1920 x 1080, 16200/8880 ≈ 1.82 is smaller than
    // 28800/12015 ≈ 2.40. For 1280 x 1024, 19200/12015 ≈ 1.60 is smaller than 15360/8880 ≈ 1.73.
    // For 3000 x 500 the height ratio is below 1, so the result is 1.
    const Case cases[] = {
        {"the load size", 801, 592, 1.0},
        {"1920 x 1080, held by the height", 1920, 1080, 1080 * 15.0 / 8880},
        {"3840 x 2160", 3840, 2160, 2160 * 15.0 / 8880},
        {"1280 x 1024, held by the width", 1280, 1024, 1280 * 15.0 / 12015},
        {"smaller than the load size", 640, 480, 1.0},
        {"wide but low", 3000, 500, 1.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(BoardScale(c.pixelsW * 15, c.pixelsH * 15), c.scale, 1e-12) << c.what;
    EXPECT_NEAR(BoardScale(1920 * 15, 1080 * 15), 1.82, 0.01);
}

// A 1000 x 500 twip window is smaller than the board, so both steps go negative and the grid runs
// backwards: T(12) lands left of T(1) and row 2 above row 1.
TEST(BoardLayout, TinyWindowsFoldTheBoardWithoutFailing)
{
    const BoardLayout l = LayOutBoard(1000, 500);
    EXPECT_LT(l.ColumnStep, 0);
    EXPECT_LT(l.RowStep, 0);
    EXPECT_LT(l.T[12].left, l.T[1].left);
    EXPECT_LT(l.T[13].top, l.T[1].top);
}
