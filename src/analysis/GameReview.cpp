#include "analysis/GameReview.h"

#include "game/Game.h"

#include <algorithm>

namespace mornelle::analysis {

namespace {

// The read-out's estimate of the player's position.
double ShownChance(const Play& play, int samples)
{
    Board board;
    static_cast<RulesState&>(board) = play.State();
    board.GameInProgress = !play.Over();
    const auto estimate = EstimateChances(board, play.sight, ChanceSeed(board, play.sight), samples);
    return estimate ? estimate->chance : 0.0;
}

// The chance after playing `line` from `from`; empty when the rules would not
// have let the player play it.
std::optional<double> LineChance(const Play& from, const ActionLine& line, int samples)
{
    Play play = from;
    for (const Action& a : line)
        if (!play.Replay(a)) return std::nullopt;
    return ShownChance(play, samples);
}

// The lines weighed beside a placement whose card could go to several slots.
std::vector<ActionLine> Alternatives(const Play& before)
{
    std::vector<ActionLine> lines;
    const SlotChoices choices = ChoicesForHand(before.State());
    if (choices.count < 2) return lines;
    const auto drop = [](SlotIndex s) { return Action{Action::Place, static_cast<std::uint8_t>(s)}; };
    for (int i = 0; i < choices.count; ++i) {
        const SlotIndex slot = choices.slot[static_cast<std::size_t>(i)];
        lines.push_back({drop(slot)});
        if (!before.sight.acesLocated) lines.push_back({{Action::ShowAces, 0}, drop(slot)});
        for (int j = 0; j < choices.count; ++j)
            if (j != i)
                lines.push_back({drop(choices.slot[static_cast<std::size_t>(j)]), {Action::Undo, 0}, drop(slot)});
    }
    return lines;
}

void MarkCostliest(GameReview& review)
{
    std::vector<ReviewEntry*> byCost;
    for (ReviewEntry& e : review.entries)
        if (e.Cost() > 0) byCost.push_back(&e);
    std::stable_sort(byCost.begin(), byCost.end(),
                     [](const ReviewEntry* a, const ReviewEntry* b) { return a->Cost() > b->Cost(); });
    for (std::size_t i = 0; i < byCost.size() && i < 3; ++i) byCost[i]->costly = true;
}

} // namespace

std::optional<GameReview> ReviewGame(const std::array<CardId, CardCount + 1>& deck, const GameRecord& record,
                                     int samples, const ReviewProgress& progress)
{
    if (!ReplayRecord(deck, record)) return std::nullopt;
    int total = 0;
    for (const Action& a : record.actions) total += a.kind == Action::Take || a.kind == Action::Place ? 1 : 0;

    GameReview review;
    Play player = StartOfDeal(deck, record.fixedSuits);
    for (std::size_t i = 0; i < record.actions.size(); ++i) {
        const Action& action = record.actions[i];
        if (action.kind != Action::Take && action.kind != Action::Place) {
            player.Replay(action);
            continue;
        }
        ReviewEntry entry;
        entry.recordIndex = i;
        entry.action = action;
        entry.best = {action};
        entry.chance = LineChance(player, entry.best, samples).value_or(0.0);
        entry.bestChance = entry.chance;
        if (action.kind == Action::Place) {
            const std::vector<ActionLine> lines = Alternatives(player);
            entry.hadChoice = !lines.empty();
            for (const ActionLine& line : lines) {
                if (line == entry.best) continue;
                const std::optional<double> chance = LineChance(player, line, samples);
                if (chance && *chance > entry.bestChance) {
                    entry.bestChance = *chance;
                    entry.best = line;
                }
            }
        }
        player.Replay(action);
        review.entries.push_back(std::move(entry));
        if (progress && !progress(static_cast<int>(review.entries.size()), total)) return std::nullopt;
    }
    review.over = player.Over();
    review.won = player.Over() && player.State().Won();
    MarkCostliest(review);
    return review;
}

std::optional<GameReview> ReviewGameOf(const Game& game, int samples, const ReviewProgress& progress)
{
    return ReviewGame(game.board.DeckOrder, game.record, samples, progress);
}

std::optional<GameReview> ReviewStoredGame(DealNumber number, std::string_view recordText, int samples,
                                           const ReviewProgress& progress)
{
    if (number == NoDealNumber) return std::nullopt;
    const std::optional<GameRecord> record = DecodeRecord(recordText);
    if (!record) return std::nullopt;
    return ReviewGame(DealOfNumber(number), *record, samples, progress);
}

std::optional<RecordMoment> MomentBefore(const std::array<CardId, CardCount + 1>& deck, const GameRecord& record,
                                         std::size_t index)
{
    Play play = StartOfDeal(deck, record.fixedSuits);
    for (std::size_t i = 0; i < index && i < record.actions.size(); ++i)
        if (!play.Replay(record.actions[i])) return std::nullopt;
    return RecordMoment{play.State(), play.sight};
}

} // namespace mornelle::analysis
