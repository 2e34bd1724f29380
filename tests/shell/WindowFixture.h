// The main window on the offscreen platform, opened on a fresh data folder
// with the built game folder as the program's folder.
#pragma once

#include "game/Game.h"
#include "panels/ScalePanelWidget.h"
#include "panels/ScorePanelWidget.h"
#include "shell/BoardWidget.h"
#include "shell/MainWindow.h"
#include "shell/QtServices.h"
#include "support/ModalDialogs.h"
#include "support/TestFolder.h"

#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace mornelle::testing {

namespace fs = std::filesystem;

// Slots 1..48 hide cards 2..49; the stock holds 50, 51, 52 and 1, so the
// topmost stock card T1(4) is the Two of hearts.
inline std::array<CardId, CardCount + 1> KnownDeck()
{
    std::array<CardId, CardCount + 1> d{};
    for (int j = 1; j <= 51; ++j) d[j] = j + 1;
    d[52] = 1;
    return d;
}

// A menu entry's caption as the player reads it: without the marker of its
// Alt key ("&Jeu" reads "Jeu").
inline QString Caption(const QAction* action)
{
    QString text = action->text();
    const qsizetype marker = text.indexOf(QLatin1Char('&'));
    if (marker >= 0) text.remove(marker, 1);
    return text;
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Folders f;
        f.program = std::getenv("MORNELLE_GAME_DIR");
        f.data = FreshTestFolder();
        // A run killed in the middle of a test may have left a pipe or a
        // folder where the per-user store goes.
        const fs::path store = QtServices::StorePath().toStdString();
        std::error_code ignored;
        const auto type = fs::symlink_status(store, ignored).type();
        if (type != fs::file_type::not_found && type != fs::file_type::regular) fs::remove_all(store, ignored);
        QSettings(QStringLiteral("Mornelle"), QStringLiteral("Mornelle")).clear();
        window = std::make_unique<MainWindow>(f, MainWindowOptions{0});
        // The games earlier tests left by closing the window are not this test's.
        for (const auto& entry : fs::directory_iterator(game().SavedGamePath().parent_path(), ignored))
            if (entry.path().filename().string().rfind("SavedGame", 0) == 0) fs::remove(entry.path(), ignored);
        start();
    }
    // Starts the window made last, as the program starts it, and shows it.
    void start()
    {
        window->StartProgram();
        window->Load();
        window->resize(801, 592);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
        // Sounds would only slow the tests down.
        for (bool& on : game().EditSettings().SoundOn) on = false;
    }
    void TearDown() override { window.reset(); }

    Game& game() { return window->game(); }
    BoardWidget* board() { return window->board(); }
    void deal()
    {
        game().UseDeckOnce(KnownDeck());
        window->action("MnNew")->trigger();
    }
    void click(QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(board(), button, Qt::NoModifier, p);
    }
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(board(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(board(), (from + to) / 2);
        QTest::mouseMove(board(), to);
        QTest::mouseRelease(board(), Qt::LeftButton, Qt::NoModifier, to);
    }

    std::unique_ptr<MainWindow> window;
};

} // namespace mornelle::testing
