// The game's deals as the analysis and the review look at them: the deal
// just played, what it allowed, the boards a replay of one best line passes
// through, and the review of the current or last game.
#pragma once

#include "analysis/DealAnalysis.h"
#include "analysis/GameReview.h"
#include "game/Game.h"

#include <optional>
#include <vector>

namespace mornelle {

using analysis::DealAnalysis;
using analysis::GameReview;
using analysis::Position;
using analysis::ReviewProgress;

// The last game as it was played: the current or last deal of this session,
// or, before the first deal of a session, the last game the history kept.
struct PlayedDeal {
    std::array<CardId, CardCount + 1> deck{};
    GameRecord record;
    DealNumber deal = NoDealNumber;
};
std::optional<PlayedDeal> LastPlayedDeal(const Game& game);
// The cards the player placed in that game.
int PlacedInLastDeal(const Game& game);

// What the last or current deal allowed, from its start.
DealAnalysis AnalyseDealOf(const Game& game);

// `board` with its rules' state replaced by `p` and shown as the game shows
// its own: what a replay or a review puts on the board. The read-outs and the
// menus stay as `board` has them; the score table is hidden.
Board BoardShowing(Board board, const Position& p);

// The board before the line's first move and after each of its moves. Only
// what the board, the hand, the stock, the ace places and the row markers
// show changes; the read-outs and the menus stay as `game` has them.
std::vector<Board> ReplayBoards(const Game& game, const DealAnalysis& analysis);

// The current or last game of `game`, looked at again.
std::optional<GameReview> ReviewGameOf(const Game& game, int samples = analysis::DefaultSamples,
                                       const ReviewProgress& progress = {});

// The chance the read-out shows for the board as it stands (`samples` per
// slot weighed), from what the player has seen.
std::optional<analysis::ChanceEstimate> ChancesShown(const Board& board, int samples = analysis::DefaultSamples);

} // namespace mornelle
