#include "base/AtomicFile.h"
#include "game/Game.h"
#include "game/Points.h"

namespace mornelle {

namespace {
constexpr int DealStepMs = 20;
constexpr int StockCardPauseMs = 150;

bool DealSoundAt(int slot) { return slot == 1 || slot == 12 || slot == 23 || slot == 36; }
} // namespace

void Game::NewGame()
{
    board_.Busy = true;
    dealing_ = true;
    ++deals_;

    {
        // The count is read again just before it changes: another copy of
        // the game may have counted its own games meanwhile, and a count
        // that was never read (a load that stopped early) must not replace
        // the player's.
        FileLock lock(ScoresLockTarget());
        gamesPlayed_ = StoredGamesPlayed();
        gamesPlayedRead_ = true;
        if (gamesPlayed_ < UINT64_MAX) ++gamesPlayed_;
        SaveGamesPlayed();
    }

    board_.PicScoreVisible = false;
    board_.TimerOn = false;

    MenuStates& m = board_.menus;
    m.MnFin = m.MnAs = m.MnUndo = m.MnPause = true;
    m.MnPulzze = m.MnDelScores = m.MnNew = false;

    board_.AcesTurned = 0;
    board_.Score = 0;
    board_.Bonus = BonusStart;
    board_.LbBonus = "1000";
    board_.LbScore = "0";
    board_.ClockMinutes = 0;
    board_.ClockSeconds = 0;
    board_.Label1 = "00:00";
    board_.GameInProgress = true;
    if (!settings_.PulzzeMode) board_.direction = Undecided;

    for (int k = 1; k <= StockCount; ++k) board_.InStock[k] = false;

    ShuffleDeck();
    sight_ = Sight{};
    sight_.dealtRowSuits = board_.RowSuit;
    sight_.dealtDirection = board_.direction;

    for (int s = 1; s <= SlotCount; ++s) board_.SlotPlaced[s] = false;
    SetAllSlots(Picture::back());

    board_.CurrentCard = NoCard;
    board_.EncoursShows = Picture::none();
    for (int a = 1; a <= 4; ++a) {
        board_.AcePlace[a] = NoCard;
        board_.AceMarked[a] = false;
        board_.AceShows[a] = Picture::none();
    }

    AnimateDeal();
    DealStock();

    EmptyHand();
    board_.Busy = false;
    dealing_ = false;
}

// Each card drawn is a fresh draw among the 52; a card already dealt is
// drawn again. The generator is seeded once, so repeated draws never stall.
void Game::ShuffleDeck()
{
    if (deckOnce_) {
        board_.DeckOrder = nextDeck_;
        deckOnce_ = false;
        return;
    }
    std::uniform_int_distribution<int> draw(1, CardCount);
    std::array<bool, CardCount + 1> drawn{};
    for (int j = 1; j <= CardCount; ++j) {
        int x = draw(rng_);
        while (drawn[x]) x = draw(rng_);
        drawn[x] = true;
        board_.DeckOrder[j] = x;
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
        for (int s = 1; s < i; ++s) board_.SlotShows[s] = Picture::back();
        const std::int64_t deadline = services.MonotonicMs() + DealStepMs;
        do {
            board_.SlotShows[i] = Picture::highlight();
            services.WaitForEventsUntil(deadline);
        } while (services.MonotonicMs() < deadline);
        for (int s = i + 1; s <= SlotCount; ++s) board_.SlotShows[s] = Picture::back();
    }
    board_.SlotShows[SlotCount] = Picture::back();
}

void Game::DealStock()
{
    for (int k = 1; k <= StockCount; ++k) {
        board_.StockCard[k] = board_.DeckOrder[SlotCount + k];
        board_.StockShows[k] = Picture::back();
        board_.InStock[k] = true;
        PlaySoundEvent(SoundDealRemainder);
        services.SleepMs(StockCardPauseMs);
    }
}

void Game::EndGameNow() { EndGame(); }

} // namespace mornelle
