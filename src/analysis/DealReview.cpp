#include "analysis/DealReview.h"

namespace mornelle::analysis {

namespace {

Position DealStart(const Game& game)
{
    Places places{};
    for (int i = 1; i <= CardCount; ++i)
        places[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(game.board.DeckOrder[i]);
    return StartOf(places, game.sight.dealtRowSuits, game.sight.dealtDirection);
}

} // namespace

Board BoardShowing(Board board, const Position& p)
{
    static_cast<RulesState&>(board) = p;
    ShowRulesState(board);
    board.PicScoreVisible = false;
    // The score, bonus and clock read-outs are the game's as it stands now;
    // the moment shown had others, which the rules' state does not keep.
    board.LbScore.clear();
    board.LbBonus.clear();
    board.Label1.clear();
    return board;
}

DealAnalysis AnalyseDealOf(const Game& game) { return AnalyseDeal(DealStart(game)); }

std::vector<Board> ReplayBoards(const Game& game, const DealAnalysis& analysis)
{
    Position p = DealStart(game);
    std::vector<Board> boards{BoardShowing(game.board, p)};
    for (const Move& m : analysis.line) {
        if (m.kind == MoveKind::Take) TakeStock(p, m.index);
        else PlaceHand(p, m.index);
        boards.push_back(BoardShowing(game.board, p));
    }
    return boards;
}

} // namespace mornelle::analysis
