#include "game/Game.h"
#include "scores/ScoreFile.h"
#include "scores/ScoreOps.h"

namespace mornelle {

namespace {
void ResetRowColours(ScorePanel& panel)
{
    for (int row = 0; row < ScoreRows; ++row)
        panel.rows[row].colour = row == 0 ? RowColour::Yellow : RowColour::White;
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

void Game::EndGame()
{
    board.GameInProgress = false;
    ReadGamesPlayed();
    ResetRowSuits();
    board.PicScoreVisible = true;

    MenuStates& m = board.menus;
    m.MnAs = m.MnFin = m.MnUndo = m.MnPause = false;
    m.MnPulzze = m.MnDelScores = m.MnNew = true;
    board.UndoArmed = false;
    board.TimerOn = false;

    if (board.PlacedCount() == SlotCount) {
        AddToScore(board.Bonus);
        board.LbBonus = "0";
    }

    ResetRowColours(scorePanel);

    const std::int16_t score = board.Score;
    if (scoreTable.rows[ScoreRows].points > score || score == 0) {
        PlaySoundEvent(SoundNotOnScoreTable);
        NewEntryRow = 0;
        LoadScores();
        return;
    }
    PlaySoundEvent(SoundOnScoreTable);

    const auto lastName = services.ReadStore("LastName");
    const std::string defaultName = lastName ? TrimTrailingSpaces(*lastName) : std::string();
    const auto answer =
        services.AskText(Text(38), Text(39) + std::to_string(score) + "\n\n" + Text(40), defaultName);
    const std::string name = FitText(answer ? *answer : std::string(), NameChars);
    services.WriteStore("LastName", name);

    FillEmptyRows(scoreTable);
    scoreTable.rows[ScoreRows] = {name, score, board.Label1, FormatDate(services.Today())};

    // Only the new entry moves in a sorted table; following it rather than
    // counting swaps keeps the highlight right even if the table in memory
    // was left unsorted by a file that could not be read.
    NewEntryRow = static_cast<std::int16_t>(SortScoreRows(scoreTable, ScoreRows) - 1);
    if (WriteScoreTable(*this)) {
        LoadScores();
    } else {
        // The file still holds the old table; reading it back would drop
        // the new entry from the panel too.
        ShowScoreTable(*this);
    }
}

} // namespace mornelle
