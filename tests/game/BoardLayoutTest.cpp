#include "game/BoardLayout.h"

#include <gtest/gtest.h>

using namespace mornelle;

// The layout at the load size, 12015 x 8880 twips.
TEST(BoardLayout, LoadSizeLandsEveryControl)
{
    const BoardLayout l = LayOutBoard(12015, 8880);
    EXPECT_DOUBLE_EQ(l.ColumnStep, 764.4);
    EXPECT_DOUBLE_EQ(l.RowStep, 1970);

    struct Case {
        const char* what;
        TwipPoint got;
        double left, top;
    };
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
        EXPECT_NEAR(c.got.left, c.left, 1e-9) << c.what;
        EXPECT_NEAR(c.got.top, c.top, 1e-9) << c.what;
    }
    const TwipPoint panel = CentreScorePanel(12015, 8880);
    EXPECT_DOUBLE_EQ(panel.left, 2647.5);
    EXPECT_DOUBLE_EQ(panel.top, 780);
}

TEST(BoardLayout, TinyWindowsFoldTheBoardWithoutFailing)
{
    const BoardLayout l = LayOutBoard(1000, 500);
    EXPECT_LT(l.ColumnStep, 0);
    EXPECT_LT(l.RowStep, 0);
    EXPECT_LT(l.T[12].left, l.T[1].left);
    EXPECT_LT(l.T[13].top, l.T[1].top);
}
