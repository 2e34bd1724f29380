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

Board Shown(Board board, const Position& p, const std::vector<CardId>& aces)
{
    for (SlotIndex s = 1; s <= SlotCount; ++s) {
        board.SlotPlaced[s] = p.IsPlaced(s);
        board.SlotShows[s] = p.IsPlaced(s) ? Picture::face(CardOnPlacedSlot(p, s)) : Picture::back();
    }
    board.CurrentCard = p.hand;
    board.EncoursShows = p.hand == NoCard ? Picture::placeholder() : Picture::face(p.hand);
    for (int k = 1; k <= StockCount; ++k) {
        board.InStock[k] = (p.stock >> (k - 1) & 1U) != 0;
        board.StockShows[k] = Picture::back();
    }
    for (int a = 1; a <= 4; ++a) {
        const bool turned = a <= static_cast<int>(aces.size());
        board.AcePlace[a] = turned ? aces[static_cast<std::size_t>(a - 1)] : NoCard;
        board.AceShows[a] = turned ? Picture::face(aces[static_cast<std::size_t>(a - 1)]) : Picture::none();
    }
    for (int row = 1; row <= RowCount; ++row) board.RowMarkerShows[row] = p.rowSuit[static_cast<std::size_t>(row)];
    board.PicScoreVisible = false;
    return board;
}

} // namespace

bool CanReviewLastDeal(const Game& game)
{
    return game.DealsStarted() > 0 && !game.board.GameInProgress && !game.Dealing();
}

DealAnalysis AnalyseDealOf(const Game& game) { return AnalyseDeal(DealStart(game)); }

std::vector<Board> ReplayBoards(const Game& game, const DealAnalysis& analysis)
{
    Position p = DealStart(game);
    std::vector<CardId> aces;
    std::vector<Board> boards{Shown(game.board, p, aces)};
    for (const Move& m : analysis.line) {
        const int before = p.acesTurned;
        const CardId turned =
            p.deck[static_cast<std::size_t>(m.kind == MoveKind::Take ? SlotCount + m.index : m.index)];
        if (m.kind == MoveKind::Take) TakeStock(p, m.index);
        else PlaceHand(p, m.index);
        if (p.acesTurned > before) aces.push_back(turned);
        boards.push_back(Shown(game.board, p, aces));
    }
    return boards;
}

} // namespace mornelle::analysis
