#include "game/Game.h"
#include "scores/GamesPlayed.h"
#include "scores/ScoreFile.h"
#include "base/AtomicFile.h"

#include <system_error>

namespace mornelle {

namespace {
constexpr const char* ReadErrorTitle = "Oups... !";
constexpr const char* ReadErrorText = "Erreur lors de la lecture des Scores";

void ReportReadError(Game& game) { game.services.ShowMessage(ReadErrorTitle, ReadErrorText, MessageIcon::Critical); }

void ReportWriteError(Game& game, const std::string& why)
{
    game.services.ShowMessage(ReadErrorTitle, game.Text(TextId::ScoresNotSaved) + "\n" + why,
                              MessageIcon::Exclamation);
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

// Writes the table to "Scores.DAT" whole. On failure the old file is left
// as it was, the player is told, and false is returned: the table in memory
// is then the only copy of the new entry.
bool Game::WriteScoreTable()
{
    const auto path = ScoresPath();
    std::string oldBytes;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        // Whatever lies beyond the 15th record is kept; a file that cannot
        // be read cannot be rewritten without losing it.
        auto bytes = ReadFileWhole(path);
        if (!bytes) {
            ReportWriteError(*this, Text(TextId::CannotRead) + path.string());
            return false;
        }
        oldBytes = std::move(*bytes);
    }
    std::string error;
    if (!WriteFileWhole(path, EncodeScoreFile(scoreTable_, oldBytes), &error)) {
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
    scoreTable_ = DecodeScoreFile(*bytes);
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

void Game::ReadGamesPlayed()
{
    const auto stored = services.ReadStore("Windows");
    gamesPlayed_ = DecodeGamesPlayed(stored ? *stored : std::string(GamesPlayedDefaultText));
    scorePanel_.LbNumber = std::to_string(gamesPlayed_);
}

void Game::SaveGamesPlayed() { services.WriteStore("Windows", EncodeGamesPlayed(gamesPlayed_)); }

} // namespace mornelle
