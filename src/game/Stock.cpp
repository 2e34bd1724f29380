// The four stock cards, the Aces set aside, and the row suits.
#include "game/Game.h"
#include "game/Points.h"
#include "game/TurnRule.h"

namespace mornelle {

namespace {
constexpr int AceFromStockPauseMs = 50;
} // namespace

void Game::TakeFromStock(int k)
{
    // A taken card's picture is hidden and cannot be clicked.
    if (k < 1 || k > StockCount || !board_.InStock[k]) return;
    if (!board_.GameInProgress) return;
    ClearHint();

    // The sorted deck may have left Aces on the stock pictures.
    for (int i = 1; i <= StockCount; ++i)
        if (board_.StockShows[i] != Picture::back()) board_.StockShows[i] = Picture::back();

    // The first click of a deal starts its clock.
    if (!board_.TimerOn) board_.TimerOn = true;

    if (board_.EncoursShows != Picture::placeholder()) return;

    PlaySoundEvent(SoundClickRemainder);
    const CardId card = board_.StockCard[k];
    board_.CurrentCard = card;
    board_.EncoursShows = Picture::face(card);
    board_.InStock[k] = false;

    // The undo would put the placed card into the hand and lose this one.
    board_.UndoArmed = false;
    board_.menus.MnUndo = false;

    if (!TurnCard(card).setAside) return;

    PlaySoundEvent(SoundTurnAce);
    const int place = board_.AcesTurned + 1;
    board_.AceMarked[place] = true;
    services.SleepMs(AceFromStockPauseMs);
    board_.AcePlace[place] = card;
    board_.AceShows[place] = Picture::face(card);
    EmptyHand();
    ++board_.AcesTurned;
    AddToScore(PointsAceTurned);
    if (EndConditionHolds()) EndGame();
}

// Checked right after an Ace has been set aside.
bool Game::EndConditionHolds() const
{
    // The ace places fill in order, so four turned means four marked.
    return EndConditionMet(board_.StockEmpty(), board_.AcesTurned);
}

void Game::ResetRowSuits()
{
    if (settings_.PulzzeMode) {
        // Fixed suits; whether a suit is taken does not matter in this mode.
        for (int row = 1; row <= RowCount; ++row) {
            board_.RowSuit[row] = FixedRowSuits[row];
            board_.RowMarkerShows[row] = FixedRowSuits[row];
        }
        return;
    }
    for (int row = 1; row <= RowCount; ++row) {
        board_.RowSuit[row] = Suit::Rien;
        board_.RowMarkerShows[row] = Suit::Rien;
    }
    for (Suit s : AllSuits) board_.Taken(s) = false;
}

} // namespace mornelle
