/*
 * Checks the scores file against bytes built by hand. Each record is 30 bytes (a 15-byte name,
 * 2-byte points, a 5-byte time and an 8-byte date), and fifteen records make the 450 bytes that
 * are read and written. StartUp loads the file into the panel rows, best first, and SaveScores
 * writes the rows back in that sorted order. Other tests fix how missing, short, damaged or
 * unreadable files behave, how stored date values become day-first text and back, and how names
 * move between UTF-8 and Windows-1252 bytes.
 */
#include "ScoreTestSupport.h"

#include "scores/ScoreFile.h"

#include <cmath>
#include <limits>

namespace mornelle::testing {
namespace {

// --- the record layout, against bytes made by hand ---

// Record 1: accented Windows-1252 name, a real date. Record 2: negative
// points, date 0. Record 3: fields cut by a zero byte. Records 4..15: zeros.
std::string HandMadeFile()
{
    std::string f;
    // The first name is exactly 15 bytes of Windows-1252 letters and spaces, so it fills the field
    // with no padding.
    f += std::string("Ren\xE9"
                     "e \xC6r\xF8 \x8C"
                     "uf  ") +
         "\xB0\x04" + "01:05" + std::string("\x00\x00\x00\x00\x00\xB0\xE1\x40", 8);       // 1200, 36224.0 = 05/03/1999
    f += std::string("Zo\xEB            ") + "\xCE\xFF" + "12:35" + std::string(8, '\0'); // -50, no date
    // The zero byte at the third position ends the name after "AB", and the zero after "9" ends
    // the time, although bytes follow in both fields.
    f += std::string("AB\0CDEFGHIJKLMN", 15) + std::string("\x07\x00", 2) + std::string("9\0xyz", 5) +
         std::string(8, '\0');
    // Records 4 to 15 are all zero bytes, which read as empty rows with 0 points.
    f += std::string(12 * 30, '\0');
    return f;
}

TEST_F(ScoreGameTest, HandMadeFileShowsEveryFieldAndSavesBackByteForByte)
{
    const std::string file = HandMadeFile();
    // 15 records of 30 bytes each.
    ASSERT_EQ(file.size(), 450u);
    WriteBytes(ScoresFile(), file);
    StartUp();

    const auto& rows = game->scorePanel.rows;
    // Sorted: 1200, 7, the twelve empty rows (0) in file order, then -50.
    EXPECT_EQ(rows[0].name, "Renée Ærø Œuf  ");
    EXPECT_EQ(rows[0].points, "1200");
    EXPECT_EQ(rows[0].time, "01:05");
    EXPECT_EQ(rows[0].date, "05/03/1999");
    EXPECT_EQ(rows[1].name, "AB");
    EXPECT_EQ(rows[1].points, "7");
    EXPECT_EQ(rows[1].time, "9");
    // A date of 0 is shown as "-".
    EXPECT_EQ(rows[1].date, "-");
    for (int r = 2; r <= 13; ++r) {
        EXPECT_EQ(rows[r].name, "") << r;
        EXPECT_EQ(rows[r].points, "0") << r;
        EXPECT_EQ(rows[r].time, "") << r;
        EXPECT_EQ(rows[r].date, "-") << r;
    }
    EXPECT_EQ(rows[14].name, "Zoë            ");
    EXPECT_EQ(rows[14].points, "-50");
    EXPECT_EQ(rows[14].time, "12:35");
    EXPECT_EQ(rows[14].date, "-");

    // Rows are written in their sorted order, so Renée stays at offset 0 and Zoë moves to the last
    // slot at 14 × 30 = 420.
    game->SaveScores();
    const std::string saved = ReadBytes(ScoresFile());
    ASSERT_EQ(saved.size(), 450u);
    EXPECT_EQ(saved.substr(0, 30), file.substr(0, 30));    // Renée, unchanged
    EXPECT_EQ(saved.substr(420, 30), file.substr(30, 30)); // Zoë, now last, unchanged
    const RawFields ab = ReadRecord(saved, 2);
    EXPECT_EQ(ab.name, "AB             "); // a text ends at its zero byte and is padded again
    EXPECT_EQ(ab.points, 7);
    EXPECT_EQ(ab.time, "9    ");
    // A date of 0 is written back as 0.
    EXPECT_EQ(ab.date, 0.0);
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(ScoreGameTest, MissingFileIsCreatedEmptyAndShowsFifteenEmptyRows)
{
    StartUp();
    ASSERT_TRUE(fs::exists(ScoresFile()));
    // The new file has zero bytes, not fifteen zeroed records.
    EXPECT_EQ(fs::file_size(ScoresFile()), 0u);
    for (const auto& row : game->scorePanel.rows) {
        EXPECT_EQ(row.name, "");
        EXPECT_EQ(row.points, "0");
        EXPECT_EQ(row.time, "");
        EXPECT_EQ(row.date, "-");
    }
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(ScoreGameTest, ShortFileGivesEmptyRowsForWhatItLacks)
{
    // One whole record and the first 20 bytes of the second (name, points
    // and three characters of the time).
    const std::string file =
        RawRecord("First", 500, "00:42", 36224.0) + RawRecord("Second", 300, "01:", 0.0).substr(0, 20);
    WriteBytes(ScoresFile(), file);
    StartUp();
    const auto& rows = game->scorePanel.rows;
    EXPECT_EQ(rows[0].name, "First          ");
    EXPECT_EQ(rows[1].name, "Second         ");
    EXPECT_EQ(rows[1].points, "300");
    EXPECT_EQ(rows[1].time, "01:");
    // The record ends before its date, so the date reads as missing and shows "-".
    EXPECT_EQ(rows[1].date, "-");
    for (int r = 2; r < 15; ++r) EXPECT_EQ(rows[r].name, "") << r;
    EXPECT_EQ(ReadBytes(ScoresFile()), file); // loading never writes
}

TEST_F(ScoreGameTest, RowsAreShownBestFirstAndTiesKeepFileOrder)
{
    std::string file;
    const std::pair<const char*, std::int16_t> records[] = {{"a", 5}, {"b", 10}, {"c", -3},
                                                            {"d", 5}, {"e", 10}, {"f", 0}};
    for (const auto& [name, points] : records) file += RawRecord(name, points, "", 0.0);
    WriteBytes(ScoresFile(), file);
    StartUp();
    // The sort is by points, best first, and keeps file order on ties: b and e both have 10, a and
    // d both have 5, and f's 0 ties with the nine empty rows, coming first because it is earlier
    // in the file.
    const char* expected[] = {"b", "e", "a", "d", "f"};
    for (int r = 0; r < 5; ++r) EXPECT_EQ(TrimTrailingSpaces(game->scorePanel.rows[r].name), expected[r]) << r;
    EXPECT_EQ(TrimTrailingSpaces(game->scorePanel.rows[14].name), "c"); // below the nine empty rows
}

TEST_F(ScoreGameTest, DamagedDatesShowADashAndKeepTheRestOfTheRow)
{
    const double dates[] = {std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            -1.0,
                            2958466.0,
                            1e308};
    std::string file;
    int points = 60;
    // Points run from 60 down to 55, so sorting keeps the six records in file order and row r is
    // checked against 60 − r.
    for (double d : dates) file += RawRecord("Bad", static_cast<std::int16_t>(points--), "03:14", d);
    // A seventh record of 15 + 2 + 5 + 8 = 30 bytes of stray values. Its points read as 42, which
    // places it at row 6, below the six records with 55 and more.
    file += std::string("\xFF\x00\x81garbage\x90\x9D\x8D\x8F\x01\x02", 15) + std::string("\x2A\x00", 2) +
            std::string("\xFF\xFE\x00\x01\x02", 5) + "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF";
    WriteBytes(ScoresFile(), file);
    StartUp();
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(game->scorePanel.rows[r].name, "Bad            ") << r;
        EXPECT_EQ(game->scorePanel.rows[r].points, std::to_string(60 - r)) << r;
        EXPECT_EQ(game->scorePanel.rows[r].time, "03:14") << r;
        EXPECT_EQ(game->scorePanel.rows[r].date, "-") << r;
    }
    EXPECT_EQ(game->scorePanel.rows[6].name, "\u00FF"); // ends at its zero byte
    EXPECT_EQ(game->scorePanel.rows[6].points, "42");
    EXPECT_EQ(game->scorePanel.rows[6].date, "-");
    // Damaged fields raise no message; only the bad parts are replaced.
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(ScoreGameTest, SavingKeepsBytesBeyondTheFifteenthRecord)
{
    std::string file;
    for (int i = 0; i < 15; ++i) file += RawRecord("X", static_cast<std::int16_t>(100 - i), "00:01", 0.0);
    file += "kept as it was";
    WriteBytes(ScoresFile(), file);
    StartUp();
    game->SaveScores();
    const std::string saved = ReadBytes(ScoresFile());
    // 450 bytes of records plus the 14 bytes of "kept as it was".
    ASSERT_EQ(saved.size(), 464u);
    EXPECT_EQ(saved.substr(450), "kept as it was");
}

TEST_F(ScoreGameTest, FileThatCannotBeReadIsReportedAndThePanelKeepsWhatItShowed)
{
    // Two ways to make the read fail: the scores path is itself a folder, or the data folder would
    // have to lie under a regular file and so cannot exist.
    enum How { ScoresIsAFolder, FolderUnderAFile };
    const struct {
        const char* what;
        How how;
    } cases[] = {{"Scores.DAT is a folder", ScoresIsAFolder}, {"data folder under a regular file", FolderUnderAFile}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        services.messages.clear();
        fs::path data = dir / c.what;
        fs::create_directories(data);
        if (c.how == ScoresIsAFolder) {
            fs::create_directories(data / "Scores.DAT");
        } else {
            WriteBytes(data / "plain", "x");
            data = data / "plain" / "sub";
        }
        // The game is rebuilt on the new data folder before memory is changed, so the changes
        // below are what a failed load must leave alone.
        game = std::make_unique<Game>(services, Folders{dir, data});
        // Rows left unsorted in memory must stay so: the sort is skipped too.
        game->EditScoreTable().rows[1].points = 5;
        game->EditScoreTable().rows[2].points = 9;
        // A marked new-entry row; the loop at the end checks that no row is highlighted cyan after
        // the failed read.
        game->SetNewEntryRow(3);
        StartUp();

        // The messages were cleared at the start of the case, so exactly one critical message
        // comes from this load.
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].title, "Oups... !");
        EXPECT_EQ(services.messages[0].text, "Erreur lors de la lecture des Scores");
        EXPECT_EQ(services.messages[0].icon, MessageIcon::Critical);
        EXPECT_EQ(game->scoreTable.rows[1].points, 5);
        EXPECT_EQ(game->scoreTable.rows[2].points, 9);
        // Every panel row shows the placeholder texts instead of table data.
        for (const auto& row : game->scorePanel.rows) {
            EXPECT_EQ(row.name, "--------------");
            EXPECT_EQ(row.points, "0");
            EXPECT_EQ(row.time, "00:00");
            EXPECT_EQ(row.date, "   /   /   ");
            EXPECT_NE(row.colour, RowColour::Cyan); // no highlight either
        }
        EXPECT_EQ(game->scorePanel.LbNumber, "0"); // the program goes on
    }
}

// --- dates ---

TEST(ScoreDates, StoredValueIsShownAsItsDay)
{
    const struct {
        double stored;
        const char* shown;
    } cases[] = {
        {0.0, "-"},
        {-0.0, "-"},
        {1.0, "31/12/1899"},
        {60.0, "28/02/1900"},
        {36224.0, "05/03/1999"},
        {36224.75, "05/03/1999"},
        {36585.0, "29/02/2000"},
        {46369.0, "13/12/2026"},
        {2958465.0, "31/12/9999"},
        {2958466.0, "-"},
        {-1.0, "-"},
        {1e308, "-"},
        {std::numeric_limits<double>::quiet_NaN(), "-"},
        {std::numeric_limits<double>::infinity(), "-"},
    };
    // Zero (either sign) means no date. The fraction is dropped, so 36224.75 shows the same day as
    // 36224.0. Values below 1, above 2958465 (the last accepted day), NaN and infinities also show
    // "-".
    for (const auto& c : cases) EXPECT_EQ(DateTextOfOle(c.stored), c.shown) << c.stored;
}

TEST(ScoreDates, TextIsReadDayFirst)
{
    const struct {
        const char* text;
        double stored;
    } cases[] = {
        {"05/03/1999", 36224.0},
        {"5/3/1999", 36224.0},
        {"29/02/2000", 36585.0},
        {"31/12/9999", 2958465.0},
        {"-", 0.0},
        {"   /   /   ", 0.0},
        {"31/02/2000", 0.0},
        {"29/02/1900", 0.0},
        {"13/13/2000", 0.0},
        {"01/01/10000", 0.0},
        {"30/12/1899", 0.0},
        {"05-03-1999", 0.0},
        {"", 0.0},
        {"05/03/1999/", 0.0},
    };
    // Text is read day first, and one-digit days and months are accepted. Impossible days, years
    // past 9999, 30/12/1899 (which would be day 0), other separators, an empty text and a trailing
    // slash all give 0.
    for (const auto& c : cases) EXPECT_EQ(OleDateOfText(c.text), c.stored) << c.text;
}

// --- Windows-1252 ---

TEST(ScoreText, EveryByteReadsBackAsItself)
{
    std::string all;
    // Bytes 1 to 255; byte 0 is left out of the round trip.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(ScoreText, CharactersWithoutAByteBecomeQuestionMarks)
{
    const struct {
        const char* utf8;
        const char* bytes;
    } cases[] = {
        {"Zoé", "Zo\xE9"},
        {"€Œ“”", "\x80\x8C\x93\x94"},
        {"Łukasz", "?ukasz"},
        {"日本", "??"},
        {"a\xFF"
         "b",
         "a?b"},
        {"\xF0\x9F\x82\xA1!", "?!"},
        {"\xC3", "?"},
        {"\xE9t\xE9", "?t?"},
    };
    // Each character with no Windows-1252 byte becomes one "?", and so does each malformed UTF-8
    // piece, such as a lone lead byte or a stray byte in the middle.
    for (const auto& c : cases) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
}

TEST(ScoreText, FitCountsCharactersNotBytes)
{
    // FitText cuts or pads with spaces to a count of characters: "Zoé" is 4 bytes but 3
    // characters, so 12 blanks are added, and 17 "é" are cut to 15.
    EXPECT_EQ(FitText("Jean-Christophe Dupont", 15), "Jean-Christophe");
    EXPECT_EQ(FitText("Zoé", 15), "Zoé            ");
    EXPECT_EQ(FitText("", 5), "     ");
    EXPECT_EQ(FitText("ééééééééééééééééé", 15), "ééééééééééééééé");
    EXPECT_EQ(FitText("100:05", 5), "100:0");
}

} // namespace
} // namespace mornelle::testing
