// The options that came after the settings file. They live in the per-user
// store under keys of their own, so that "Mornelle.ini" and the store's other
// values stay exactly as they were. They are read at the load and kept here;
// the window and the dialogs ask the game, never the store.
#include "game/Game.h"

#include <string>

namespace mornelle {

void Game::ReadUserOptions()
{
    for (const UserOptionRow& row : UserOptionTable)
        options_[static_cast<std::size_t>(row.option)] = ReadSwitch(services, std::string(row.key), row.defaultOn);
    // A deal left by closing the program, or the last one played, can be
    // dealt again after a restart.
    if (!board_.GameInProgress && board_.DealNumber == NoDealNumber)
        board_.DealNumber = ReadLastDeal(services).value_or(NoDealNumber);
}

void Game::SetOption(UserOption option, bool on)
{
    options_[static_cast<std::size_t>(option)] = on;
    WriteSwitch(services, std::string(RowOf(option).key), on);
}

} // namespace mornelle
