// Start-up: the default settings at a first start, then the load of the main
// window in its fixed order. The window adds only the steps that need a
// screen; the headless player runs the same load with none.
#include "base/AtomicFile.h"
#include "game/Game.h"
#include "rules/Points.h"

#include <system_error>

namespace mornelle {

namespace {
class NoWindow final : public WindowLoad {
public:
    void PlaceWindow() override {}
    void ShowState() override {}
    void SettingsLoaded() override {}
    void StartupPause() override {}
    bool LoadCardSheet() override { return true; }
    void ApplyBackPattern() override {}
};
} // namespace

bool Game::StartProgram()
{
    // A write killed between naming its temporary file and renaming it may
    // have left that file; nothing else will ever remove it. A temporary
    // that another copy is writing now is locked by it and stays.
    {
        const FileLock lock(ScoresLockTarget());
        RemoveLeftoverTemporaries(ScoresPath());
        RemoveLeftoverTemporaries(SettingsPath());
    }
    // An existing file is not read here: the load reads it.
    std::error_code ec;
    if (std::filesystem::exists(SettingsPath(), ec)) return true;
    return SetDefaultSettings();
}

void Game::ResetReadouts()
{
    board_.ClockMinutes = 0;
    board_.ClockSeconds = 0;
    board_.Score = 0;
    board_.Bonus = BonusStart;
    board_.BonusPaid = false;
    board_.UndoArmed = false;
    board_.menus.MnUndo = false;
}

void Game::Load(WindowLoad& window)
{
    ResetReadouts();
    // Before the window is placed: its first layout depends on them.
    ReadUserOptions();
    window.PlaceWindow();

    // The pointer is the hourglass while the settings are read.
    board_.Busy = true;
    window.ShowState();
    LoadSettings();
    window.SettingsLoaded();
    board_.Busy = false;
    window.ShowState();

    window.StartupPause();
    // A deck sheet that cannot be used ends the load here; its error has
    // been shown and the window stays as far as it got.
    if (!window.LoadCardSheet()) return;
    ClearScorePanel();
    LoadScores();
    ReadGamesPlayed();
    window.ApplyBackPattern();
    SetAllSlots(Picture::back());
    ResetRowSuits();
    // A game kept at the last close goes on where it was left; then every
    // game that copies now gone left open counts as given up (a kept game
    // that was refused, or kept while the option is now off, among them).
    ResumeSavedGame();
    RecordGamesLeftOpen();
}

void Game::Load()
{
    NoWindow none;
    Load(none);
}

} // namespace mornelle
