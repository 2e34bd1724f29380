/*
 * Supplies the deal for analysis and review. That is the board's deal once one has started this
 * session; otherwise it is the history's last reviewable game, rebuilt from its deal number and
 * decoded record. ReplayBoards steps a start position through the analysed line and snapshots a
 * board with BoardShowing before the first move and after each one.
 */
#include "game/DealReview.h"

#include "rules/DealNumber.h"

namespace mornelle {

namespace {

Position DealStart(const Game& game)
{
    // With no deal started yet, the start comes from the history's last game if its record
    // decodes; otherwise it comes from the board's deck.
    if (game.DealsStarted() == 0)
        if (const auto kept = LastPlayedDeal(game)) return StartOfDeal(kept->deck, kept->record.fixedSuits);
    return StartOfDeal(game.board.DeckOrder, game.record.fixedSuits);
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
    // For a kept game, the count comes from replaying its record on its deck; a failed replay
    // counts as 0.
    const std::optional<Play> played = ReplayRecord(kept->deck, kept->record);
    return played ? played->PlacedCount() : 0;
}

Board BoardShowing(Board board, const Position& p)
{
    // Only the RulesState part is overwritten; the copy's other Board fields stay as they were.
    static_cast<RulesState&>(board) = p;
    ShowRulesState(board);
    board.PicScoreVisible = false;
    // The score, bonus and clock read-outs are the game's as it stands now;
    // the moment shown had others, which the rules' state does not keep.
    board.ReadoutsShown = false;
    return board;
}

DealAnalysis AnalyseDealOf(const Game& game) { return analysis::AnalyseDeal(DealStart(game)); }

std::vector<Board> ReplayBoards(const Game& game, const DealAnalysis& analysis)
{
    Position p = DealStart(game);
    std::vector<Board> boards{BoardShowing(game.board, p)};
    for (const Action& a : analysis.line) {
        // Each move is applied to the running position, so a line of n moves yields n + 1 boards.
        if (a.kind == Action::Take) TakeStock(p, a.index);
        else PlaceHand(p, a.index);
        boards.push_back(BoardShowing(game.board, p));
    }
    return boards;
}

std::optional<GameReview> ReviewGameOf(const Game& game, int samples, const ReviewProgress& progress)
{
    return analysis::ReviewGame(game.board.DeckOrder, game.record, samples, progress);
}

std::optional<analysis::ChanceEstimate> ChancesShown(const Board& board, int samples)
{
    const bool inProgress = board.GameInProgress;
    return analysis::EstimateChances(board, board.sight, inProgress,
                                     analysis::ChanceSeed(board, board.sight, inProgress), samples);
}

} // namespace mornelle
