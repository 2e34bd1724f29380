#include "game/Game.h"

#include "lang/StringTable.h"
#include "scores/ScoreFile.h"

namespace mornelle {

Game::Game(Services& s, Folders f)
    : gate_(*this, s), services(gate_), folders(std::move(f)), scoreCodePage_(CodePageFromEnvironment()),
      dealNumbers_(s.RandomSeed())
{
    for (int i = 1; i <= SlotCount; ++i) board_.SlotShows[i] = Picture::back();
    for (int row = 0; row < ScoreRows; ++row)
        scorePanel_.rows[row].colour = row == 0 ? RowColour::Yellow : RowColour::White;
}

std::string Game::Text(TextId id) const { return std::string(LookUpText(settings_.LanguageBase, id)); }

void Game::AddToScore(int delta)
{
    const int sum = board_.Score + delta;
    board_.Score = static_cast<std::int16_t>(sum > INT16_MAX ? INT16_MAX : sum < INT16_MIN ? INT16_MIN : sum);
}

void Game::EmptyHand()
{
    board_.CurrentCard = NoCard;
    board_.EncoursShows = Picture::placeholder();
}

void Game::SetAllSlots(Picture picture)
{
    for (int s = 1; s <= SlotCount; ++s) board_.SlotShows[s] = picture;
}

} // namespace mornelle
