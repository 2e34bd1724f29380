// The statistics: every game that starts is counted once, however it ends.
// A game's start and its result are each one write of the store: the start
// counts the game and notes it under this copy's id, the result adds it to
// the statistics and clears the note. A copy killed in between leaves its
// note, which a later start counts once as given up.
#include "game/Game.h"
#include "rules/DealNumber.h"
#include "scores/GamesPlayed.h"

#include <algorithm>
#include <cstdio>

namespace mornelle {

namespace {
std::string HexId(std::uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}
} // namespace

FinishedGame Game::GameSoFar() const
{
    const bool won = board_.PlacedCount() == SlotCount;
    return {won, board_.Score, board_.ClockMinutes * 60 + board_.ClockSeconds, placedThisGame_, refusedThisGame_};
}

void Game::CountNewGame()
{
    placedThisGame_ = 0;
    refusedThisGame_ = 0;
    const FinishedGame start = GameSoFar();
    const std::string note = OpenGameKey(CopyId());
    // The previous game's last move must not pass for this one's.
    services.NoteRunningMark(CopyId(), FormatOpenGame(start));
    services.UpdateStore([&](StoreValues& values) {
        const auto stored = values.find(GamesPlayedKey);
        std::uint64_t count =
            DecodeGamesPlayed(stored != values.end() ? stored->second : std::string(GamesPlayedDefaultText));
        if (count < UINT64_MAX) ++count;
        values[GamesPlayedKey] = EncodeGamesPlayed(count);
        values[note] = FormatOpenGame(start);
        if (board_.DealNumber != NoDealNumber) WriteLastDeal(values, board_.DealNumber);
        if (dayDeal_) CountDayDeal(values);
        gamesPlayed_ = count;
    });
    gamesPlayedRead_ = true;
}

// A day is played for the record once: the first time its deal is dealt,
// and never after a later day's (the dates only move forward).
void Game::CountDayDeal(StoreValues& values)
{
    const std::int64_t serial = DaySerial(dayDeal_->day);
    std::optional<std::int64_t> last = ReadLastDailyDay(values);
    days_ = ReadDayStatistics(values);
    // A day after today was stored by a clock set ahead (or by a deal of a
    // day to come): kept, it would make every day until then a replay. Today's
    // deal is played for the record, the days go on from today, and the
    // player is told once. A past day's deal stays a replay.
    const std::int64_t today = DaySerial(services.Today());
    if (last && *last > today && serial == today) {
        last.reset();
        if (days_.lastWon > today) {
            days_.lastWon = 0;
            days_.run = 0;
        }
        dayAheadToSay_ = true;
    }
    dayDeal_->forTheRecord = !last || serial > *last;
    if (!dayDeal_->forTheRecord) return;
    WriteLastDailyDay(values, serial);
    RecordDayPlayed(days_);
    WriteDayStatistics(values, days_);
}

// At every move: beside this copy's running mark, not in the store, so that
// a move costs no write of the store whatever its size. The note in the
// store says that the game is to be counted; this says what it reached.
void Game::UpdateOpenGame()
{
    if (!board_.GameInProgress) return;
    services.NoteRunningMark(CopyId(), FormatOpenGame(GameSoFar()));
}

// The history's entry is made in the same write as the statistics' count,
// so a game is in both or in neither.
void Game::RecordFinishedGame(const FinishedGame& game)
{
    static_assert(MaxRecordText <= HistoryRecordLimit, "a record the game can read again must fit the history");
    const std::string note = OpenGameKey(CopyId());
    PlayedGame played{services.Today(), board_.DealNumber, game.score, game.seconds, game.won, {}};
    // A game without an action has nothing to look at again.
    if (!board_.record.actions.empty()) played.record = EncodeRecord(board_.record);
    if (played.record.size() > MaxRecordText) played.record.clear();
    services.UpdateStore([&](StoreValues& values) {
        statistics_ = ReadStatistics(values);
        RecordGame(statistics_, game);
        WriteStatistics(values, statistics_);
        days_ = ReadDayStatistics(values);
        if (dayDeal_ && dayDeal_->forTheRecord) {
            RecordDayResult(days_, DaySerial(dayDeal_->day), game.won);
            WriteDayStatistics(values, days_);
        }
        AddToHistory(values, played);
        history_ = ReadHistory(values);
        values.erase(note);
    });
}

const std::string& Game::CopyId() const
{
    if (copyId_.empty()) {
        copyId_ = HexId(services.RandomSeed());
        services.HoldRunningMark(copyId_);
    }
    return copyId_;
}

void Game::RecordGamesLeftOpen()
{
    const std::string& own = CopyId();
    if (!services.StoreProblem().empty()) SayStoreTrouble(TextId::StoreUnusable);
    std::vector<std::string> gone;
    const CalendarDate today = services.Today();
    std::vector<std::filesystem::path> strays;
    services.UpdateStore([&](StoreValues& values) {
        gone.clear();
        // A close killed halfway since this start's resume leaves a game to
        // keep, not one to count.
        if (Option(UserOption::ResumeGame)) AdoptHalfKeptGames(values, strays);
        statistics_ = ReadStatistics(values);
        days_ = ReadDayStatistics(values);
        bool counted = false;
        for (auto it = values.begin(); it != values.end();) {
            const std::optional<std::string> id = OpenGameId(it->first);
            // The note of older versions (no id) has no running mark: it is
            // counted like the note of a copy that is gone.
            // A kept game's note waits for the start that resumes it.
            if (!id || *id == own || (!id->empty() && services.RunningMarkHeld(*id)) || KeptNoteWaits(values, *id)) {
                ++it;
                continue;
            }
            if (!it->second.empty()) {
                // What the game reached by its last move, when its copy's mark
                // kept it; what it had at its start otherwise.
                const std::optional<std::string> reached = id->empty() ? std::nullopt : services.RunningMarkNote(*id);
                const FinishedGame left = ParseOpenGame(reached ? *reached : it->second);
                RecordGame(statistics_, left);
                // The note keeps neither the deal nor the actions: the game
                // shows in the history but cannot be looked at again.
                AddToHistory(values, {today, NoDealNumber, left.score, left.seconds, false, {}});
                counted = true;
            }
            gone.push_back(*id);
            it = values.erase(it);
        }
        if (counted) WriteStatistics(values, statistics_);
        history_ = ReadHistory(values);
    });
    for (const std::string& id : gone) services.ForgetRunningMark(id);
    // The marks of copies that ended without a game to count (killed
    // between two games, say) would otherwise pile up.
    services.ForgetMarksOfCopiesGone();
}

void Game::CloseProgram()
{
    const Operation operation(*this);
    if (operation.Refused()) return;
    // Kept for the next start when the player wants it; otherwise the game
    // ends here.
    if (board_.GameInProgress && !SuspendGameForResume()) RecordFinishedGame(GameSoFar());
    board_.GameInProgress = false;
    if (!copyId_.empty()) services.ForgetRunningMark(copyId_);
}

void Game::ResetStatistics()
{
    const Operation operation(*this);
    if (operation.Refused()) return;
    if (!services.AskYesNo(Text(TextId::StatisticsTitle), Text(TextId::StatsConfirmReset))) return;
    services.UpdateStore([&](StoreValues& values) {
        statistics_ = Statistics{};
        WriteStatistics(values, statistics_);
        days_ = DayStatistics{};
        WriteDayStatistics(values, days_);
        ClearHistory(values);
        history_.clear();
    });
}

void Game::SayStoreTrouble(TextId text)
{
    if (storeTroubleSaid_) return;
    storeTroubleSaid_ = true;
    std::string message = Text(text);
    if (const std::size_t at = message.find("%1"); at != std::string::npos)
        message.replace(at, 2, services.StoreLocation());
    storeMessage_ = std::move(message);
    if (operations_ == 0) SayStoreTroubleDue();
}

void Game::SayStoreTroubleDue()
{
    if (dayAheadToSay_) {
        dayAheadToSay_ = false;
        services.ShowMessage(Text(TextId::StatisticsTitle), Text(TextId::DayAheadOfToday), MessageIcon::Information);
    }
    if (storeMessage_.empty()) return;
    const std::string message = std::move(storeMessage_);
    storeMessage_.clear();
    services.ShowMessage(Text(TextId::StatisticsTitle), message, MessageIcon::Exclamation);
}

void Game::StoreNotWritten() { SayStoreTrouble(TextId::StoreNotWritten); }

bool Game::EventGate::UpdateStore(const std::function<void(StoreValues&)>& change)
{
    const bool written = outside_.UpdateStore(change);
    if (!written) game_.StoreNotWritten();
    return written;
}

std::vector<StatisticsLine> Game::StatisticsLines() const
{
    const std::int64_t today = DaySerial(services.Today());
    const Statistics& s = statistics_;
    const bool any = s.played > 0, won = s.won > 0;
    const std::string none = "-";
    // An edited store may hold any time; the text stays a readable size.
    const std::int64_t best = std::min<std::int64_t>(s.bestTimeSeconds, 59'999'999);
    return {
        {TextId::StatsPlayed, std::to_string(s.played)},
        {TextId::StatsWon, std::to_string(s.won)},
        {TextId::StatsWonShare, std::to_string(WonPercent(s)) + " %"},
        {TextId::StatsBestScore, any ? std::to_string(s.bestScore) : none},
        {TextId::StatsBestTime, won ? ClockText(static_cast<int>(best / 60), static_cast<int>(best % 60)) : none},
        {TextId::StatsAverageScore, any ? std::to_string(AverageScore(s)) : none},
        {TextId::StatsStreak, std::to_string(s.streak)},
        {TextId::StatsLongestStreak, std::to_string(s.longestStreak)},
        {TextId::StatsPlaced, std::to_string(s.placed)},
        {TextId::StatsRefused, std::to_string(s.refused)},
        {TextId::StatsDeal, board_.DealNumber ? std::to_string(board_.DealNumber) : none},
        {TextId::StatsDaysPlayed, std::to_string(days_.played)},
        {TextId::StatsDaysWon, std::to_string(days_.won)},
        {TextId::StatsDayRun, std::to_string(CurrentDayRun(days_, today))},
        {TextId::StatsLongestDayRun, std::to_string(days_.longestRun)},
    };
}

} // namespace mornelle
