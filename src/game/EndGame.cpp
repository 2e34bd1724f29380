#include "game/Game.h"
#include "scores/ScoreFile.h"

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
    board_.GameInProgress = false;
    ReadGamesPlayed();
    ResetRowSuits();
    board_.PicScoreVisible = true;

    MenuStates& m = board_.menus;
    m.MnAs = m.MnFin = m.MnUndo = m.MnPause = false;
    m.MnPulzze = m.MnDelScores = m.MnNew = true;
    board_.UndoArmed = false;
    board_.TimerOn = false;

    if (board_.PlacedCount() == SlotCount) {
        AddToScore(board_.Bonus);
        board_.LbBonus = "0";
    }

    ResetRowColours(scorePanel_);

    const std::int16_t score = board_.Score;
    if (scoreTable_.rows[ScoreRows].points > score || score == 0) {
        PlaySoundEvent(SoundNotOnScoreTable);
        newEntryRow_ = 0;
        LoadScores();
        return;
    }
    PlaySoundEvent(SoundOnScoreTable);

    const auto lastName = services.ReadStore("LastName");
    const std::string defaultName = lastName ? TrimTrailingSpaces(*lastName) : std::string();
    const auto answer =
        services.AskText(Text(TextId::ScoreTable),
                         Text(TextId::NamePromptScore) + std::to_string(score) + "\n\n" + Text(TextId::NamePromptName),
                         defaultName);
    const std::string name = FitText(answer ? *answer : std::string(), NameChars);
    services.WriteStore("LastName", name);

    FillEmptyRows(scoreTable_);
    scoreTable_.rows[ScoreRows] = {name, score, board_.Label1, FormatDate(services.Today())};

    // Only the new entry moves in a sorted table; following it rather than
    // counting swaps keeps the highlight right even if the table in memory
    // was left unsorted by a file that could not be read.
    newEntryRow_ = static_cast<std::int16_t>(SortScoreRows(scoreTable_, ScoreRows) - 1);
    if (WriteScoreTable()) {
        LoadScores();
    } else {
        // The file still holds the old table; reading it back would drop
        // the new entry from the panel too.
        ShowScoreTable();
    }
}

} // namespace mornelle
