#include "analysis/GameReview.h"

#include "analysis/Playout.h"
#include "rules/Points.h"

#include <algorithm>
#include <cmath>

namespace mornelle::analysis {

namespace {

using AceSight = std::array<std::uint8_t, SlotCount + 1>;

// The read-out's estimate of the player's position.
double ShownChance(const Play& player, int samples)
{
    const bool inProgress = !player.Over();
    const auto estimate = EstimateChances(player.State(), player.sight, inProgress,
                                          ChanceSeed(player.State(), player.sight, inProgress), samples);
    return estimate ? estimate->chance : 0.0;
}

Action Drop(SlotIndex s) { return {Action::Place, static_cast<std::uint8_t>(s)}; }

// What Show aces tells of `deal` to a player who knew `sight`: every slot not
// seen becomes "an Ace" or "not an Ace".
AceSight AcesShown(const AceSight& sight, const Position& deal)
{
    AceSight shown = sight;
    for (SlotIndex s = 1; s <= SlotCount; ++s)
        if (!deal.IsPlaced(s) && shown[static_cast<std::size_t>(s)] == 0)
            shown[static_cast<std::size_t>(s)] = IsAce(deal.DeckOrder[static_cast<std::size_t>(s)]) ? 2 : 1;
    return shown;
}

AceSight Peeked(const AceSight& sight, const Position& deal, SlotIndex slot)
{
    AceSight shown = sight;
    shown[static_cast<std::size_t>(slot)] = IsAce(deal.DeckOrder[static_cast<std::size_t>(slot)]) ? 2 : 1;
    return shown;
}

// A line weighed at a choice. A look is a policy: the first slot is chosen,
// on each sampled deal, by what the look shows of that deal.
struct Candidate {
    enum Kind { Slot, ShowAces, Peek } kind = Slot;
    SlotIndex slot = 0; // Slot: the slot; Peek: the slot looked under
    ActionLine line;    // as the review names it: the look on the real deal
    int wins = 0;
    int gained = 0; // sampled deals it won and the line played lost
    int lost = 0;   // and the other way round
};

bool Wins(Position p, SlotIndex slot, const LaterChoice& choose)
{
    if (!Placed(PlaceHand(p, slot))) return false;
    PlayOut(p, choose);
    return p.Won();
}

// The 95 % error of the difference between a candidate and the line played,
// from the paired outcomes of `n` deals.
double PairedError(const Candidate& c, int n)
{
    if (n == 0) return 1.0;
    const double mean = static_cast<double>(c.gained - c.lost) / n;
    const double square = static_cast<double>(c.gained + c.lost) / n;
    return 1.96 * std::sqrt(std::max(0.0, square - mean * mean) / n);
}

struct Weighed {
    int samples = 0;
    int playedWins = 0;
    std::vector<Candidate> candidates;
};

// Plays the line played and every candidate on the same deals, drawn from
// what the player knew, until each difference is known within the precision.
Weighed Weigh(const Knowledge& knowledge, std::uint64_t seed, int samples, SlotIndex played,
              std::vector<Candidate> candidates)
{
    Weighed w;
    w.candidates = std::move(candidates);
    const AceSight& sight = knowledge.AceSight();
    const LaterChoice choose{&sight};
    const SlotChoices choices = ChoicesForHand(knowledge.Known());
    Random random(seed);
    Position deal;
    for (int round = 0; round < ChoiceRounds; ++round) {
        for (int i = 0; i < samples; ++i) {
            knowledge.Sample(random, deal);
            const bool playedWon = Wins(deal, played, choose);
            w.playedWins += playedWon ? 1 : 0;
            for (Candidate& c : w.candidates) {
                bool won = false;
                if (c.kind == Candidate::Slot) {
                    won = Wins(deal, c.slot, choose);
                } else {
                    const AceSight seen =
                        c.kind == Candidate::ShowAces ? AcesShown(sight, deal) : Peeked(sight, deal, c.slot);
                    const LaterChoice informed{&seen};
                    won = Wins(deal, informed(deal, choices), informed);
                }
                c.wins += won ? 1 : 0;
                c.gained += won && !playedWon ? 1 : 0;
                c.lost += !won && playedWon ? 1 : 0;
            }
        }
        w.samples += samples;
        const bool precise = std::all_of(w.candidates.begin(), w.candidates.end(), [&w](const Candidate& c) {
            return PairedError(c, w.samples) <= MarkPrecision;
        });
        if (precise) break;
    }
    return w;
}

// Whether `line` can be played from `from` by the rules.
bool Playable(const Play& from, const ActionLine& line)
{
    Play player = from;
    return std::all_of(line.begin(), line.end(), [&player](const Action& a) { return player.Replay(a); });
}

// Weighs the choice of the placement `entry` from `before`. `lookOnce`: the
// worth of Show aces is told for the whole game at this choice, not here.
void WeighChoice(const Play& before, ReviewEntry& entry, int samples, bool lookOnce, GameReview& review)
{
    const SlotChoices choices = ChoicesForHand(before.State());
    if (choices.count < 2) return;
    const std::optional<Knowledge> knowledge = Knowledge::Of(before.State(), before.sight);
    if (!knowledge) return;
    const SlotIndex played = entry.action.index;
    const AceSight& sight = knowledge->AceSight();

    std::vector<Candidate> candidates;
    const std::vector<int> alike = AlikeChoices(*knowledge, choices);
    int playedClass = -1;
    for (int i = 0; i < choices.count; ++i)
        if (choices.slot[static_cast<std::size_t>(i)] == played) playedClass = alike[static_cast<std::size_t>(i)];
    for (int i = 0; i < choices.count; ++i) {
        const SlotIndex s = choices.slot[static_cast<std::size_t>(i)];
        if (alike[static_cast<std::size_t>(i)] == i && i != playedClass)
            candidates.push_back({Candidate::Slot, s, {Drop(s)}});
    }
    // A look changes this move only where the slot played hid an Ace the
    // player could not know of; the move it leads to is the one the look
    // would have led to on the deal as it lay.
    const Position& real = before.State();
    const bool aceUnseen =
        sight[static_cast<std::size_t>(played)] == 0 && IsAce(real.DeckOrder[static_cast<std::size_t>(played)]);
    if (aceUnseen && !before.sight.acesLocated && !lookOnce) {
        const AceSight seen = AcesShown(sight, real);
        const ActionLine line{{Action::ShowAces, 0}, Drop(LaterChoice{&seen}(real, choices))};
        if (Playable(before, line)) candidates.push_back({Candidate::ShowAces, 0, line});
    }
    if (aceUnseen) {
        const AceSight seen = Peeked(sight, real, played);
        const ActionLine line{Drop(played), {Action::Undo, 0}, Drop(LaterChoice{&seen}(real, choices))};
        if (Playable(before, line)) candidates.push_back({Candidate::Peek, played, line});
    }
    entry.hadChoice = !candidates.empty();
    if (lookOnce && !before.sight.acesLocated) candidates.push_back({Candidate::ShowAces, 0, {}});

    if (candidates.empty()) {
        // Every slot alike: what was played is what any other would give.
        entry.playedChance = entry.bestChance = entry.chance;
        return;
    }
    const Weighed w = Weigh(*knowledge, ChanceSeed(before.State(), before.sight, !before.Over()), samples, played,
                            std::move(candidates));
    const auto share = [&w](int wins) { return static_cast<double>(wins) / w.samples; };
    entry.playedChance = entry.bestChance = share(w.playedWins);
    const Candidate* top = nullptr;
    for (const Candidate& c : w.candidates) {
        if (c.line.empty())
            review.showAcesAtStart = LookWorth{share(w.playedWins), share(c.wins), PairedError(c, w.samples)};
        else if (top == nullptr || c.wins > top->wins) top = &c;
    }
    if (top == nullptr) return;
    // The error of the closest rival, even when the move played did better.
    entry.error = PairedError(*top, w.samples);
    if (top->wins > w.playedWins) {
        entry.bestChance = share(top->wins);
        entry.best = top->line;
    }
    entry.marked = entry.Cost() >= MarkThreshold && entry.Cost() > entry.error;
}

} // namespace

int ReviewEntry::LookPoints() const
{
    if (best.size() > 1 && best.front().kind == Action::ShowAces) return -PointsShowAces;
    if (best.size() == 3) return -PointsUndo;
    return 0;
}

int GameReview::Marks() const
{
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [](const ReviewEntry& e) { return e.marked; }));
}

