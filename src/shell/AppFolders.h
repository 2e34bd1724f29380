// The program's folder, and the folder its settings and scores go to.
#pragma once

#include "game/Game.h"

namespace mornelle {

// The folder of the executable; the data folder is the same unless it
// cannot be written, and then the player's own data folder, silently.
Folders FindFolders();

} // namespace mornelle
