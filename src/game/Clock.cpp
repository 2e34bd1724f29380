// The one-second game clock, the time bonus, pause and the window events
// that stop or restart the clock.
#include "game/Game.h"
#include "rules/Points.h"

#include <algorithm>
#include <cstdio>

namespace mornelle {

void Game::ClockTick()
{
    AddToScore(PointsEachSecond);

    ++board_.ClockSeconds;
    if (board_.ClockSeconds >= 60) {
        // A clock left running for weeks stops counting minutes rather than wrap.
        if (board_.ClockMinutes < INT16_MAX) ++board_.ClockMinutes;
        board_.ClockSeconds = 0;
    }

    // Held at the 16-bit limit: a wrapped count would give the full bonus back.
    const int elapsed = board_.ClockMinutes * 60 + board_.ClockSeconds;
    board_.ElapsedSeconds = static_cast<std::int16_t>(std::min(elapsed, int{INT16_MAX}));

    board_.Bonus = static_cast<std::int16_t>(BonusAfter(board_.ElapsedSeconds));
}

// Pausing is minimising the window; restoring it is what resumes the game.
void Game::PauseGame()
{
    const Operation operation(*this);
    if (!operation.Refused()) WindowResized(true);
}

// Restoring the window restarts the clock of a game in progress, even one
// whose first stock card has not been taken yet.
void Game::WindowResized(bool minimized)
{
    if (minimized) {
        if (board_.GameInProgress) board_.TimerOn = false;
        board_.PicScoreVisible = false;
        board_.WindowMinimized = true;
        clockHeld_ = false;
    } else {
        if (board_.GameInProgress && !clockHeld_) board_.TimerOn = true;
        board_.WindowMinimized = false;
    }
}

void Game::WindowActivated()
{
    if (!board_.GameInProgress) board_.PicScoreVisible = true;
}

void Game::PreferencesOpened()
{
    if (board_.GameInProgress) board_.TimerOn = false;
    board_.PicScoreVisible = false;
}

void Game::PreferencesSaved()
{
    if (board_.GameInProgress) board_.TimerOn = true;
}

void Game::ScalePanelOpened() { board_.TimerOn = false; }

} // namespace mornelle
