#include "analysis/GameReview.h"

#include "game/Game.h"

#include <algorithm>

namespace mornelle::analysis {

namespace {

// The read-out's estimate of the player's position.
double ShownChance(const RecordPlayer& player, int samples)
{
    Board board;
    static_cast<RulesState&>(board) = player.State();
    board.GameInProgress = !player.Over();
    const auto estimate = EstimateChances(board, player.Seen(), ChanceSeed(board, player.Seen()), samples);
    return estimate ? estimate->chance : 0.0;
}

// The chance after playing `line` from `from`; empty when the rules would not
// have let the player play it.
std::optional<double> LineChance(const RecordPlayer& from, const ActionLine& line, int samples)
{
    RecordPlayer player = from;
    for (const RecordedAction& a : line)
        if (!player.Play(a)) return std::nullopt;
    return ShownChance(player, samples);
}

// The lines weighed beside a placement whose card could go to several slots.
std::vector<ActionLine> Alternatives(const RecordPlayer& before)
{
    std::vector<ActionLine> lines;
    const SlotChoices choices = ChoicesForHand(before.State());
    if (choices.count < 2) return lines;
    const auto drop = [](SlotIndex s) { return RecordedAction{RecordedAction::Place, static_cast<std::uint8_t>(s)}; };
    for (int i = 0; i < choices.count; ++i) {
        const SlotIndex slot = choices.slot[static_cast<std::size_t>(i)];
        lines.push_back({drop(slot)});
        if (!before.Seen().acesLocated) lines.push_back({{RecordedAction::ShowAces, 0}, drop(slot)});
        for (int j = 0; j < choices.count; ++j)
            if (j != i)
                lines.push_back(
                    {drop(choices.slot[static_cast<std::size_t>(j)]), {RecordedAction::Undo, 0}, drop(slot)});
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
    if (!RecordFits(deck, record)) return std::nullopt;
    int total = 0;
    for (const RecordedAction& a : record.actions)
        total += a.kind == RecordedAction::Take || a.kind == RecordedAction::Place ? 1 : 0;

    GameReview review;
    RecordPlayer player(deck, record.fixedSuits);
    for (std::size_t i = 0; i < record.actions.size(); ++i) {
        const RecordedAction& action = record.actions[i];
        if (action.kind != RecordedAction::Take && action.kind != RecordedAction::Place) {
            player.Play(action);
            continue;
        }
        ReviewEntry entry;
        entry.recordIndex = i;
        entry.action = action;
        entry.best = {action};
        entry.chance = LineChance(player, entry.best, samples).value_or(0.0);
        entry.bestChance = entry.chance;
        if (action.kind == RecordedAction::Place) {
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
        player.Play(action);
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
    RecordPlayer player(deck, record.fixedSuits);
    for (std::size_t i = 0; i < index && i < record.actions.size(); ++i)
        if (!player.Play(record.actions[i])) return std::nullopt;
    return RecordMoment{player.State(), player.Seen()};
}

std::string LineText(const ActionLine& line)
{
    std::string text;
    for (const RecordedAction& a : line) {
        if (!text.empty()) text += "; ";
        switch (a.kind) {
        case RecordedAction::Take: text += "take_from_stock " + std::to_string(a.index); break;
        case RecordedAction::Place: text += "drop " + std::to_string(a.index); break;
        case RecordedAction::ShowAces: text += "show_aces"; break;
        case RecordedAction::Undo: text += "undo"; break;
        }
    }
    return text;
}

} // namespace mornelle::analysis
