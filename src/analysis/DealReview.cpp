#include "analysis/DealReview.h"

namespace mornelle::analysis {

namespace {

Position DealStart(const Game& game) { return StartOfDeal(game.board.DeckOrder, game.record.fixedSuits); }

} // namespace

Board BoardShowing(Board board, const Position& p)
{
    static_cast<RulesState&>(board) = p;
    ShowRulesState(board);
    board.PicScoreVisible = false;
    // The score, bonus and clock read-outs are the game's as it stands now;
    // the moment shown had others, which the rules' state does not keep.
    board.ReadoutsShown = false;
    return board;
}

DealAnalysis AnalyseDealOf(const Game& game) { return AnalyseDeal(DealStart(game)); }

std::vector<Board> ReplayBoards(const Game& game, const DealAnalysis& analysis)
{
    Position p = DealStart(game);
    std::vector<Board> boards{BoardShowing(game.board, p)};
    for (const Action& a : analysis.line) {
        if (a.kind == Action::Take) TakeStock(p, a.index);
        else PlaceHand(p, a.index);
        boards.push_back(BoardShowing(game.board, p));
    }
    return boards;
}

} // namespace mornelle::analysis
