#include "game/Game.h"

namespace mornelle {

// What confirming the preferences does to the board before the pictures are
// cut again: the puzzle flag takes the box's state, the row markers follow
// it, and the ace places lose their pictures while keeping their marks.
void Game::ApplyPicturePreferences(bool pulzzeTicked)
{
    settings.PulzzeMode = pulzzeTicked;
    ResetRowSuits();
    for (int place = 1; place <= 4; ++place) board.AceShows[place] = Picture::none();
    if (settings.PulzzeMode) {
        ShowSortedDeck();
        board.direction = Ascending;
    }
}

} // namespace mornelle
