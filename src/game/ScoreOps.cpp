#include "base/AtomicFile.h"
#include "game/Game.h"
#include "scores/GamesPlayed.h"
#include "scores/ScoreFile.h"

#include <optional>
#include <system_error>

namespace mornelle {

namespace {
constexpr const char* ReadErrorTitle = "Oups... !";
constexpr const char* ReadErrorText = "Erreur lors de la lecture des Scores";

void ReportReadError(Game& game) { game.services.ShowMessage(ReadErrorTitle, ReadErrorText, MessageIcon::Critical); }

void ReportWriteError(Game& game, const std::string& why)
{
    game.services.ShowMessage(ReadErrorTitle, game.Text(TextId::ScoresNotSaved) + "\n" + why, MessageIcon::Exclamation);
}
} // namespace

std::filesystem::path Game::ScoresPath() const { return folders.data / "Scores.DAT"; }

// Puts the table's rows into the panel's data labels and paints the newest
// entry's row cyan; other colours are left as they are.
void Game::ShowScoreTable()
{
    for (int n = 1; n <= ScoreRows; ++n) {
        const ScoreEntry& e = scoreTable_.rows[n];
        ScorePanelRow& row = scorePanel_.rows[n - 1];
        row.name = e.name;
        row.points = std::to_string(e.points);
        row.time = e.time;
        row.date = e.date;
    }
    if (newEntryRow_ >= 1 && newEntryRow_ < ScoreRows) scorePanel_.rows[newEntryRow_].colour = RowColour::Cyan;
}

std::filesystem::path Game::ScoresLockTarget() const { return folders.data; }

namespace {
// The file's bytes as they are now: empty when there is no file yet,
// nullopt when it exists but cannot be read (said to the player, since
// nothing may then be written over it).
std::optional<std::string> CurrentScoreBytes(Game& game)
{
    const auto path = game.ScoresPath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) && !ec) return std::string();
    // Whatever lies beyond the 15th record is kept; a file that cannot be
    // read cannot be rewritten without losing it.
    auto bytes = ReadFileWhole(path);
    if (!bytes) ReportWriteError(game, game.Text(TextId::CannotRead) + path.string());
    return bytes;
}

// Rows never filled get the placeholder texts before the table is written,
// so the file shows hyphens and "00:00" rather than blanks.
void FillEmptyRows(ScoreTable& table)
{
    for (int n = 1; n <= ScoreRows; ++n) {
        ScoreEntry& e = table.rows[n];
        if (e.name.empty()) e.name = PlaceholderName;
        if (e.time.empty()) e.time = PlaceholderTime;
        if (e.date.empty()) e.date = PlaceholderDate;
    }
}
} // namespace

int EnterIntoScoreTable(ScoreTable& table, const ScoreEntry& entry)
{
    FillEmptyRows(table);
    table.rows[ScoreRows] = entry;
    // Only the new entry moves in a sorted table; following it rather than
    // counting swaps keeps its row right even in a table left unsorted.
    return SortScoreRows(table, ScoreRows);
}

// Writes the table to "Scores.DAT" whole. On failure the old file is left
// as it was, the player is told, and false is returned: the table in memory
// is then the only copy of the new entry. A table that was never read from
// the file is not written: it would wipe the player's scores.
bool Game::WriteScoreTable()
{
    if (!scoresRead_) {
        ReportWriteError(*this, Text(TextId::CannotRead) + ScoresPath().string());
        return false;
    }
    FileLock lock(ScoresLockTarget());
    const auto oldBytes = CurrentScoreBytes(*this);
    if (!oldBytes) return false;
    std::string error;
    if (!WriteFileWhole(ScoresPath(), EncodeScoreFile(scoreTable_, *oldBytes, scoreCodePage_), &error)) {
        ReportWriteError(*this, error);
        return false;
    }
    return true;
}

// Another copy of the game on the same folder may have ended a game since
// this one read the file: the entry goes into the table the file holds now,
// read and written under the lock, so neither copy's entry is lost.
bool Game::StoreNewEntry(const ScoreEntry& entry)
{
    FileLock lock(ScoresLockTarget());
    const auto oldBytes = CurrentScoreBytes(*this);
    if (!oldBytes) return false;
    ScoreTable current = DecodeScoreFile(*oldBytes, scoreCodePage_);
    SortScoreRows(current);
    if (current.rows[ScoreRows].points > entry.points) {
        // The table filled up with better games meanwhile.
        newEntryRow_ = 0;
        return true;
    }
    newEntryRow_ = static_cast<std::int16_t>(EnterIntoScoreTable(current, entry) - 1);
    std::string error;
    if (!WriteFileWhole(ScoresPath(), EncodeScoreFile(current, *oldBytes, scoreCodePage_), &error)) {
        ReportWriteError(*this, error);
        return false;
    }
    return true;
}

void Game::LoadScores()
{
    const auto path = ScoresPath();
    std::error_code ec;
    const bool present = std::filesystem::exists(path, ec);
    if (ec || (!present && !WriteFileWhole(path, ""))) {
        ReportReadError(*this);
        return;
    }
    const auto bytes = ReadFileWhole(path);
    if (!bytes) {
        ReportReadError(*this);
        return;
    }
    scoreTable_ = DecodeScoreFile(*bytes, scoreCodePage_);
    scoresRead_ = true;
    SortScoreTable();
    ShowScoreTable();
}

void Game::SaveScores() { WriteScoreTable(); }

void Game::SortScoreTable() { SortScoreRows(scoreTable_); }

void Game::ClearScorePanel()
{
    for (ScorePanelRow& row : scorePanel_.rows) {
        row.name = PlaceholderName;
        row.points = "0";
        row.time = PlaceholderTime;
        row.date = PlaceholderDate;
    }
}

void Game::DeleteScores()
{
    const Operation operation(*this);
    if (operation.Refused()) return;
    if (!services.AskYesNo(Text(TextId::ScoreTable), Text(TextId::ConfirmDeleteScores))) return;

    const auto path = ScoresPath();
    std::string why;
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    if (!std::filesystem::exists(status)) {
        why = Text(TextId::FileNotFound) + path.string();
    } else if (std::filesystem::is_directory(status)) {
        why = Text(TextId::NotAFile) + path.string();
    } else if (!std::filesystem::remove(path, ec) || ec) {
        why = Text(TextId::CannotDelete) + path.string() + " (" + ec.message() + ")";
    }
    if (!why.empty()) {
        // Nothing else changes: the table and the panel still show what the
        // file held.
        services.ShowMessage(Text(TextId::ScoreTable), Text(TextId::ScoresNotDeleted) + "\n" + why,
                             MessageIcon::Exclamation);
        return;
    }
    ClearScorePanel();
    LoadScores();
}

std::uint64_t Game::StoredGamesPlayed()
{
    const auto stored = services.ReadStore(GamesPlayedKey);
    return DecodeGamesPlayed(stored ? *stored : std::string(GamesPlayedDefaultText));
}

void Game::ReadGamesPlayed()
{
    gamesPlayed_ = StoredGamesPlayed();
    gamesPlayedRead_ = true;
    scorePanel_.LbNumber = std::to_string(gamesPlayed_);
}

void Game::SaveGamesPlayed()
{
    // A count never read would replace the player's own.
    if (gamesPlayedRead_) services.WriteStore(GamesPlayedKey, EncodeGamesPlayed(gamesPlayed_));
}

} // namespace mornelle
