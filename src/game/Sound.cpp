#include "game/Game.h"

namespace mornelle {

// A game event sounds only when its own switch is on; the global switch is
// checked by PlaySoundFile, which the preferences' play buttons use too.
void Game::PlaySoundEvent(SoundEvent event)
{
    if (event < 0 || event >= SoundEventCount || !settings_.SoundOn[event]) return;
    PlaySoundFile(settings_.SoundFile[event]);
}

// Inside an operation the sound waits until the operation's change of state
// is whole (or until it lets events run), so that the events a sound lets
// run never see a change half made.
void Game::PlaySoundFile(const std::string& path)
{
    if (!board_.menus.MnSon) return;
    soundsQueued_.push_back(path);
    if (operations_ == 0) FlushSounds();
}

} // namespace mornelle
