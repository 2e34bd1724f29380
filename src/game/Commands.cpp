// Which commands the player may give now, and the two that only flip a switch.
#include "game/Game.h"

namespace mornelle {

bool Game::MenuEnabled(Command command) const
{
    const MenuStates& m = board_.menus;
    switch (command) {
    case Command::New: return m.MnNew;
    case Command::Fin: return m.MnFin;
    case Command::ShowAces: return m.MnAs;
    case Command::SortedDeck: return m.MnPulzze;
    case Command::DelScores: return m.MnDelScores;
    // A deal is chosen or replayed when a new game may start, and only a
    // numbered deal can be dealt again.
    case Command::ChooseDeal:
    case Command::DealOfTheDay: return m.MnNew;
    case Command::ReplayDeal: return m.MnNew && board_.DealNumber != NoDealNumber;
    case Command::Hint: return board_.GameInProgress;
    case Command::Statistics: return true;
    // What a deal allowed is told once it is over: during a game it would
    // show the cards still face down.
    // So is the review of a game, which weighs the choices with their cards.
    // After a restart, the last game is the one the history kept.
    case Command::AnalyseDeal:
    case Command::ReviewGame:
        return (deals_ > 0 || (!history_.empty() && Reviewable(history_.back()))) && !board_.GameInProgress;
    case Command::ReviewStoredGame: return !board_.GameInProgress;
    // F3 follows MnUndo, but the right mouse button and the P and Pause keys
    // act whatever their menu entries show; the undo and the pause guard
    // themselves.
    case Command::Undo:
    case Command::Pause:
    case Command::Prefs:
    case Command::Sound:
    case Command::PrintScores:
    case Command::ScalePanel: return true;
    }
    return false;
}

// While the cards are being dealt, or while another command lets events run
// (a sound, a wait, a question), a command would act on a change half made.
// Only the sound switch, which changes nothing on the board, stays live.
bool Game::CommandAllowed(Command command) const
{
    if ((dealing_ || Reentered()) && command != Command::Sound) return false;
    return MenuEnabled(command);
}

void Game::ToggleSound() { board_.menus.MnSon = !board_.menus.MnSon; }

void Game::TimerTick()
{
    if (!board_.TimerOn) return;
    ClockTick();
}

} // namespace mornelle
