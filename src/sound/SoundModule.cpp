// The entry of the audio module (mornelle-audio.so), the only symbol it
// shows: the program finds it by name when the first sound is asked for.
#include "sound/SoundPlayer.h"

#include <type_traits>

extern "C" Q_DECL_EXPORT mornelle::SoundOutput* MornelleNewSoundPlayer() { return new mornelle::SoundPlayer(); }

// The loader casts the entry to this type: a change of either is caught here.
static_assert(std::is_same_v<decltype(&MornelleNewSoundPlayer), mornelle::SoundModuleFactory>);
