/*
 * Tests DeleteScores against a table of three entries already on the panel, with row 1 marked as
 * the new entry. The fixture writes the file, starts the game and keeps the file's bytes as a
 * baseline. ExpectNothingChanged compares the file, the score table, every panel row, the
 * new-entry row and the games count against that baseline. The tests cover three outcomes:
 * answering No, answering Yes, and a deletion that fails.
 */
#include "ScoreTestSupport.h"

#include "scores/ScoreFile.h"

#include <tuple>

namespace mornelle::testing {
namespace {

// A table of three games on the panel, the second row cyan from the game
// that ended last, and 41 games counted.
class DeleteScoresTest : public ScoreGameTest {
protected:
    // The file's bytes as they stand after StartUp, so that any rewrite made during start-up is
    // part of what "unchanged" means.
    std::string before;

    void SetUp() override
    {
        // Three records in falling points order, so they fill panel rows 0 to 2.
        WriteBytes(ScoresFile(), RawRecord("Anne", 900, "03:10", 36224.0) + RawRecord("Bruno", 700, "04:00", 0.0) +
                                     RawRecord("Chloé", 500, "05:00", 46369.0));
        services.store["Windows"] = "1010012"; // 41
        // Set before StartUp so that start-up colours row 1 cyan, which the next asserts check.
        game->SetNewEntryRow(1);
        StartUp();
        ASSERT_EQ(game->scorePanel.rows[1].colour, RowColour::Cyan);
        ASSERT_EQ(game->scorePanel.LbNumber, "41");
        before = ReadBytes(ScoresFile());
    }

    // Takes copies made before the call, because DeleteScores may change game->scorePanel and
    // game->scoreTable in place.
    void ExpectNothingChanged(const ScorePanel& panel, const ScoreTable& table)
    {
        EXPECT_EQ(ReadBytes(ScoresFile()), before);
        EXPECT_EQ(game->scoreTable.rows, table.rows);
        for (int r = 0; r < ScoreRows; ++r) {
            const auto& now = game->scorePanel.rows[static_cast<std::size_t>(r)];
            const auto& was = panel.rows[static_cast<std::size_t>(r)];
            // std::tie compares all five visible fields of a row at once, and streaming r names
            // the row that differs.
            EXPECT_EQ(std::tie(now.name, now.points, now.time, now.date, now.colour),
                      std::tie(was.name, was.points, was.time, was.date, was.colour))
                << r;
        }
        EXPECT_EQ(game->NewEntryRow(), 1);
        EXPECT_EQ(game->scorePanel.LbNumber, "41");
    }
};

TEST_F(DeleteScoresTest, AnsweringNoChangesNothing)
{
    const ScorePanel panel = game->scorePanel;
    const ScoreTable table = game->scoreTable;
    game->DeleteScores(); // no answer queued: the default button, No

    // Exactly one confirmation is asked, with the French title and text below.
    ASSERT_EQ(services.questions.size(), 1u);
    EXPECT_EQ(services.questions[0].title, "Table des scores...");
    EXPECT_EQ(services.questions[0].text, "Confirmez-vous l'effacement des scores ?");
    ExpectNothingChanged(panel, table);
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(DeleteScoresTest, AnsweringYesEmptiesFileAndPanelButKeepsColoursAndCount)
{
    // The Yes is queued before the call because DeleteScores takes its answer from this queue.
    services.yesNoAnswers.push_back(true);
    game->DeleteScores();

    ASSERT_TRUE(fs::exists(ScoresFile()));
    EXPECT_EQ(fs::file_size(ScoresFile()), 0u); // created again, empty
    for (int r = 0; r < ScoreRows; ++r) {
        const auto& row = game->scorePanel.rows[static_cast<std::size_t>(r)];
        EXPECT_EQ(row.name, "") << r;
        EXPECT_EQ(row.points, "0") << r;
        EXPECT_EQ(row.time, "") << r;
        EXPECT_EQ(row.date, "-") << r;
        // Only the text is cleared: row 0 keeps yellow, row 1 keeps the cyan of the new entry, and
        // the other rows stay white.
        EXPECT_EQ(row.colour, r == 0 ? RowColour::Yellow : r == 1 ? RowColour::Cyan : RowColour::White) << r;
    }
    EXPECT_EQ(game->NewEntryRow(), 1);
    EXPECT_EQ(game->scorePanel.LbNumber, "41");
    // The count lives in the store, and deleting scores neither reads nor rewrites it.
    EXPECT_EQ(game->GamesPlayed(), 41u);
    EXPECT_EQ(services.store["Windows"], "1010012");
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(DeleteScoresTest, DeletionThatFailsSaysSoAndChangesNothingElse)
{
    // Each case makes Scores.DAT impossible to remove: it is absent, it is a non-empty folder, or
    // its folder cannot exist.
    enum How { FileGone, ScoresIsAFolder, FolderUnderAFile };
    const struct {
        const char* what;
        How how;
    } cases[] = {{"file removed since start-up", FileGone},
                 {"Scores.DAT is a folder", ScoresIsAFolder},
                 {"data folder under a regular file", FolderUnderAFile}};
    const ScorePanel panel = game->scorePanel;
    const ScoreTable table = game->scoreTable;
    game->EditSettings().LanguageBase = 600; // the message speaks the player's language
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        services.messages.clear();
        // Each case gets its own data folder named after it. For FileGone that folder is left with
        // no Scores.DAT.
        game->folders.data = dir / c.what;
        fs::create_directories(game->folders.data);
        switch (c.how) {
        case FileGone: break;
        case ScoresIsAFolder: fs::create_directories(game->ScoresPath() / "inside"); break;
        case FolderUnderAFile:
            WriteBytes(game->folders.data / "plain", "x");
            // The path runs through a regular file, so neither the folder nor the file can exist.
            game->folders.data = game->folders.data / "plain" / "sub";
            break;
        }
        // DeleteScores uses up one answer per call, so one Yes is queued per case.
        services.yesNoAnswers.push_back(true);
        game->DeleteScores();

        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_NE(services.messages[0].text.find("Scores.DAT"), std::string::npos);
        EXPECT_TRUE(services.messages[0].text.starts_with(LookUpText(600, TextId::ScoresNotDeleted)))
            << services.messages[0].text;
        EXPECT_EQ(services.messages[0].icon, MessageIcon::Exclamation);
        ExpectNothingChanged(panel, table);
        if (c.how == ScoresIsAFolder) {
            EXPECT_TRUE(fs::is_directory(game->ScoresPath() / "inside"));
        }
        EXPECT_FALSE(fs::is_regular_file(game->ScoresPath())); // nothing created in its place
    }
}

} // namespace
} // namespace mornelle::testing
