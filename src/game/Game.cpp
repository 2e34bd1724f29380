#include "game/Game.h"

#include "lang/StringTable.h"

namespace mornelle {

Game::Game(Services& s, Folders f) : services(s), folders(std::move(f)), rng_(s.RandomSeed())
{
    for (int i = 1; i <= SlotCount; ++i) board.SlotShows[i] = Picture::back();
    for (int row = 0; row < ScoreRows; ++row)
        scorePanel.rows[row].colour = row == 0 ? RowColour::Yellow : RowColour::White;
}

std::string Game::Text(int offset) const
{
    return std::string(LookUpText(settings.LanguageBase, offset));
}

void Game::ShowScore() { board.LbScore = std::to_string(board.Score); }

void Game::AddToScore(int delta)
{
    const int sum = board.Score + delta;
    board.Score = static_cast<std::int16_t>(sum > INT16_MAX ? INT16_MAX : sum < INT16_MIN ? INT16_MIN : sum);
    ShowScore();
}

void Game::EmptyHand()
{
    board.CurrentCard = NoCard;
    board.EncoursShows = Picture::placeholder();
}

void Game::SetAllSlots(Picture picture)
{
    for (int s = 1; s <= SlotCount; ++s) board.SlotShows[s] = picture;
}

} // namespace mornelle
