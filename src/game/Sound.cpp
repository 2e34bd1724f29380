#include "game/Game.h"

namespace mornelle {

// A game event sounds only when its own switch is on; the global switch is
// checked by PlaySoundFile, which the preferences' play buttons use too.
void Game::PlaySoundEvent(SoundEvent event)
{
    if (event < 0 || event >= SoundEventCount || !settings_.SoundOn[event]) return;
    PlaySoundFile(settings_.SoundFile[event]);
}

void Game::PlaySoundFile(const std::string& path)
{
    if (!board_.menus.MnSon) return;
    services.StartSound(path);
    services.ProcessPendingEvents();
}

} // namespace mornelle
