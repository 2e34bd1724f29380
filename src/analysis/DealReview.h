// The deal just played, as the analysis window shows it: what it allowed,
// and the boards a replay of one best line passes through.
#pragma once

#include "analysis/DealAnalysis.h"
#include "game/Game.h"

#include <vector>

namespace mornelle::analysis {

// What the last or current deal allowed, from its start.
DealAnalysis AnalyseDealOf(const Game& game);

// The board before the line's first move and after each of its moves. Only
// what the board, the hand, the stock, the ace places and the row markers
// show changes; the read-outs and the menus stay as `game` has them.
std::vector<Board> ReplayBoards(const Game& game, const DealAnalysis& analysis);

} // namespace mornelle::analysis
