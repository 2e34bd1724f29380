// A deal in play, as the analysis copies and plays it: the game's own rules'
// state, played through the game's own transitions (PlaceHand, TakeStock),
// so an estimate can never follow other rules than the game.
#pragma once

#include "game/Board.h"
#include "game/Play.h"

#include <array>
#include <cstdint>

namespace mornelle::analysis {

using Position = RulesState;

// The rules' state of a Board, hidden cards included. Whoever reasons about
// what the player knows must replace the hidden cards the player has not seen
// (see Chances.h).
inline Position FromBoard(const Board& board) { return static_cast<const RulesState&>(board); }

// Whether a drop or a draw was played.
inline bool Placed(const PlaceOutcome& outcome) { return outcome.result == PlaceResult::Accepted; }

} // namespace mornelle::analysis
