// Nothing the player has is lost: a table or a count that was never read
// is never written, two copies of the game on one folder keep each other's
// games, and names keep their letters in the code page of the player's
// language.
#include "scores/GamesPlayed.h"
#include "scores/ScoreFile.h"
#include "scores/ScoreTestSupport.h"
#include "support/LocaleEnvironment.h"

namespace mornelle::testing {
namespace {

// A load whose deck sheet cannot be used: it ends before the scores and
// the count are read.
class SheetRefused final : public WindowLoad {
public:
    void PlaceWindow() override {}
    void ShowState() override {}
    void SettingsLoaded() override {}
    void StartupPause() override {}
    bool LoadCardSheet() override { return false; }
    void ApplyBackPattern() override {}
};

std::vector<std::string> NamesInFile(const std::string& bytes)
{
    const ScoreTable table = DecodeScoreFile(bytes);
    std::vector<std::string> names;
    for (int n = 1; n <= ScoreRows; ++n) names.push_back(TrimTrailingSpaces(table.rows[n].name));
    return names;
}

TEST_F(ScoreGameTest, LoadStoppedBeforeTheScoresKeepsTheTableAndTheCount)
{
    WriteTable({1500, 1400, 1300, 1200, 1100, 1000, 900, 800, 700, 600, 500, 400, 300, 200, 100});
    services.store["Windows"] = EncodeGamesPlayed(99);
    const std::string before = ReadBytes(ScoresFile());
    SheetRefused window;
    game->Load(window);

    // Nothing was read, so nothing may be written from memory.
    game->SaveScores();
    EXPECT_EQ(ReadBytes(ScoresFile()), before);
    EXPECT_EQ(services.messages.size(), 1u);

    game->NewGame();
    EXPECT_EQ(DecodeGamesPlayed(services.store["Windows"]), 100u);
    services.nameAnswers.push_back("Nouveau");
    EndWith(1250);

    EXPECT_EQ(NamesInFile(ReadBytes(ScoresFile())),
              (std::vector<std::string>{"P01", "P02", "P03", "Nouveau", "P04", "P05", "P06", "P07", "P08", "P09", "P10",
                                        "P11", "P12", "P13", "P14"}));
    EXPECT_EQ(game->NewEntryRow(), 3);
    EXPECT_EQ(game->scorePanel.rows[0].name, "P01            ");
    EXPECT_EQ(game->scorePanel.LbNumber, "100");
}

TEST_F(ScoreGameTest, TwoCopiesOnOneFolderKeepBothGamesAndCountBoth)
{
    // Both copies share the folder and the per-user store.
    auto other = std::make_unique<Game>(services, Folders{dir, dir});
    WriteTable({900, 800, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    StartUp();
    other->ClearScorePanel();
    other->LoadScores();
    other->ReadGamesPlayed();

    game->NewGame();
    other->NewGame();
    EXPECT_EQ(DecodeGamesPlayed(services.store["Windows"]), 2u);

    services.nameAnswers = {"Anna", "Bruno"};
    EndWith(700);
    std::swap(game, other);
    EndWith(850); // this copy still holds the table it read before Anna's game

    const auto names = NamesInFile(ReadBytes(ScoresFile()));
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
              (std::vector<std::string>{"P01", "Bruno", "P02", "Anna", "P03"}));
    EXPECT_EQ(game->NewEntryRow(), 1);
    EXPECT_EQ(game->scorePanel.rows[3].name, "Anna           ");
    EXPECT_EQ(game->scorePanel.LbNumber, "2");
}

TEST_F(ScoreGameTest, AFileThatCannotBeReadAtTheEndIsNotOverwritten)
{
    WriteTable({900, 800, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    StartUp();
    fs::remove(ScoresFile());
    fs::create_directories(ScoresFile() / "inside"); // no longer a file
    services.nameAnswers.push_back("Anna");
    EndWith(850);
    EXPECT_TRUE(fs::is_directory(ScoresFile() / "inside"));
    ASSERT_EQ(services.messages.size(), 1u);
    // The game lives on in the panel until the program closes.
    EXPECT_EQ(game->scorePanel.rows[1].name, "Anna           ");
    EXPECT_EQ(game->NewEntryRow(), 1);
}

TEST(ScoreCodePage, LocaleChoosesWindows1250ForCentralEuropeanLanguages)
{
    const struct {
        const char* locale;
        CodePage page;
    } cases[] = {{"pl_PL.UTF-8", CodePage::Windows1250}, {"cs_CZ.UTF-8", CodePage::Windows1250},
                 {"sk_SK", CodePage::Windows1250},       {"hu_HU.ISO-8859-2", CodePage::Windows1250},
                 {"hr_HR.UTF-8", CodePage::Windows1250}, {"sl_SI", CodePage::Windows1250},
                 {"ro_RO.UTF-8", CodePage::Windows1250}, {"pl", CodePage::Windows1250},
                 {"pl_PL@euro", CodePage::Windows1250},  {"fr_FR.UTF-8", CodePage::Windows1252},
                 {"de_DE", CodePage::Windows1252},       {"en_PL.UTF-8", CodePage::Windows1252},
                 {"plt_MG", CodePage::Windows1252},      {"C", CodePage::Windows1252},
                 {"C.UTF-8", CodePage::Windows1252},     {"", CodePage::Windows1252}};
    for (const auto& c : cases) EXPECT_EQ(CodePageOfLocale(c.locale), c.page) << c.locale;
}

TEST(ScoreCodePage, EnvironmentIsReadInTheOrderOfTheCLibrary)
{
    const struct {
        const char *lcAll, *lcCtype, *lang;
        CodePage page;
    } cases[] = {
        {"pl_PL.UTF-8", "fr_FR.UTF-8", "fr_FR.UTF-8", CodePage::Windows1250},
        {"fr_FR.UTF-8", "pl_PL.UTF-8", "pl_PL.UTF-8", CodePage::Windows1252},
        {"", "cs_CZ.UTF-8", "fr_FR.UTF-8", CodePage::Windows1250},
        {nullptr, nullptr, "hu_HU.UTF-8", CodePage::Windows1250},
        {nullptr, nullptr, nullptr, CodePage::Windows1252},
    };
    for (const auto& c : cases) {
        LocaleEnvironment env(c.lcAll, c.lcCtype, c.lang);
        EXPECT_EQ(CodePageFromEnvironment(), c.page) << (c.lang ? c.lang : "-");
    }
}

TEST(ScoreCodePage, EveryByteOfWindows1250ReadsBackUnchanged)
{
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToSingleByte(SingleByteToUtf8(all, CodePage::Windows1250), CodePage::Windows1250), all);
}

// The name goes into the file in the code page of the player's locale and
// comes back letter for letter; a letter the code page lacks becomes "?".
TEST_F(ScoreGameTest, NamesAreStoredInTheCodePageOfThePlayersLocale)
{
    const struct {
        const char* locale;
        const char* name;
        std::string bytes;
        const char* shown;
    } cases[] = {
        {"pl_PL.UTF-8", "Łukasz Żółć", "\xA3ukasz \xAF\xF3\xB3\xE6    ", "Łukasz Żółć    "},
        {"cs_CZ.UTF-8", "Dvořák Øst", "Dvo\xF8\xE1k ?st     ", "Dvořák ?st     "},
        {"fr_FR.UTF-8", "Łukasz Żółć", "?ukasz ?\xF3??    ", "?ukasz ?ó??    "},
        {"fr_FR.UTF-8", "Renée Øst", "Ren\xE9\x65 \xD8st      ", "Renée Øst      "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.name);
        fs::remove(ScoresFile());
        LocaleEnvironment env(c.locale, nullptr, nullptr);
        game = std::make_unique<Game>(services, Folders{dir, dir});
        StartUp();
        services.nameAnswers.push_back(c.name);
        EndWith(500);
        EXPECT_EQ(ReadRecord(ReadBytes(ScoresFile()), 1).name, c.bytes);
        EXPECT_EQ(game->scorePanel.rows[0].name, c.shown);
    }
}

TEST_F(ScoreGameTest, StartUpRemovesTemporariesLeftByKilledWrites)
{
    for (const char* name : {"Scores.DAT.tmp123", "Mornelle.ini.tmp42", "Scores.DAT.old"}) WriteBytes(dir / name, "x");
    game->StartProgram();
    EXPECT_FALSE(fs::exists(dir / "Scores.DAT.tmp123"));
    EXPECT_FALSE(fs::exists(dir / "Mornelle.ini.tmp42"));
    EXPECT_TRUE(fs::exists(dir / "Scores.DAT.old"));
}

} // namespace
} // namespace mornelle::testing