std::optional<GameReview> ReviewGame(const std::array<CardId, CardCount + 1>& deck, const GameRecord& record,
                                     int samples, const ReviewProgress& progress)
{
    if (!ReplayRecord(deck, record)) return std::nullopt;
    int total = 0;
    for (const Action& a : record.actions) total += a.kind == Action::Take || a.kind == Action::Place ? 1 : 0;

    GameReview review;
    std::vector<std::uint64_t> decisions;
    bool firstChoice = true;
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
        const Play before = player;
        player.Replay(action);
        entry.chance = ShownChance(player, samples);
        entry.playedChance = entry.bestChance = entry.chance;
        std::uint64_t key = 0;
        if (action.kind == Action::Place && ChoicesForHand(before.State()).count > 1) {
            WeighChoice(before, entry, samples, firstChoice, review);
            firstChoice = false;
            // The decision a placement answers: the board as it stood, whatever
            // the player had seen; an undo and a drop again answer it anew.
            key = ChanceSeed(before.State(), Sight{}, !before.Over());
        }
        review.entries.push_back(std::move(entry));
        decisions.push_back(key);
        if (progress && !progress(static_cast<int>(review.entries.size()), total)) return std::nullopt;
    }
    // One mark for one decision, however often an undo brought it back: the
    // one that cost the most.
    for (std::size_t i = 0; i < review.entries.size(); ++i) {
        ReviewEntry& e = review.entries[i];
        if (!e.marked) continue;
        for (std::size_t j = i + 1; j < review.entries.size(); ++j) {
            ReviewEntry& other = review.entries[j];
            if (!other.marked || decisions[j] != decisions[i]) continue;
            (other.Cost() > e.Cost() ? e : other).marked = false;
            if (!e.marked) break;
        }
    }
    review.over = player.Over();
    review.won = player.Over() && player.State().Won();
    return review;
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
