// The window's per-user store: the file QSettings names, used only when it
// is a regular file within the limit, and a game counted when the window
// closes with the score it shows.
#include "WindowFixture.h"

#include "shell/QtServices.h"

#include <QMessageBox>
#include <fstream>
#include <sys/stat.h>

namespace mornelle::testing {
namespace {

TEST(StoreFile, IsTheFileQSettingsNames)
{
    EXPECT_EQ(QtServices::StorePath(), QSettings(QStringLiteral("Mornelle"), QStringLiteral("Mornelle")).fileName());
}

class StoreWindowTest : public MainWindowTest {
protected:
    void SetUp() override {}
    // Opens the window on the store as it is; the message boxes of the
    // start-up are answered and their texts kept.
    void Open()
    {
        Folders f;
        f.program = std::getenv("MORNELLE_GAME_DIR");
        f.data = FreshTestFolder();
        const auto answer = WhenModal([this](QWidget* box) {
            if (auto* message = qobject_cast<QMessageBox*>(box)) messages.push_back(message->text());
            box->close();
        });
        window = std::make_unique<MainWindow>(f, MainWindowOptions{0});
        window->StartProgram();
        window->Load();
        for (bool& on : game().EditSettings().SoundOn) on = false;
    }
    std::filesystem::path store = QtServices::StorePath().toStdString();
    std::vector<QString> messages;
};

TEST_F(StoreWindowTest, WhatIsNotAStoreIsSaidAndTheGamePlaysOn)
{
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(store.c_str(), 0600), 0); }},
        {"a folder", [&] { std::filesystem::create_directories(store); }},
        {"a file of 2 MB", [&] { std::ofstream(store) << "[Setting]\nWindows=52\n"
                                                      << std::string(2 << 20, 'x'); }},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(store);
        std::filesystem::create_directories(store.parent_path());
        c.make();
        const auto type = std::filesystem::status(store).type();
        messages.clear();
        Open();
        ASSERT_EQ(messages.size(), 1u) << c.what;
        EXPECT_TRUE(messages[0].contains(QString::fromStdString(store.string()))) << c.what;
        deal();
        game().TakeFromStock(4);
        game().EndGameNow();
        EXPECT_EQ(game().statistics.played, 1) << c.what;
        EXPECT_EQ(messages.size(), 1u) << c.what; // said once
        window.reset();
        EXPECT_EQ(std::filesystem::status(store).type(), type) << c.what;
    }
    std::filesystem::remove_all(store);
}

// Closing in the middle of a game keeps it for the next start, where it
// goes on uncounted; with the option off, the close counts it at once with
// the score shown.
// QSettings writes through "Mornelle.conf.XXXXXX"; a copy killed in between
// left one. The next start removes it, under the store's lock, and nothing
// else beside the store.
TEST_F(StoreWindowTest, TheTemporaryOfAKilledStoreWriteIsRemovedAtTheNextStart)
{
    std::filesystem::remove_all(store.parent_path());
    std::filesystem::create_directories(store.parent_path());
    const std::filesystem::path left = store.string() + ".aB3xYz", other = store.string() + ".bak";
    std::ofstream(left) << "[Setting]\nWindows=52\n";
    std::ofstream(other) << "kept";
    Open();
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_TRUE(std::filesystem::exists(other));
    window.reset();
}

TEST_F(StoreWindowTest, ClosingInTheMiddleOfAGameKeepsItOrCountsTheScoreShown)
{
    for (const bool resume : {true, false}) {
        std::filesystem::remove_all(store.parent_path());
        Open();
        game().SetOption(UserOption::ResumeGame, resume);
        deal();
        game().TakeFromStock(4);
        for (int i = 0; i < 300; ++i) game().TimerTick();
        const int shown = game().board.Score;
        const Board left = game().board;
        window->close();
        window.reset();
        {
            QSettings settings(QStringLiteral("Mornelle"), QStringLiteral("Mornelle"));
            EXPECT_EQ(settings.value("Setting/StatsPlayed").toString(), resume ? "" : "1");
            if (!resume) {
                EXPECT_EQ(settings.value("Setting/StatsScoreTotal").toString(), QString::number(shown));
            }
            for (const QString& key : settings.allKeys())
                EXPECT_EQ(key.contains("StatsOpenGame"), resume && key.startsWith("Setting/StatsOpenGame_kept"))
                    << key.toStdString();
        }
        Open();
        EXPECT_EQ(game().board.GameInProgress, resume);
        if (resume) {
            EXPECT_EQ(game().board.Score, shown);
            EXPECT_EQ(game().board.DealNumber, left.DealNumber);
            EXPECT_FALSE(game().board.PicScoreVisible); // the board, not the score table
        }
        EXPECT_EQ(game().statistics.played, resume ? 0 : 1);
        window.reset();
    }
}

} // namespace
} // namespace mornelle::testing
