// The statistics: every game that ends is recorded once, however it ends.
#include "base/AtomicFile.h"
#include "game/Game.h"

#include <algorithm>
#include <charconv>

namespace mornelle {

namespace {
// The game being played, as "score placed refused"; empty when none. It is
// written when a game starts and at each placement, so that a game left by
// closing the program is recorded as given up at the next start, with what
// it had reached by its last move: closing cannot dodge a loss.
constexpr const char* OpenGameKey = "StatsOpenGame";

// A damaged note still records the game, with zeros for what cannot be read.
FinishedGame ParseOpenGame(std::string_view text)
{
    FinishedGame game;
    int* fields[] = {&game.score, &game.placed, &game.refused};
    for (int* field : fields) {
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        const std::size_t end = std::min(text.find(' '), text.size());
        const std::string_view word = text.substr(0, end);
        int value = 0;
        const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (ec != std::errc{} || ptr != word.data() + word.size()) return {};
        if (field != &game.score && value < 0) return {};
        *field = value;
        text.remove_prefix(end);
    }
    return game;
}
} // namespace

void Game::NoteOpenGame()
{
    placedThisGame_ = 0;
    refusedThisGame_ = 0;
    UpdateOpenGame();
}

void Game::UpdateOpenGame()
{
    if (!board_.GameInProgress) return;
    services.WriteStore(OpenGameKey, std::to_string(board_.Score) + " " + std::to_string(placedThisGame_) + " " +
                                         std::to_string(refusedThisGame_));
}

void Game::RecordFinishedGame(const FinishedGame& game)
{
    // Read again under the lock: another copy of the game may have recorded
    // its own games meanwhile.
    FileLock lock(ScoresLockTarget());
    statistics_ = ReadStatistics(services);
    RecordGame(statistics_, game);
    WriteStatistics(services, statistics_);
    services.WriteStore(OpenGameKey, "");
}

void Game::RecordGameLeftOpen()
{
    const auto open = services.ReadStore(OpenGameKey);
    if (open && !open->empty()) RecordFinishedGame(ParseOpenGame(*open));
    else statistics_ = ReadStatistics(services);
}

void Game::ResetStatistics()
{
    const Operation operation(*this);
    if (operation.Refused()) return;
    if (!services.AskYesNo(Text(TextId::StatisticsTitle), Text(TextId::StatsConfirmReset))) return;
    FileLock lock(ScoresLockTarget());
    statistics_ = Statistics{};
    WriteStatistics(services, statistics_);
}

std::vector<StatisticsLine> Game::StatisticsLines() const
{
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
    };
}

} // namespace mornelle
