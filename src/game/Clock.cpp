// The one-second game clock, the time bonus, pause and the window events
// that stop or restart the clock.
#include "game/Game.h"

#include <algorithm>
#include <cstdio>

namespace mornelle {

namespace {
// The time bonus of a won game after `elapsed` seconds; past 100 seconds it
// no longer falls.
std::int16_t BonusFor(int elapsed, std::int16_t current)
{
    if (elapsed <= 60) return 1000;
    if (elapsed <= 70) return 500;
    if (elapsed <= 80) return 300;
    if (elapsed <= 90) return 200;
    if (elapsed <= 100) return 100;
    return current;
}

// Two digits at least: 00:07, 01:00, 12:35, 100:00.
std::string ClockText(int minutes, int seconds)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}
} // namespace

void Game::ClockTick()
{
    AddToScore(-1);

    ++board.ClockSeconds;
    if (board.ClockSeconds >= 60) {
        // A clock left running for weeks stops counting minutes rather than wrap.
        if (board.ClockMinutes < INT16_MAX) ++board.ClockMinutes;
        board.ClockSeconds = 0;
    }
    board.Label1 = ClockText(board.ClockMinutes, board.ClockSeconds);

    // Held at the 16-bit limit: a wrapped count would give the full bonus back.
    const int elapsed = board.ClockMinutes * 60 + board.ClockSeconds;
    board.ElapsedSeconds = static_cast<std::int16_t>(std::min(elapsed, int{INT16_MAX}));

    board.Bonus = BonusFor(board.ElapsedSeconds, board.Bonus);
    board.LbBonus = std::to_string(board.Bonus);
}

// Pausing is minimising the window; restoring it is what resumes the game.
void Game::PauseGame() { WindowResized(true); }

// Restoring the window restarts the clock of a game in progress, even one
// whose first stock card has not been taken yet.
void Game::WindowResized(bool minimized)
{
    if (minimized) {
        if (board.GameInProgress) board.TimerOn = false;
        board.PicScoreVisible = false;
        board.WindowMinimized = true;
    } else {
        if (board.GameInProgress) board.TimerOn = true;
        board.WindowMinimized = false;
    }
}

void Game::WindowActivated()
{
    if (!board.GameInProgress) board.PicScoreVisible = true;
}

void Game::PreferencesOpened()
{
    if (board.GameInProgress) board.TimerOn = false;
    board.PicScoreVisible = false;
}

void Game::PreferencesSaved()
{
    if (board.GameInProgress) board.TimerOn = true;
}

void Game::ScalePanelOpened() { board.TimerOn = false; }

} // namespace mornelle
