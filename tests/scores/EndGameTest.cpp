/*
 * Tests what happens when a game ends through EndWith. It checks the board and menu state
 * afterwards and the bonus rule. It checks whether and where a score enters the fifteen-row table,
 * the name prompt and the default it remembers, and negative scores with clocks that are too long.
 * It also checks that a table which cannot be written still shows the new entry. CyanRows and
 * FileRowOf read the panel and the raw file bytes. FullDisk lowers the process file-size limit for
 * its own lifetime.
 */
#include "ScoreTestSupport.h"

#include "scores/ScoreFile.h"

#include <csignal>
#include <sys/resource.h>

namespace mornelle::testing {
namespace {

// A full table of fifteen points values falling by 100, from 1500 down to 100.
constexpr std::array<std::int16_t, 15> Descending{1500, 1400, 1300, 1200, 1100, 1000, 900, 800,
                                                  700,  600,  500,  400,  300,  200,  100};

// The tests expect at most one cyan row, the new entry's, once a game has ended.
int CyanRows(const Game& g)
{
    int n = 0;
    for (const auto& row : g.scorePanel.rows) n += row.colour == RowColour::Cyan ? 1 : 0;
    return n;
}

// Where a name stands in the file, 1..15, or 0.
int FileRowOf(const std::string& file, const std::string& name15)
{
    // Records are numbered from 1, and name15 must match the stored 15-character field, padding
    // included.
    for (int n = 1; n <= 15; ++n)
        if (ReadRecord(file, n).name == name15) return n;
    return 0;
}

TEST_F(ScoreGameTest, EndingStopsTheGameAndSetsTheMenus)
{
    StartUp();
    // Each flag and menu is set to the opposite of what EndWith should leave, so every check below
    // sees a change.
    game->EditBoard().UndoArmed = true;
    game->EditBoard().TimerOn = true;
    game->EditBoard().menus = {false, true, true, true, true, false, false, true};
    // A suit is placed in row 2 and marked taken so that EndWith can be seen to clear both.
    game->EditBoard().RowSuit[2] = Suit::Pique;
    game->EditBoard().Taken(Suit::Pique) = true;
    // The store's count is changed after StartUp, so the 99 below can only come from reading the
    // store again at the end.
    services.store["Windows"] = "1209";
    EndWith(-20);

    const Board& b = game->board;
    EXPECT_FALSE(b.GameInProgress);
    EXPECT_FALSE(b.TimerOn);
    EXPECT_FALSE(b.UndoArmed);
    EXPECT_TRUE(b.PicScoreVisible);
    EXPECT_FALSE(b.menus.MnAs || b.menus.MnFin || b.menus.MnUndo || b.menus.MnPause);
    EXPECT_TRUE(b.menus.MnPulzze && b.menus.MnDelScores && b.menus.MnNew);
    EXPECT_EQ(b.RowSuit[2], Suit::Rien);
    EXPECT_FALSE(b.Taken(Suit::Pique));
    EXPECT_EQ(game->GamesPlayed(), 99u); // read again from the store
    EXPECT_EQ(game->scorePanel.LbNumber, "99");
}

// With 48 slots placed the bonus is paid: 700 + 500 = 1200, and LbBonus shows "0". With 47 placed
// the score stays 700 and LbBonus still shows 500.
TEST_F(ScoreGameTest, BonusCountsOnlyWhenEverySlotIsPlaced)
{
    const struct {
        int placed;
        std::int16_t points;
        const char* lbBonus;
    } cases[] = {{48, 1200, "0"}, {47, 700, "500"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placed);
        // A fresh game and no scores file for each case, so the score always lands as record 1.
        game = std::make_unique<Game>(services, Folders{dir, dir});
        fs::remove(ScoresFile());
        StartUp();
        // Slots are indexed from 1 to SlotCount, and the first c.placed of them are marked placed.
        for (int s = 1; s <= SlotCount; ++s) game->EditBoard().SlotPlaced[s] = s <= c.placed;
        game->EditBoard().Bonus = 500;
        EndWith(700);
        EXPECT_EQ(game->board.Score, c.points);
        EXPECT_EQ(game->board.LbScore(), std::to_string(c.points));
        EXPECT_EQ(game->board.LbBonus(), std::string(c.lbBonus));
        EXPECT_EQ(ReadRecord(ReadBytes(ScoresFile()), 1).points, c.points);
    }
}

TEST_F(ScoreGameTest, WhetherTheScoreEntersTheTable)
{
    constexpr std::array<std::int16_t, 15> Empty{};
    // Rows 14 and 15 both hold 100, so a new 100 must go below both and push the old row 15 out.
    constexpr std::array<std::int16_t, 15> TieAtTheEnd{1500, 1400, 1300, 1200, 1100, 1000, 900, 800,
                                                       700,  600,  500,  400,  300,  100,  100};
    const struct {
        const char* what;
        std::array<std::int16_t, 15> table;
        std::int16_t score;
        int fileRow; // where the new entry lands, 0 when it does not enter
    } cases[] = {
        {"equal to row 15, below the older equal entry", TieAtTheEnd, 100, 15},
        {"below row 15", Descending, 99, 0},
        {"zero, with empty rows left", Empty, 0, 0},
        {"negative, with empty rows left", Empty, -5, 0},
        {"in the middle", Descending, 1250, 4},
        {"new best", Descending, 2000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Services are reset per case, so sounds and asked hold only this case's events.
        services = ScoreServices{};
        services.nameAnswers.push_back("Newcomer");
        game = std::make_unique<Game>(services, Folders{dir, dir});
        EnableScoreSounds();
        WriteTable(c.table);
        const std::string before = ReadBytes(ScoresFile());
        StartUp();
        // A stale cyan row checks that EndWith clears earlier colours before marking the new
        // entry.
        game->EditScorePanel().rows[5].colour = RowColour::Cyan; // left by an earlier game
        EndWith(c.score);

        const std::string after = ReadBytes(ScoresFile());
        // The panel is 0-based: file row 4 is panel row 3. When the score does not enter, the
        // new-entry row reads 0.
        const int expectedRow = c.fileRow == 0 ? 0 : c.fileRow - 1;
        EXPECT_EQ(game->NewEntryRow(), expectedRow);
        EXPECT_EQ(game->scorePanel.rows[0].colour, RowColour::Yellow);
        // Row 0 stays yellow even for a new best, so a cyan row is expected only when the entry
        // lands at file row 2 or lower.
        EXPECT_EQ(CyanRows(*game), c.fileRow >= 2 ? 1 : 0);
        if (c.fileRow == 0) {
            EXPECT_EQ(services.sounds, std::vector<std::string>{"not-on-table.wav"});
            EXPECT_TRUE(services.asked.empty());
            // A score that does not enter leaves the file byte for byte as it was, and no name is
            // asked.
            EXPECT_EQ(after, before);
            continue;
        }
        EXPECT_EQ(services.sounds, std::vector<std::string>{"on-table.wav"});
        EXPECT_EQ(FileRowOf(after, "Newcomer       "), c.fileRow);
        EXPECT_EQ(game->scorePanel.rows[static_cast<std::size_t>(expectedRow)].name, "Newcomer       ");
        if (c.fileRow >= 2) {
            EXPECT_EQ(game->scorePanel.rows[static_cast<std::size_t>(expectedRow)].colour, RowColour::Cyan);
        }
        // The former last entry is gone; every other entry is still there.
        int kept = 0;
        // Each of the 15 old names is looked up in the new file. Fourteen must remain, and the old
        // row 15 must be gone.
        for (int n = 1; n <= 15; ++n) kept += FileRowOf(after, ReadRecord(before, n).name) != 0 ? 1 : 0;
        EXPECT_EQ(kept, 14);
        EXPECT_EQ(FileRowOf(after, ReadRecord(before, 15).name), 0);
    }
}

TEST_F(ScoreGameTest, FirstEntryIntoAnEmptyTable)
{
    StartUp();
    services.nameAnswers.push_back("Zoé");
    EndWith(340, "01:07");

    const std::string file = ReadBytes(ScoresFile());
    // Fifteen records of 30 bytes each: the empty rows are written out as well.
    ASSERT_EQ(file.size(), 450u);
    const RawFields first = ReadRecord(file, 1);
    EXPECT_EQ(first.name, "Zo\xE9            ");
    EXPECT_EQ(first.points, 340);
    EXPECT_EQ(first.time, "01:07");
    EXPECT_EQ(first.date, 46369.0); // 13/12/2026, the fake's today
    for (int n = 2; n <= 15; ++n) {
        const RawFields r = ReadRecord(file, n);
        // Empty rows are stored as dashes, zero points, "00:00" and a zero date, and the panel
        // shows their date as "-".
        EXPECT_EQ(r.name, "-------------- ") << n;
        EXPECT_EQ(r.points, 0) << n;
        EXPECT_EQ(r.time, "00:00") << n;
        EXPECT_EQ(r.date, 0.0) << n;
    }
    EXPECT_EQ(game->scorePanel.rows[0].date, "13/12/2026");
    EXPECT_EQ(game->scorePanel.rows[1].name, "-------------- ");
    EXPECT_EQ(game->scorePanel.rows[1].date, "-");
    EXPECT_EQ(game->NewEntryRow(), 0);
}

TEST_F(ScoreGameTest, NameIsAskedWithTheScoreAndRememberedPadded)
{
    const struct {
        std::optional<std::string> answer;
        // The stored name is cut or padded to 15 characters. A character with no single-byte form
        // becomes '?' in the file but stays intact in LastName. Cancelling (nullopt) stores
        // fifteen spaces and leaves an empty default.
        std::string stored; // "LastName" and the name field, 15 characters
        std::string fileBytes;
        std::string nextDefault;
    } cases[] = {
        {"Jean-Christophe Dupont", "Jean-Christophe", "Jean-Christophe", "Jean-Christophe"},
        {"Zoé", "Zoé            ", "Zo\xE9            ", "Zoé"},
        {"Łukasz", "Łukasz         ", "?ukasz         ", "Łukasz"},
        {std::nullopt, "               ", "               ", ""},
    };
    StartUp();
    EXPECT_EQ(services.store.count("LastName"), 0u);
    std::string expectedDefault; // never written: an empty default answer
    // Starts at 9000 and rises with each case, so every score is a new best.
    std::int16_t score = 9000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        services.asked.clear();
        services.nameAnswers.push_back(c.answer);
        EndWith(++score); // a new best each time, so it lands in row 1
        ASSERT_EQ(services.asked.size(), 1u);
        EXPECT_EQ(services.asked[0].title, "Table des scores...");
        EXPECT_EQ(services.asked[0].prompt,
                  "Bravo ! Votre Score est de " + std::to_string(score) + "\n\ninscrivez votre prénom :");
        // The default offered is the previous answer with its padding removed.
        EXPECT_EQ(services.asked[0].defaultAnswer, expectedDefault);
        EXPECT_EQ(services.store["LastName"], c.stored);
        EXPECT_EQ(game->scorePanel.rows[0].name, Cp1252ToUtf8(c.fileBytes));
        EXPECT_EQ(ReadRecord(ReadBytes(ScoresFile()), 1).name, c.fileBytes);
        expectedDefault = c.nextDefault;
    }
}

TEST_F(ScoreGameTest, NegativeScoreInPromptAndLongClockCutToFiveCharacters)
{
    constexpr std::array<std::int16_t, 15> AllNegative{-1, -2,  -3,  -4,  -5,  -6,  -7, -8,
                                                       -9, -10, -11, -12, -13, -14, -15};
    WriteTable(AllNegative);
    StartUp();
    // No name is queued for this end, so the entry is found below by its blank name.
    EndWith(-7, "100:05");
    ASSERT_EQ(services.asked.size(), 1u);
    // The sign of a negative score appears in the prompt.
    EXPECT_EQ(services.asked[0].prompt.substr(0, 30), "Bravo ! Votre Score est de -7\n");
    const std::string file = ReadBytes(ScoresFile());
    const int row = FileRowOf(file, "               ");
    ASSERT_EQ(row, 8); // after the older -7
    // "100:05" is stored as its first five characters.
    EXPECT_EQ(ReadRecord(file, row).time, "100:0");
}

// --- a table that cannot be written ---

// Makes the next file write fail as on a full disk: files may not grow
// beyond a few bytes. Works for root too.
class FullDisk {
public:
    FullDisk()
    {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit tiny = old_;
        // Only the soft limit is lowered, so the destructor can raise it back to the saved value.
        tiny.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FullDisk() { ::setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_{};
};

TEST_F(ScoreGameTest, TableThatCannotBeWrittenStaysShownAndTheOldFileIsKept)
{
    enum How { ReadOnlyFolder, FullDiskWrite, FolderUnderAFile, ScoresIsAFolder };
    const struct {
        const char* what;
        How how;
    } cases[] = {{"read-only folder", ReadOnlyFolder},
                 {"full disk", FullDiskWrite},
                 {"data folder under a regular file", FolderUnderAFile},
                 {"Scores.DAT is a folder", ScoresIsAFolder}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Root bypasses permission bits, so this case could not fail here.
        if (c.how == ReadOnlyFolder && !PermissionsAreEnforced()) {
            std::cout << "[ skipped  ] read-only folder: permissions are not enforced for root\n";
            continue;
        }
        services = ScoreServices{};
        services.nameAnswers.push_back("Lost?");
        fs::path data = dir / c.what;
        fs::create_directories(data);
        // The data folder is separate from dir, so each case's Scores.DAT stands alone.
        game = std::make_unique<Game>(services, Folders{dir, data});
        {
            // The file as it was before the game.
            std::string bytes;
            // Fifteen "Old" records holding the Descending points.
            for (std::int16_t p : Descending) bytes += RawRecord("Old", p, "01:00", 36224.0);
            WriteBytes(data / "Scores.DAT", bytes);
        }
        StartUp();
        ASSERT_TRUE(services.messages.empty());
        const std::string before = ReadBytes(data / "Scores.DAT");
        // With base 300, the message is expected to begin with the text looked up at that base.
        game->EditSettings().LanguageBase = 300; // the message speaks the player's language

        if (c.how == FolderUnderAFile) {
            WriteBytes(dir / "plain-file", "x");
            game->folders.data = dir / "plain-file" / "sub";
        } else if (c.how == ScoresIsAFolder) {
            fs::remove(data / "Scores.DAT");
            fs::create_directories(data / "Scores.DAT" / "inside");
        } else if (c.how == ReadOnlyFolder) {
            // Read and search only: no file can be created or replaced in the folder.
            fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
        }
        if (c.how == FullDiskWrite) {
            // The limit is scoped to EndWith alone, so it is lifted before the checks read any
            // file.
            FullDisk full;
            EndWith(1250);
        } else {
            EndWith(1250);
        }
        // Write permission is given back so that the later reads, the directory scan and cleanup
        // all work.
        if (c.how == ReadOnlyFolder) fs::permissions(data, fs::perms::owner_all);

        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_NE(services.messages[0].text.find("Scores"), std::string::npos) << services.messages[0].text;
        EXPECT_TRUE(services.messages[0].text.starts_with(LookUpText(300, TextId::ScoresNotSaved)))
            << services.messages[0].text;
        EXPECT_EQ(services.messages[0].icon, MessageIcon::Exclamation);
        // Only in these two cases does the old file still exist to compare against.
        if (c.how == ReadOnlyFolder || c.how == FullDiskWrite) {
            EXPECT_EQ(ReadBytes(data / "Scores.DAT"), before);
            for (const auto& entry : fs::directory_iterator(data))
                EXPECT_EQ(entry.path().filename(), "Scores.DAT"); // no temporary file left behind
        }
        // The game goes on, with the entry in the table and on the panel.
        EXPECT_FALSE(game->board.GameInProgress);
        EXPECT_TRUE(game->board.menus.MnNew);
        // 1250 falls between 1300 and 1200. The entry is index 3 on the panel and index 4 in
        // scoreTable.rows.
        EXPECT_EQ(game->NewEntryRow(), 3);
        EXPECT_EQ(game->scorePanel.rows[3].name, "Lost?          ");
        EXPECT_EQ(game->scorePanel.rows[3].points, "1250");
        EXPECT_EQ(game->scorePanel.rows[3].colour, RowColour::Cyan);
        // The last panel row shows 200 because the old 100 has been pushed out.
        EXPECT_EQ(game->scorePanel.rows[14].points, "200");
        EXPECT_EQ(game->scoreTable.rows[4].name, "Lost?          ");
    }
}

} // namespace
} // namespace mornelle::testing
