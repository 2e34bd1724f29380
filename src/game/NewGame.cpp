#include "base/AtomicFile.h"
#include "game/Game.h"
#include "rules/Points.h"
#include "scores/ScoreFile.h"

#include <utility>

namespace mornelle {

namespace {
constexpr int DealStepMs = 20;
constexpr int StockCardPauseMs = 150;

bool DealSoundAt(int slot) { return slot == 1 || slot == 12 || slot == 23 || slot == 36; }

// With the option on, a game in progress ends only when the player says so.
// A new deal needs no such question: its entries are off during a game.
bool PlayerGivesUpGame(Game& game)
{
    return !game.board.GameInProgress || !game.Option(UserOption::ConfirmGiveUp) ||
           game.services.AskYesNo(game.Text(TextId::Title), game.Text(TextId::ConfirmGiveUpQuestion));
}
} // namespace

// The whole new deal is made first (the count, the menus, the cards, the
// stock); the deal's animation then only shows it, step by step.
void Game::NewGame()
{
    const Operation operation(*this);
    if (operation.Refused()) return;
    board_.Busy = true;
    dealing_ = true;
    ++deals_;

    board_.PicScoreVisible = false;
    board_.TimerOn = false;
    clockHeld_ = false;
    ClearHint();

    board_.menus.InGame(true);

    board_.Score = 0;
    board_.Bonus = BonusStart;
    board_.BonusPaid = false;
    board_.ClockMinutes = 0;
    board_.ClockSeconds = 0;
    board_.GameInProgress = true;
    ApplyPendingPulzze();

    ShuffleDeck();
    static_cast<Play&>(board_) = StartOfDeal(board_.DeckOrder, settings_.PulzzeMode);
    for (int row = 1; row <= RowCount; ++row) ShowRowMarker(board_, row);
    for (int a = 1; a <= 4; ++a) ShowAcePlace(board_, a);
    // The count is read again just before it changes, under the store's
    // lock, with the new game's note and its deal number in the same write:
    // another copy of the game may have counted its own games meanwhile.
    CountNewGame();

    // Shown as the animation deals them: the slots, then the stock one by one.
    SetAllSlots(Picture::back());
    board_.EncoursShows = Picture::none();
    for (int k = 1; k <= StockCount; ++k) board_.StockShows[k] = Picture::none();
    AnimateDeal();
    DealStock();

    ShowHand(board_);
    board_.Busy = false;
    dealing_ = false;
}

void Game::NewDeal(DealNumber number)
{
    const Operation operation(*this);
    if (operation.Refused() || number == NoDealNumber) return;
    nextNumber_ = number;
    NewGame();
}

// The deal of the day replayed is still the deal of that day, marked as a
// replay.
void Game::ReplayDeal()
{
    if (dayDeal_ && board_.DealNumber == DealNumberOfDay(dayDeal_->day)) {
        const CalendarDate day = dayDeal_->day; // the deal about to start replaces dayDeal_
        NewDealOfTheDay(day);
    } else {
        NewDeal(board_.DealNumber);
    }
}

void Game::PlayDealOfTheDay() { NewDealOfTheDay(services.Today()); }

void Game::NewDealOfTheDay(const CalendarDate& day)
{
    const Operation operation(*this);
    const DealNumber number = DealNumberOfDay(day);
    if (operation.Refused() || number == NoDealNumber) return;
    // Whether it is the day's play for the record is decided as the game is
    // counted, in the same write (CountNewGame).
    nextDayDeal_ = DayDeal{day, false};
    NewDeal(number);
}

void Game::ChooseDeal()
{
    const Operation operation(*this);
    if (operation.Refused()) return;
    const std::string title = Text(TextId::ChooseDealTitle);
    const auto answer = services.AskText(title, Text(TextId::DealNumberPrompt), std::string());
    if (!answer) return;
    const auto number = ParseDealNumber(*answer);
    if (!number) {
        std::string message = Text(TextId::NotADealNumber);
        const std::size_t at = message.find("%1");
        // A long paste is cut so that the message stays readable.
        const std::string shown = answer->size() > 40 ? answer->substr(0, 40) + "..." : *answer;
        if (at != std::string::npos) message.replace(at, 2, shown);
        services.ShowMessage(title, message, MessageIcon::Exclamation);
        return;
    }
    NewDeal(*number);
}

// Every deal is the deal of a number: the number asked for, or one drawn at
// random. The number is what the player can read and pass on, and it alone
// decides the cards (DealOfNumber).
void Game::ShuffleDeck()
{
    dayDeal_ = std::exchange(nextDayDeal_, std::nullopt);
    if (deckOnce_) {
        board_.DeckOrder = nextDeck_;
        deckOnce_ = false;
        dayDeal_.reset();
        nextNumber_ = NoDealNumber;
        board_.DealNumber = NoDealNumber;
        return;
    }
    const DealNumber number = nextNumber_ != NoDealNumber ? nextNumber_ : DrawDealNumber(dealNumbers_);
    nextNumber_ = NoDealNumber;
    board_.DeckOrder = DealOfNumber(number);
    board_.DealNumber = number;
}

namespace {
std::string Filled(std::string text, const std::string& value)
{
    const std::size_t at = text.find("%1");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}
} // namespace

std::string Game::DealReadout() const
{
    if (board_.DealNumber == NoDealNumber || !dayDeal_) return DealReadout(board_.DealNumber);
    return Filled(Text(dayDeal_->forTheRecord ? TextId::DealOfTheDayReadout : TextId::DealOfTheDayReplayed),
                  FormatDate(dayDeal_->day));
}

std::string Game::DealReadout(DealNumber number) const
{
    if (number == NoDealNumber) return {};
    return Filled(Text(TextId::DealReadout), std::to_string(number));
}

void Game::UseDeckOnce(const std::array<CardId, CardCount + 1>& order)
{
    nextDeck_ = order;
    deckOnce_ = true;
}

void Game::SeedShuffle(std::uint64_t seed) { dealNumbers_ = SplitMix64(seed); }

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
        ShowStockCard(board_, k);
        PlaySoundEvent(SoundDealRemainder);
        services.SleepMs(StockCardPauseMs);
    }
}

void Game::EndGameNow()
{
    const Operation operation(*this);
    if (!operation.Refused() && PlayerGivesUpGame(*this)) EndGame();
}

} // namespace mornelle
