// A deal in play, as the analysis copies and plays it: the game's own rules'
// state, played through the game's own transitions (PlaceHand, TakeStock),
// so an estimate can never follow other rules than the game.
#pragma once

#include "rules/Play.h"

#include <array>
#include <cstdint>

namespace mornelle::analysis {

using Position = RulesState;

// Whether a drop or a draw was played.
inline bool Placed(const PlaceOutcome& outcome) { return outcome.result == PlaceResult::Accepted; }

} // namespace mornelle::analysis
