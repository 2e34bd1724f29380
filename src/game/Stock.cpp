// The four stock cards, the Aces set aside, and the row suits.
#include "game/Game.h"

namespace mornelle {

namespace {
constexpr int AceFromStockPauseMs = 50;
constexpr std::array<Suit, RowCount + 1> FixedRowSuits{Suit::Rien, Suit::Coeur, Suit::Pique, Suit::Carreau,
                                                        Suit::Trefle};
} // namespace

void Game::TakeFromStock(int k)
{
    // A taken card's picture is hidden and cannot be clicked.
    if (k < 1 || k > StockCount || !board.InStock[k]) return;
    if (!board.GameInProgress) return;

    // The sorted deck may have left Aces on the stock pictures.
    for (int i = 1; i <= StockCount; ++i)
        if (board.StockShows[i] != Picture::back()) board.StockShows[i] = Picture::back();

    // The first click of a deal starts its clock.
    if (!board.TimerOn) board.TimerOn = true;

    if (board.EncoursShows != Picture::placeholder()) return;

    PlaySoundEvent(SoundClickRemainder);
    const CardId card = board.StockCard[k];
    board.CurrentCard = card;
    board.EncoursShows = Picture::face(card);
    board.InStock[k] = false;

    // The undo would put the placed card into the hand and lose this one.
    board.UndoArmed = false;
    board.menus.MnUndo = false;

    if (!IsAce(card)) return;

    PlaySoundEvent(SoundTurnAce);
    const int place = board.AcesTurned + 1;
    board.AceMarked[place] = true;
    services.SleepMs(AceFromStockPauseMs);
    board.AcePlace[place] = card;
    board.AceShows[place] = Picture::face(card);
    EmptyHand();
    ++board.AcesTurned;
    AddToScore(-30);
    if (EndConditionHolds()) EndGame();
}

// Checked right after an Ace has been set aside.
bool Game::EndConditionHolds() const
{
    // The ace places fill in order, so four turned means four marked.
    return board.StockEmpty() && board.AcesTurned == 4;
}

void Game::ResetRowSuits()
{
    if (settings.PulzzeMode) {
        // Fixed suits; whether a suit is taken does not matter in this mode.
        for (int row = 1; row <= RowCount; ++row) {
            board.RowSuit[row] = FixedRowSuits[row];
            board.RowMarkerShows[row] = FixedRowSuits[row];
        }
        return;
    }
    for (int row = 1; row <= RowCount; ++row) {
        board.RowSuit[row] = Suit::Rien;
        board.RowMarkerShows[row] = Suit::Rien;
    }
    for (Suit s : AllSuits) board.Taken(s) = false;
}

} // namespace mornelle
