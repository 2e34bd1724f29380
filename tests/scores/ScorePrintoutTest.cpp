// The printed page as a plan: where each text goes, in which style and
// colour, with a width function whose results differ by style so that a
// width measured in the wrong font shows.
#include "scores/ScorePrintout.h"
#include "Version.h"

#include "scores/ScoreTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace mornelle::testing {
namespace {

// 0.2 cm per character at 12 pt, scaled by size; bold adds a quarter and
// italic a tenth.
double FakeWidthCm(const std::string& text, double sizePt, bool bold, bool italic)
{
    // For example, "Mornelle" at 20 pt italic measures 0.2 × 8 × 20 / 12 × 1.1 ≈ 2.933 cm, so the
    // centred title starts at 9.5 − 1.467 ≈ 8.033.
    double w = 0.2 * static_cast<double>(text.size()) * sizePt / 12.0;
    if (bold) w *= 1.25;
    if (italic) w *= 1.1;
    return w;
}

ScorePrintoutTexts FrenchTexts()
{
    return {
        "Mornelle", "Table des scores...", "Nombre de Partie effectué :", "12", CalendarDate{2026, 3, 5}, VersionText};
}

std::vector<PrintItem> Plan(const std::string& bytes, LogoPixels logo = {})
{
    // Every plan uses the fake width, so a position computed with the wrong style gives a
    // different number.
    return PlanScorePage(bytes, FrenchTexts(), FakeWidthCm, logo);
}

// The texts of the rows, six per row, in printing order.
std::vector<PrintItem> RowTexts(const std::vector<PrintItem>& page)
{
    std::vector<PrintItem> rows;
    for (const PrintItem& item : page)
        if (item.kind == PrintItem::Kind::Text && item.y >= 7.9 && item.y <= 18.7) rows.push_back(item);
    return rows;
}

const PrintItem& Cell(const std::vector<PrintItem>& rows, int n, int column)
{
    // n counts from 1 and there are six texts per row: row 2, column Name is index 1 × 6 + 2 = 8.
    // at() throws when the plan has fewer items.
    return rows.at(static_cast<std::size_t>((n - 1) * 6 + column));
}

std::string Padded(std::string name)
{
    // resize pads a short name with blanks to the 15-character field, as the plan prints it.
    name.resize(15, ' ');
    return name;
}

// The enumerator values match the order of the six texts within a row.
enum Column { Rank, Dash, Name, Points, Time, Date };

std::string FullFile()
{
    std::string bytes;
    // Row n gets 2000 − 100n points (1900 down to 500), a time ending in n % 10 (row 10 gives
    // "01:20"), and a date one day later per row.
    for (int n = 1; n <= 15; ++n)
        bytes += RawRecord("Joueur" + std::to_string(n), static_cast<std::int16_t>(2000 - 100 * n),
                           "01:2" + std::to_string(n % 10), 36224.0 + n);
    return bytes;
}

TEST(ScorePrintout, FrameTitleLogoAndSubtitleComeFirstInOrder)
{
    const auto page = Plan("");
    ASSERT_GE(page.size(), 5u);
    EXPECT_EQ(page[0].kind, PrintItem::Kind::Rect);
    // The frame around the page comes first, then the rule under the title band.
    EXPECT_EQ((std::array{page[0].x, page[0].y, page[0].x2, page[0].y2}), (std::array{0.5, 0.5, 20.0, 27.0}));
    EXPECT_EQ(page[1].kind, PrintItem::Kind::Line);
    EXPECT_EQ((std::array{page[1].x, page[1].y, page[1].x2, page[1].y2}), (std::array{0.5, 1.5, 20.0, 1.5}));

    const PrintItem& title = page[2];
    EXPECT_EQ(title.text, "Mornelle");
    EXPECT_TRUE(title.bold);
    EXPECT_TRUE(title.italic);
    EXPECT_EQ(title.sizePt, 20);
    EXPECT_EQ(title.y, 0.6);
    // Centred by the width of the italic, not yet bold, title.
    EXPECT_DOUBLE_EQ(title.x, 9.5 - FakeWidthCm("Mornelle", 20, false, true) / 2);

    const PrintItem& logo = page[3];
    EXPECT_EQ(logo.kind, PrintItem::Kind::Picture);
    EXPECT_DOUBLE_EQ(logo.x, 2);
    EXPECT_DOUBLE_EQ(logo.y, 2);
    // With no logo pixels, the picture still gets a fixed size of 5.068 by 4.032 cm.
    EXPECT_NEAR(logo.x2 - logo.x, 5.068, 1e-9);
    EXPECT_NEAR(logo.y2 - logo.y, 4.032, 1e-9);

    const PrintItem& subtitle = page[4];
    EXPECT_EQ(subtitle.text, "Table des scores...");
    EXPECT_EQ((std::array{subtitle.x, subtitle.y, subtitle.sizePt}), (std::array{9.0, 3.5, 24.0}));
    EXPECT_TRUE(subtitle.bold);
    EXPECT_FALSE(subtitle.italic);

    // Every item uses one font family, and every item that is not text is black.
    for (const PrintItem& item : page) {
        EXPECT_EQ(item.family, "Times New Roman");
        if (item.kind != PrintItem::Kind::Text) {
            EXPECT_EQ(item.colour, PrintBlack);
        }
    }
}

TEST(ScorePrintout, LogoSizeFollowsThePicture)
{
    // At 0.028 cm per pixel, 100 by 50 pixels give 2.8 by 1.4 cm from the corner at (2, 2).
    const auto page = Plan("", LogoPixels{100, 50});
    EXPECT_NEAR(page[3].x2, 2 + 2.8, 1e-9);
    EXPECT_NEAR(page[3].y2, 2 + 1.4, 1e-9);
}

TEST(ScorePrintout, RowsAreAtTheirHeightsWithTheirColumnsAndStyles)
{
    const auto rows = RowTexts(Plan(FullFile()));
    // 15 rows of 6 texts.
    ASSERT_EQ(rows.size(), 90u);
    struct Case {
        int n;
        double y;
    };
    // Row 1 sits at 8.0 and row 2 at 9.5, then each row is 0.7 lower: row 3 at 10.2, row 14 at 9.5
    // + 12 × 0.7 = 17.9, row 15 at 18.6.
    for (const Case c : {Case{1, 8.0}, Case{2, 9.5}, Case{3, 10.2}, Case{14, 17.9}, Case{15, 18.6}}) {
        SCOPED_TRACE(c.n);
        for (int column = Rank; column <= Date; ++column) EXPECT_NEAR(Cell(rows, c.n, column).y, c.y, 1e-9);
        EXPECT_EQ(Cell(rows, c.n, Rank).text, std::to_string(c.n));
        EXPECT_EQ(Cell(rows, c.n, Dash).text, "-");
        // The whole 15-character field, trailing blanks kept.
        EXPECT_EQ(Cell(rows, c.n, Name).text, Padded("Joueur" + std::to_string(c.n)));
        EXPECT_EQ(Cell(rows, c.n, Points).text, std::to_string(2000 - 100 * c.n));
        EXPECT_EQ(Cell(rows, c.n, Time).text, "01:2" + std::to_string(c.n % 10));
        // Row n's day is 5 + n, with a leading zero while it is below 10, which is when n < 5.
        EXPECT_EQ(Cell(rows, c.n, Date).text, (c.n < 5 ? "0" : "") + std::to_string(5 + c.n) + "/03/1999");
    }
    struct Style {
        Column column;
        double x;
        bool bold;
    };
    // Points are left out here because their x depends on the text's width; they are checked
    // separately.
    for (const Style s : {Style{Rank, 3, true}, Style{Dash, 3.5, false}, Style{Name, 4, true}, Style{Time, 13, false},
                          Style{Date, 15, false}}) {
        for (int n = 1; n <= 15; ++n) {
            const PrintItem& item = Cell(rows, n, s.column);
            EXPECT_EQ(item.x, s.x) << "column " << s.column << " row " << n;
            EXPECT_EQ(item.bold, s.bold) << "column " << s.column << " row " << n;
            EXPECT_FALSE(item.italic);
            EXPECT_EQ(item.sizePt, 12);
        }
    }
    EXPECT_EQ(Cell(rows, 1, Date).text, "06/03/1999");
}

TEST(ScorePrintout, PointsEndAtElevenCentimetres)
{
    std::string bytes;
    // Includes both ends of the 16-bit range, where the texts are longest.
    const std::int16_t points[] = {32767, 5, -120, -32768, 400};
    for (std::int16_t p : points) bytes += RawRecord("X", p, "00:10", 0);
    const auto rows = RowTexts(Plan(bytes));
    for (int n = 1; n <= 5; ++n) {
        const PrintItem& item = Cell(rows, n, Points);
        EXPECT_EQ(item.text, std::to_string(points[n - 1]));
        EXPECT_TRUE(item.bold);
        // The right edge is fixed, so x = 11 minus the bold width: "5" is 0.2 × 1.25 = 0.25 cm
        // wide and starts at 10.75.
        EXPECT_NEAR(item.x + FakeWidthCm(item.text, 12, true, false), 11.0, 1e-9) << item.text;
    }
}

TEST(ScorePrintout, RowColours)
{
    struct Case {
        const char* what;
        std::vector<std::int16_t> points; // rows beyond these are missing from the file
        std::vector<PrintColour> expected;
    };
    // The first row is green unless its points are 0. Any row with 0 points, including rows the
    // file lacks, is grey, and the rest are black.
    const PrintColour G = BestRowGreen, K = PrintBlack, Y = EmptyRowGrey;
    const Case cases[] = {
        {"full table", {900, 800, 700}, {G, K, K, Y}},
        {"best row with no points", {0, 50, -5}, {Y, K, K, Y}},
        {"negative points are not grey", {-10, -20}, {G, K, Y}},
        {"zero in the middle", {30, 0, 10}, {G, Y, K, Y}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes;
        for (std::int16_t p : c.points) bytes += RawRecord("Name", p, "00:30", 36224.0);
        const auto rows = RowTexts(Plan(bytes));
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            for (int column = Rank; column <= Date; ++column)
                EXPECT_EQ(Cell(rows, static_cast<int>(i) + 1, column).colour, c.expected[i])
                    << "row " << i + 1 << " column " << column;
    }
}

TEST(ScorePrintout, AfterDeletionEveryRowIsGreyAndEmpty)
{
    // An empty file, fifteen zeroed records and a 17-byte fragment all print fifteen grey, empty
    // rows.
    for (const std::string& bytes : {std::string(), std::string(450, '\0'), std::string(17, '\0')}) {
        const auto rows = RowTexts(Plan(bytes));
        ASSERT_EQ(rows.size(), 90u);
        for (int n = 1; n <= 15; ++n) {
            for (int column = Rank; column <= Date; ++column) EXPECT_EQ(Cell(rows, n, column).colour, EmptyRowGrey);
            EXPECT_EQ(Cell(rows, n, Rank).text, std::to_string(n));
            EXPECT_EQ(Cell(rows, n, Name).text, "");
            EXPECT_EQ(Cell(rows, n, Points).text, "0");
            EXPECT_EQ(Cell(rows, n, Time).text, "");
            EXPECT_EQ(Cell(rows, n, Date).text, ""); // date 0 prints nothing
        }
    }
}

TEST(ScorePrintout, SavedPlaceholderRowsPrintWithoutDate)
{
    std::string bytes = RawRecord("Ann", 1500, "01:05", 36224.0);
    // Rows filled with dashes and a date of 0 print their name and time as stored but no date.
    for (int n = 2; n <= 15; ++n) bytes += RawRecord("-------------- ", 0, "00:00", 0);
    const auto rows = RowTexts(Plan(bytes));
    EXPECT_EQ(Cell(rows, 1, Date).text, "05/03/1999");
    EXPECT_EQ(Cell(rows, 2, Name).text, "-------------- ");
    EXPECT_EQ(Cell(rows, 2, Time).text, "00:00");
    EXPECT_EQ(Cell(rows, 2, Date).text, "");
}

TEST(ScorePrintout, RowsKeepTheFileOrder)
{
    // The page prints the file as it is, not sorted.
    const std::string bytes = RawRecord("Low", 10, "00:10", 0) + RawRecord("High", 900, "00:20", 0);
    const auto rows = RowTexts(Plan(bytes));
    EXPECT_EQ(Cell(rows, 1, Name).text, "Low            ");
    EXPECT_EQ(Cell(rows, 2, Name).text, "High           ");
}

TEST(ScorePrintout, GamesLineAndFooterEndThePage)
{
    const auto page = Plan(FullFile());
    ASSERT_GE(page.size(), 2u);
    // The games line and the footer are the last two items.
    const PrintItem& games = page[page.size() - 2];
    // The label, the count and a closing full stop.
    EXPECT_EQ(games.text, "Nombre de Partie effectué :  12.");
    EXPECT_EQ((std::array{games.x, games.y, games.sizePt}), (std::array{3.0, 22.0, 12.0}));
    EXPECT_FALSE(games.bold);
    EXPECT_EQ(games.colour, PrintBlack);

    const PrintItem& footer = page.back();
    EXPECT_EQ(footer.text, std::string("05/03/2026 - ") + VersionText);
    EXPECT_EQ((std::array{footer.x, footer.y, footer.sizePt}), (std::array{0.5, 27.1, 6.0}));
    EXPECT_FALSE(footer.bold);
    EXPECT_FALSE(footer.italic);
    EXPECT_EQ(footer.colour, PrintBlack);
    // Five header items, 90 row texts and two closing lines.
    EXPECT_EQ(page.size(), 5u + 90u + 2u);
}

TEST(ScorePrintout, CodePageNamesComeOutAsUnicode)
{
    // The name byte is read through the code page and printed as UTF-8, padded to 15 characters.
    const auto rows = RowTexts(Plan(RawRecord("Zo\xeb", 10, "00:10", 0)));
    EXPECT_EQ(Cell(rows, 1, Name).text, "Zoë            ");
}

} // namespace
} // namespace mornelle::testing
