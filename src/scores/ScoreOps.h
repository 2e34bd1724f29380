// Steps shared by the score operations of Game (loading, saving, the end of
// a game and the deletion of the scores).
#pragma once

namespace mornelle {

class Game;

// Puts the table's rows into the panel's data labels and paints the newest
// entry's row cyan; other colours are left as they are.
void ShowScoreTable(Game& game);

// Writes the table to "Scores.DAT" whole. On failure the old file is left
// as it was, the player is told, and false is returned: the table in memory
// is then the only copy of the new entry.
bool WriteScoreTable(Game& game);

} // namespace mornelle
