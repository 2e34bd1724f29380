// The texts of the seven interface languages, by numeric id.
#pragma once

#include "lang/Languages.h"

#include <string>
#include <string_view>

namespace mornelle {

// Offsets 0..99 are the original table's numbering, whose ids are the
// language's base plus the offset. The texts of what was added since (from 100
// on) have no id of that kind: they are found only through `TextId`, by
// language and offset, so they can never be mistaken for another language's.
constexpr int StringOffsets = 350;

// The texts the program reads, by their offset in each language block. The
// offsets are the table's own numbering, the same in every language.
enum class TextId : int {
    Title = 0,
    Quit = 1,
    GameMenu = 2,
    NewGame = 3,
    EndGame = 4,
    Pause = 7,
    ShowAces = 8,
    ShowSortedDeck = 9,
    Preferences = 10,
    Customize = 11,
    DeleteScores = 12,
    SoundSwitch = 13,
    Help = 14,
    ScoringScale = 17,
    ConfirmDeleteScores = 19,
    SoundEffects = 20,
    SoundDealCards = 21,
    SoundDealRemainder = 22,
    SoundClickRemainder = 23,
    CardPlaced = 24,
    PlacementError = 25,
    Undo = 26,
    AceTurned = 27,
    SoundOnScoreTable = 28,
    SoundNotOnScoreTable = 29,
    Play = 30,
    Default = 31,
    Cancel = 32,
    Save = 33,
    CardPattern = 34,
    PuzzlePicture = 36,
    Languages = 37,
    ScoreTable = 38,
    NamePromptScore = 39,
    NamePromptName = 40,
    GamesPlayed = 44,
    EachSecond = 46,
    BonusIntro = 48,
    BonusUnderOneMinute = 49,
    BonusTo110 = 50,
    BonusTo120 = 51,
    BonusTo130 = 52,
    BonusTo140 = 53,
    BonusTo150 = 54,
    SoundDragOver = 55,
    Miscellaneous = 56,
    BackgroundColour = 57,
    PrintScores = 59,
    FullDeck = 82,
    // The program's own messages, each followed by what it concerns.
    ScoresNotSaved = 83,
    ScoresNotDeleted = 84,
    FileNotFound = 85,
    PathNotFound = 86,
    InvalidPicture = 87,
    SheetTooSmall = 88,
    CannotRead = 89,
    NotAFile = 90,
    CannotDelete = 91,
    SettingsNotSaved = 92,
    DeckSheetReplaced = 93,
    SoundTooLarge = 94,
    // Texts of what was added since, found only by language and offset.
    CardsFollowWindow = 100,
    // Numbered deals, statistics, the hint, and what a screen reader says.
    ReplayDeal = 110,
    ChooseDeal = 111,
    StatisticsTitle = 112,
    Hint = 113,
    DealNumberPrompt = 114,
    NotADealNumber = 115,
    DealReadout = 116,
    StatsPlayed = 117,
    StatsWon = 118,
    StatsWonShare = 119,
    StatsBestScore = 120,
    StatsBestTime = 121,
    StatsAverageScore = 122,
    StatsStreak = 123,
    StatsLongestStreak = 124,
    StatsPlaced = 125,
    StatsRefused = 126,
    StatsReset = 127,
    StatsConfirmReset = 128,
    Close = 129,
    AccSlot = 130,
    AccFaceDown = 131,
    AccHand = 132,
    AccEmpty = 133,
    AccStock = 134,
    AccCardsLeft = 135,
    AccScore = 136,
    AccBonus = 137,
    AccClock = 138,
    AccAces = 139,
    AccCardName = 140,
    AccRankFirst = 141,
    AccSuitFirst = 154,
    AccBoard = 158,
    AccHinted = 159,
    ChooseDealTitle = 160,
    StatsDeal = 161,
    // The chance of winning and the analysis of a deal.
    ChancesReadout = 170, // "Chances : %1 %"
    ShowChances = 171,
    DealAnalysis = 172,
    DealWinnable = 173,
    DealNotWinnable = 174,
    BestPlaced = 175,   // %1 cards
    PlayerPlaced = 176, // %1 cards
    DirectionAscending = 177,
    DirectionDescending = 178,
    RowsOfSuits = 179, // %1..%4: the rows of hearts, spades, diamonds, clubs
    StockOrder = 180,  // %1: the stock cards in the order taken
    Replay = 181,
    // A part of the program that cannot be loaded.
    PrintingUnavailable = 185, // %1: the module's file
    // The preferences saved during a game.
    PuzzleFromNextDeal = 190,
    // The per-user store (statistics and options) that cannot be used.
    StoreNotWritten = 195, // %1: the store's file
    StoreUnusable = 196,   // %1: the store's file
    // The review of a game, action by action.
    ReviewGame = 200, // the menu entry and the window's title
    ReviewWorking = 201,
    ReviewUnavailable = 202,
    ReviewPlayedLegend = 203,
    ReviewBestLegend = 204,
    ReviewCostlyLegend = 205,
    ReviewTake = 206,           // %1 the card, %2 the chance
    ReviewPlaced = 207,         // %1 the card, %2 the row, %3 the chance
    ReviewPlacedBest = 208,     // as ReviewPlaced, %4 the error, when no other choice did better beyond it
    ReviewBetterRow = 209,      // %1 the card, %2 the row, %3 the best chance, %4 the chance played, %5 the error
    ReviewBetterShowAces = 210, // as ReviewBetterRow, %5 the points Show aces costs, %6 the error
    ReviewBetterPeek =
        211, // %1, %2 the row and place looked under, %3..%6 as ReviewBetterRow, %7 its cost, %8 the error
    ReviewFaceLetters = 212, // Jack, Queen, King, Ace: one letter each, with spaces between
    ReviewChanceAxis = 213,
    ReviewActionAxis = 214,
    ReviewHelp = 215,
    // The deal of the day and the game kept for the next start.
    DealOfTheDay = 230,
    DealOfTheDayReadout = 231,  // %1: the day
    DealOfTheDayReplayed = 232, // %1: the day
    ResumeInterruptedGame = 233,
    SavedGameRefused = 234,
    SavedGameNotWritten = 235, // %1: why
    // The deals of the day in the statistics.
    StatsDaysPlayed = 236,
    StatsDaysWon = 237,
    StatsDayRun = 238,
    StatsLongestDayRun = 239,
    // The chart of the last games in the statistics window.
    StatsChartName = 250, // its caption and what a screen reader calls it
    StatsChartWon = 251,
    StatsChartLost = 252,
    StatsShareLast = 253, // %1 the number of games, %2 the share won
    StatsShareAll = 254,  // %1 the share won
    StatsChartEmpty = 255,
    StatsGameLine = 256, // %1 the date, %2 the score, %3 the time, %4 won or lost
    StatsGameReview = 257,
    StatsGameReviewLater = 258,
    StatsGameNotKept = 259,
    StatsChartHelp = 260,
    // The review's steps, its marks and what it says of the whole game.
    ReviewMoveOf = 270, // %1 the move, %2 the moves
    ReviewPreviousMark = 271,
    ReviewNextMark = 272,
    ReviewNothingMarked = 273,
    ReviewLostByTheCards = 274,
    ReviewShowAcesWorth = 275,   // %1 the chance without, %2 with, %3 the error in points, %4 the points it costs
    ReviewShowAcesNoWorth = 276, // as ReviewShowAcesWorth
    ReviewChanceAfter = 277,     // %1 the chance
    // What a screen reader says after each key of play, and the read-out key.
    SayInHand = 300,    // %1 the card
    SayStockLeft = 301, // %1 the cards left
    SayPlaced = 302,    // %1 the points, signed
    SayRefused = 303,   // %1 the points, signed
    SayUndone = 304,    // %1 the card back in hand
    SayAceAside = 305,  // %1 the Ace
    SayTakeFromStock = 306,
    SayNewDeal = 307, // %1 the deal's number
    SayHint = 308,    // %1 the slots the hint frames
    SayGameWon = 309,
    SayGameLost = 310,
    SayScore = 311,        // %1 the score
    SayPlaceInTable = 312, // %1 the place
    SayNotInTable = 313,
    SayReadout = 314, // %1 score, %2 bonus, %3 clock, %4 the stock, %5 the Aces set aside
    SayPauseOver = 315,
    SayScoreTable = 316,
    SayScoreLine = 317, // %1 place, %2 name, %3 points, %4 time, %5 date
    SayNothingInHand = 318,
    SayNoGame = 319,
    // A game kept for the next start whose file is gone.
    SavedGameMissing = 340,
    // The last deal of the day stored is dated after today: a clock set ahead.
    DayAheadOfToday = 341,
};

// The text of `offset` in the language whose first id is `languageBase`
// (UTF-8). A base that is not one of the seven reads as French; an offset
// that no language uses gives an empty text.
std::string_view LookUpText(int languageBase, int offset);
inline std::string_view LookUpText(int languageBase, TextId id)
{
    return LookUpText(languageBase, static_cast<int>(id));
}

// The text in capitals, accented letters included (the scale panel titles).
std::string ToCapitals(std::string_view text);

} // namespace mornelle
