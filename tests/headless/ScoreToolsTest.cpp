/*
 * Checks the headless score tools, which print a score file as a ranked, fixed-width table and
 * convert the games-played counter to and from its text form. The ScoreGameTest fixture supplies a
 * scratch directory `dir` and helpers that write raw records and read bytes back. The printing
 * tests run against files placed there and confirm that the tool only reads them.
 */
#include "scores/ScoreTestSupport.h"

#include "headless/ScoreTools.h"

#include <sstream>

namespace mornelle::testing {
namespace {

TEST_F(ScoreGameTest, ToolPrintsTheFileSortedAsThePanelShowsIt)
{
    // The literal is split after \xE9 because a hex escape swallows every following hex digit, so
    // "\xE9e" would be one oversized escape instead of é followed by e.
    WriteBytes(dir / "Scores.DAT", RawRecord("Zo\xEB", -50, "12:35", 0.0) + RawRecord("B\x01", 7, "9", 0.0) +
                                       RawRecord("Ren\xE9"
                                                 "e",
                                                 1200, "01:05", 36224.0));
    std::ostringstream out;
    EXPECT_EQ(headless::PrintScoreFile(dir / "Scores.DAT", out), 0);
    std::istringstream lines(out.str());
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) all.push_back(line);
    // Fifteen rows come out from three records: the empty slots fill ranks 3 to 14 with 0 points,
    // which outrank Zoë's -50 and push her to rank 15.
    ASSERT_EQ(all.size(), 15u);
    // rank, name in 15 characters, points in 6, time in 5, date
    EXPECT_EQ(all[0], " 1  Renée            "
                      "  1200  01:05  05/03/1999");
    // The control byte in the name prints as '?', and a zero date prints as '-'.
    EXPECT_EQ(all[1], " 2  B?               "
                      "     7  9      -");
    EXPECT_EQ(all[2], " 3                   "
                      "     0         -");
    EXPECT_EQ(all[14], "15  Zoë              "
                       "   -50  12:35  -");
    // The file stays at three 30-byte records, so printing neither pads it to fifteen entries nor
    // rewrites it.
    EXPECT_EQ(ReadBytes(dir / "Scores.DAT").size(), 90u); // only read
}

TEST_F(ScoreGameTest, ToolReportsAFileThatCannotBeRead)
{
    std::ostringstream out;
    EXPECT_EQ(headless::PrintScoreFile(dir / "Scores.DAT", out), 1);
    EXPECT_NE(out.str().find("Scores.DAT"), std::string::npos);
    // A failed read must leave the path absent rather than create an empty score file.
    EXPECT_FALSE(fs::exists(dir / "Scores.DAT"));
}

TEST(ScoreTools, GamesPlayedTextBothWays)
{
    EXPECT_EQ(headless::EncodeGamesPlayedText(99), "1209");
    EXPECT_EQ(headless::DecodeGamesPlayedText("1209"), 99u);
    EXPECT_EQ(headless::DecodeGamesPlayedText(headless::EncodeGamesPlayedText(40000)), 40000u);
}

} // namespace
} // namespace mornelle::testing
