// The one record of the game in progress, and what each control of the
// window shows. Every array is indexed from 1 as the rules number things;
// element 0 is unused.
#pragma once

#include "game/Picture.h"
#include "rules/Cards.h"
#include "rules/Hint.h"
#include "rules/Play.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mornelle {

// Enabled and checked states of the menu commands that the rules switch.
struct MenuStates {
    bool MnNew = true;
    bool MnFin = false;
    bool MnUndo = false;
    bool MnPause = false;
    bool MnAs = false;
    bool MnPulzze = true;
    bool MnDelScores = true;
    bool MnSon = true; // checked state of the global sound switch

    // The entries of a game in progress, Undo as the game left it, and those
    // between games; the sound switch keeps its state.
    void InGame(bool undo)
    {
        MnFin = MnAs = MnPause = true;
        MnUndo = undo;
        MnPulzze = MnDelScores = MnNew = false;
    }
    void BetweenGames()
    {
        MnAs = MnFin = MnUndo = MnPause = false;
        MnPulzze = MnDelScores = MnNew = true;
    }
};

// The deal in play (Play) and, beside it, what the controls show.
struct Board : Play {
    // --- the rest of the game's record ---
    std::array<bool, 5> AceMarked{}; // the "AS" mark of each place
    std::int16_t Score = 0;
    std::int16_t Bonus = 1000;
    std::int16_t ClockMinutes = 0;
    std::int16_t ClockSeconds = 0;
    std::int16_t ElapsedSeconds = 0;
    bool GameInProgress = false;
    // The number of the deal on the board (or last played); 0 for a deal
    // laid out by hand, which has none.
    std::uint32_t DealNumber = 0;

    // --- what the controls show ---
    std::array<Picture, SlotCount + 1> SlotShows{};   // T(1)..T(48)
    Picture EncoursShows = Picture::placeholder();    // the hand
    std::array<CardId, StockCount + 1> StockCard{};   // the CardId each T1(k) carries
    std::array<Picture, StockCount + 1> StockShows{}; // T1(1)..T1(4)
    std::array<Picture, 5> AceShows{};                // CarteAs(1)..CarteAs(4)
    // Choix1..Choix4: the symbol shown beside each row (Rien: no picture).
    std::array<Suit, RowCount + 1> RowMarkerShows{Suit::Rien, Suit::Rien, Suit::Rien, Suit::Rien, Suit::Rien};
    // Pictures saved while the Aces are shown (TamponAs1..TamponAS4, by suit).
    std::array<Picture, 4> TamponAs{};
    // A won game's bonus has gone into the score: its read-out shows 0.
    bool BonusPaid = false;
    // Off on a board that shows a moment of a line replayed, which has no
    // score, bonus or clock of its own: the three read-outs are then empty.
    bool ReadoutsShown = true;
    HintShown hint; // shown until the next action, or two seconds in the window
    MenuStates menus;
    bool TimerOn = false;         // Timer1
    bool PicScoreVisible = false; // the score table panel
    bool WindowMinimized = false;
    bool Busy = false; // the hourglass pointer

    // The three read-outs as they are shown, made from the numbers.
    int BonusShown() const { return BonusPaid ? 0 : Bonus; }
    std::string LbScore() const { return ReadoutsShown ? std::to_string(Score) : std::string(); }
    std::string LbBonus() const { return ReadoutsShown ? std::to_string(BonusShown()) : std::string(); }
    std::string Label1() const;
};

// The clock's text: minutes and seconds, two digits at least (00:07, 100:00).
std::string ClockText(int minutes, int seconds);

// What each control shows of the rules' state: a placed slot its card, a free
// slot a card back, the hand its card or the empty hand, a stock card still
// there its back, an ace place its Ace and mark, a row marker the row's suit.
// The game shows each change through these, and a replay shows a whole line.
void ShowSlot(Board& board, SlotIndex slot);
void ShowHand(Board& board);
void ShowStockCard(Board& board, int k);
void ShowAcePlace(Board& board, int place);
void ShowRowMarker(Board& board, int row);
void ShowRulesState(Board& board);

} // namespace mornelle
