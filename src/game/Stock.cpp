// The four stock cards, the Aces set aside, and the row suits.
#include "game/Game.h"
#include "rules/Points.h"

namespace mornelle {

namespace {
constexpr int AceFromStockPauseMs = 50;
} // namespace

void Game::TakeFromStock(int k)
{
    const Operation operation(*this);
    if (operation.Refused()) return;
    // A taken card's picture is hidden and cannot be clicked.
    if (k < 1 || k > StockCount || !board_.InStock[k]) return;
    if (!board_.GameInProgress) return;
    ClearHint();

    // The sorted deck may have left Aces on the stock pictures.
    for (int i = 1; i <= StockCount; ++i)
        if (board_.StockShows[i] != Picture::back()) board_.StockShows[i] = Picture::back();

    // The first click of a deal starts its clock.
    if (!board_.TimerOn) board_.TimerOn = true;
    clockHeld_ = false;

    if (board_.EncoursShows != Picture::placeholder()) return;

    const ActionOutcome outcome = board_.Apply({Action::Take, static_cast<std::uint8_t>(k)});
    if (!outcome.applied) return;
    const TurnUp& turned = outcome.turned;
    board_.menus.MnUndo = false;
    if (turned.setAside) AddToScore(PointsAceTurned);

    // The card is seen in the hand first; an Ace stays there a moment, marked,
    // before it goes to its place.
    board_.EncoursShows = Picture::face(turned.card);
    PlaySoundEvent(SoundClickRemainder);
    if (!turned.setAside) return;
    board_.AceMarked[turned.acePlace] = true;
    PlaySoundEvent(SoundTurnAce);
    services.SleepMs(AceFromStockPauseMs);
    ShowAcePlace(board_, turned.acePlace);
    ShowHand(board_);
    if (turned.ended) EndGame();
}

void Game::ResetRowSuits()
{
    SetDealtRowSuits(board_, settings_.PulzzeMode);
    for (int row = 1; row <= RowCount; ++row) ShowRowMarker(board_, row);
}

} // namespace mornelle
