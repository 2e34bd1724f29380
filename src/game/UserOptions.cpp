// The options that came after the settings file. They live in the per-user
// store under keys of their own, so that "Mornelle.ini" and the store's other
// values stay exactly as they were.
#include "game/Game.h"

namespace mornelle {

namespace {
constexpr const char* CardsFollowWindowKey = "CardsFollowWindow";

std::optional<bool> ReadSwitch(Services& services, const char* key)
{
    const auto stored = services.ReadStore(key);
    if (stored == "1") return true;
    if (stored == "0") return false;
    return std::nullopt;
}
} // namespace

void Game::ReadUserOptions() { cardsFollowWindow_ = ReadSwitch(services, CardsFollowWindowKey).value_or(true); }

void Game::SetCardsFollowWindow(bool on)
{
    cardsFollowWindow_ = on;
    services.WriteStore(CardsFollowWindowKey, on ? "1" : "0");
}

} // namespace mornelle
