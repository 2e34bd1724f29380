#include "game/Game.h"
#include "scores/ScoreFile.h"

namespace mornelle {

namespace {
void ResetRowColours(ScorePanel& panel)
{
    for (int row = 0; row < ScoreRows; ++row) panel.rows[row].colour = row == 0 ? RowColour::Yellow : RowColour::White;
}
} // namespace

void Game::EndGame()
{
    const Operation operation(*this);
    if (operation.Refused()) return;
    const bool wasInProgress = board_.GameInProgress;
    ClearHint();
    board_.GameInProgress = false;
    ReadGamesPlayed();
    ResetRowSuits();
    board_.PicScoreVisible = true;

    board_.menus.BetweenGames();
    board_.UndoArmed = false;
    board_.TimerOn = false;

    const bool won = board_.PlacedCount() == SlotCount;
    if (won) {
        AddToScore(board_.Bonus);
        board_.BonusPaid = true;
    }
    if (wasInProgress)
        RecordFinishedGame(
            {won, board_.Score, board_.ClockMinutes * 60 + board_.ClockSeconds, placedThisGame_, refusedThisGame_});

    ResetRowColours(scorePanel_);

    const std::int16_t score = board_.Score;
    if (scoreTable_.rows[ScoreRows].points > score || score == 0) {
        PlaySoundEvent(SoundNotOnScoreTable);
        newEntryRow_ = 0;
        LoadScores();
        return;
    }
    PlaySoundEvent(SoundOnScoreTable);

    const auto lastName = services.ReadStore(LastNameKey);
    const std::string defaultName = lastName ? TrimTrailingSpaces(*lastName) : std::string();
    const auto answer = services.AskText(
        Text(TextId::ScoreTable),
        Text(TextId::NamePromptScore) + std::to_string(score) + "\n\n" + Text(TextId::NamePromptName), defaultName);
    const std::string name = FitText(answer ? *answer : std::string(), NameChars);
    services.WriteStore(LastNameKey, name);

    const ScoreEntry entry{name, score, board_.Label1(), FormatDate(services.Today())};
    if (StoreNewEntry(entry)) {
        LoadScores();
        return;
    }
    // The file still holds the old table (or could not be read); reading it
    // back would drop the new entry from the panel too.
    newEntryRow_ = static_cast<std::int16_t>(EnterIntoScoreTable(scoreTable_, entry) - 1);
    ShowScoreTable();
}

} // namespace mornelle
