// The options that came after the settings file. They live in the per-user
// store under keys of their own, so that "Mornelle.ini" and the store's other
// values stay exactly as they were. They are read at the load and kept here;
// the window and the dialogs ask the game, never the store.
#include "game/Game.h"

namespace mornelle {

void Game::ReadUserOptions()
{
    cardsFollowWindow_ = ReadSwitch(services, UserSwitch::CardsFollowWindow);
    showChances_ = ReadSwitch(services, UserSwitch::ShowChances);
    resumeGame_ = ReadSwitch(services, UserSwitch::ResumeGame);
    // A deal left by closing the program, or the last one played, can be
    // dealt again after a restart.
    if (!board_.GameInProgress && board_.DealNumber == NoDealNumber)
        board_.DealNumber = ReadLastDeal(services).value_or(NoDealNumber);
}

void Game::SetCardsFollowWindow(bool on)
{
    cardsFollowWindow_ = on;
    WriteSwitch(services, UserSwitch::CardsFollowWindow, on);
}

void Game::SetResumeGame(bool on)
{
    resumeGame_ = on;
    WriteSwitch(services, UserSwitch::ResumeGame, on);
}

void Game::SetShowChances(bool on)
{
    showChances_ = on;
    WriteSwitch(services, UserSwitch::ShowChances, on);
}

} // namespace mornelle
