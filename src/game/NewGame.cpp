#include "game/Game.h"

namespace mornelle {

namespace {
constexpr int DealStepMs = 20;
constexpr int StockCardPauseMs = 150;

bool DealSoundAt(int slot) { return slot == 1 || slot == 12 || slot == 23 || slot == 36; }
} // namespace

void Game::NewGame()
{
    board.Busy = true;
    dealing_ = true;
    ++deals_;

    if (GamesPlayed < UINT64_MAX) ++GamesPlayed;
    SaveGamesPlayed();

    board.PicScoreVisible = false;
    board.TimerOn = false;

    MenuStates& m = board.menus;
    m.MnFin = m.MnAs = m.MnUndo = m.MnPause = true;
    m.MnPulzze = m.MnDelScores = m.MnNew = false;

    board.AcesTurned = 0;
    board.Score = 0;
    board.Bonus = 1000;
    board.LbBonus = "1000";
    board.LbScore = "0";
    board.ClockMinutes = 0;
    board.ClockSeconds = 0;
    board.Label1 = "00:00";
    board.GameInProgress = true;
    if (!settings.PulzzeMode) board.direction = Undecided;

    for (int k = 1; k <= StockCount; ++k) board.InStock[k] = false;

    ShuffleDeck();

    for (int s = 1; s <= SlotCount; ++s) board.SlotPlaced[s] = false;
    SetAllSlots(Picture::back());

    board.CurrentCard = NoCard;
    board.EncoursShows = Picture::none();
    for (int a = 1; a <= 4; ++a) {
        board.AcePlace[a] = NoCard;
        board.AceMarked[a] = false;
        board.AceShows[a] = Picture::none();
    }

    AnimateDeal();
    DealStock();

    EmptyHand();
    board.Busy = false;
    dealing_ = false;
}

// Each card drawn is a fresh draw among the 52; a card already dealt is
// drawn again. The generator is seeded once, so repeated draws never stall.
void Game::ShuffleDeck()
{
    if (deckOnce_) {
        board.DeckOrder = nextDeck_;
        deckOnce_ = false;
        return;
    }
    std::uniform_int_distribution<int> draw(1, CardCount);
    std::array<bool, CardCount + 1> drawn{};
    for (int j = 1; j <= CardCount; ++j) {
        int x = draw(rng_);
        while (drawn[x]) x = draw(rng_);
        drawn[x] = true;
        board.DeckOrder[j] = x;
    }
}

void Game::UseDeckOnce(const std::array<CardId, CardCount + 1>& order)
{
    nextDeck_ = order;
    deckOnce_ = true;
}

void Game::SeedShuffle(std::uint64_t seed) { rng_.seed(seed); }

void Game::AnimateDeal()
{
    for (int i = 1; i <= SlotCount; ++i) {
        if (DealSoundAt(i)) PlaySoundEvent(SoundDealCards);
        for (int s = 1; s < i; ++s) board.SlotShows[s] = Picture::back();
        const std::int64_t deadline = services.MonotonicMs() + DealStepMs;
        do {
            board.SlotShows[i] = Picture::highlight();
            services.WaitForEventsUntil(deadline);
        } while (services.MonotonicMs() < deadline);
        for (int s = i + 1; s <= SlotCount; ++s) board.SlotShows[s] = Picture::back();
    }
    board.SlotShows[SlotCount] = Picture::back();
}

void Game::DealStock()
{
    for (int k = 1; k <= StockCount; ++k) {
        board.StockCard[k] = board.DeckOrder[SlotCount + k];
        board.StockShows[k] = Picture::back();
        board.InStock[k] = true;
        PlaySoundEvent(SoundDealRemainder);
        services.SleepMs(StockCardPauseMs);
    }
}

void Game::EndGameNow() { EndGame(); }

} // namespace mornelle
