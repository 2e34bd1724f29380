#include "analysis/DealReview.h"

#include "game/DealNumber.h"

namespace mornelle::analysis {

namespace {

Position DealStart(const Game& game)
{
    if (game.DealsStarted() == 0)
        if (const auto kept = LastPlayedDeal(game)) return RecordPlayer(kept->deck, kept->record.fixedSuits).State();
    Places places{};
    for (int i = 1; i <= CardCount; ++i)
        places[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(game.board.DeckOrder[i]);
    return StartOf(places, game.sight.dealtRowSuits, game.sight.dealtDirection);
}

} // namespace

std::optional<PlayedDeal> LastPlayedDeal(const Game& game)
{
    if (game.DealsStarted() > 0) return PlayedDeal{game.board.DeckOrder, game.record, game.board.DealNumber};
    if (game.history.empty() || !Reviewable(game.history.back())) return std::nullopt;
    const PlayedGame& last = game.history.back();
    const std::optional<GameRecord> record = DecodeRecord(last.record);
    if (!record) return std::nullopt;
    return PlayedDeal{DealOfNumber(last.deal), *record, last.deal};
}

int PlacedInLastDeal(const Game& game)
{
    if (game.DealsStarted() > 0) return game.board.PlacedCount();
    const auto kept = LastPlayedDeal(game);
    if (!kept) return 0;
    RecordPlayer player(kept->deck, kept->record.fixedSuits);
    for (const RecordedAction& a : kept->record.actions)
        if (!player.Play(a)) break;
    return player.State().PlacedCount();
}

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
