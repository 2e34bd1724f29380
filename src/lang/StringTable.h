// The texts of the seven interface languages, by numeric id.
#pragma once

#include "lang/Languages.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace mornelle {

// Offsets 0..99 are the original table's numbering, whose ids are the
// language's base plus the offset. The texts of what was added since (from 100
// on) have no id of that kind: they are found only through `TextId`, by
// language and offset, so they can never be mistaken for another language's.
constexpr int StringOffsets = 352;

// Every text the program reads, in one list: X(name, offset) for one text,
// XRun(name, offset, count) for a run of texts read as `name + k` (the cards'
// ranks and suits). The offsets are the table's own numbering, the same in
// every language; the enum, the list of used offsets and the blocks' check all
// come from here, so a text is declared once.
// clang-format off
#define MORNELLE_TEXTS(X, XRun)                                                                                                \
    X(Title, 0)                                                                                                                \
    X(Quit, 1)                                                                                                                 \
    X(GameMenu, 2)                                                                                                             \
    X(NewGame, 3)                                                                                                              \
    X(EndGame, 4)                                                                                                              \
    X(Pause, 7)                                                                                                                \
    X(ShowAces, 8)                                                                                                             \
    X(ShowSortedDeck, 9)                                                                                                       \
    X(Preferences, 10)                                                                                                         \
    X(Customize, 11)                                                                                                           \
    X(DeleteScores, 12)                                                                                                        \
    X(SoundSwitch, 13)                                                                                                         \
    X(Help, 14)                                                                                                                \
    X(ScoringScale, 17)                                                                                                        \
    X(ConfirmDeleteScores, 19)                                                                                                 \
    X(SoundEffects, 20)                                                                                                        \
    X(SoundDealCards, 21)                                                                                                      \
    X(SoundDealRemainder, 22)                                                                                                  \
    X(SoundClickRemainder, 23)                                                                                                 \
    X(CardPlaced, 24)                                                                                                          \
    X(PlacementError, 25)                                                                                                      \
    X(Undo, 26)                                                                                                                \
    X(AceTurned, 27)                                                                                                           \
    X(SoundOnScoreTable, 28)                                                                                                   \
    X(SoundNotOnScoreTable, 29)                                                                                                \
    X(Play, 30)                                                                                                                \
    X(Default, 31)                                                                                                             \
    X(Cancel, 32)                                                                                                              \
    X(Save, 33)                                                                                                                \
    X(CardPattern, 34)                                                                                                         \
    X(PuzzlePicture, 36)                                                                                                       \
    X(Languages, 37)                                                                                                           \
    X(ScoreTable, 38)                                                                                                          \
    X(NamePromptScore, 39)                                                                                                     \
    X(NamePromptName, 40)                                                                                                      \
    X(GamesPlayed, 44)                                                                                                         \
    X(EachSecond, 46)                                                                                                          \
    X(BonusIntro, 48)                                                                                                          \
    X(BonusUnderOneMinute, 49)                                                                                                 \
    X(BonusTo110, 50)                                                                                                          \
    X(BonusTo120, 51)                                                                                                          \
    X(BonusTo130, 52)                                                                                                          \
    X(BonusTo140, 53)                                                                                                          \
    X(BonusTo150, 54)                                                                                                          \
    X(SoundDragOver, 55)                                                                                                       \
    X(Miscellaneous, 56)                                                                                                       \
    X(BackgroundColour, 57)                                                                                                    \
    X(PrintScores, 59)                                                                                                         \
    X(FullDeck, 82)                                                                                                            \
    /* The program's own messages, each followed by what it concerns. */                                                       \
    X(ScoresNotSaved, 83)                                                                                                      \
    X(ScoresNotDeleted, 84)                                                                                                    \
    X(FileNotFound, 85)                                                                                                        \
    X(PathNotFound, 86)                                                                                                        \
    X(InvalidPicture, 87)                                                                                                      \
    X(SheetTooSmall, 88)                                                                                                       \
    X(CannotRead, 89)                                                                                                          \
    X(NotAFile, 90)                                                                                                            \
    X(CannotDelete, 91)                                                                                                        \
    X(SettingsNotSaved, 92)                                                                                                    \
    X(DeckSheetReplaced, 93)                                                                                                   \
    X(SoundTooLarge, 94)                                                                                                       \
    /* Texts of what was added since, found only by language and offset. */                                                    \
    X(CardsFollowWindow, 100)                                                                                                  \
    /* Numbered deals, statistics, the hint, and what a screen reader says. */                                                 \
    X(ReplayDeal, 110)                                                                                                         \
    X(ChooseDeal, 111)                                                                                                         \
    X(StatisticsTitle, 112)                                                                                                    \
    X(Hint, 113)                                                                                                               \
    X(DealNumberPrompt, 114)                                                                                                   \
    X(NotADealNumber, 115)                                                                                                     \
    X(DealReadout, 116)                                                                                                        \
    X(StatsPlayed, 117)                                                                                                        \
    X(StatsWon, 118)                                                                                                           \
    X(StatsWonShare, 119)                                                                                                      \
    X(StatsBestScore, 120)                                                                                                     \
    X(StatsBestTime, 121)                                                                                                      \
    X(StatsAverageScore, 122)                                                                                                  \
    X(StatsStreak, 123)                                                                                                        \
    X(StatsLongestStreak, 124)                                                                                                 \
    X(StatsPlaced, 125)                                                                                                        \
    X(StatsRefused, 126)                                                                                                       \
    X(StatsReset, 127)                                                                                                         \
    X(StatsConfirmReset, 128)                                                                                                  \
    X(Close, 129)                                                                                                              \
    X(AccSlot, 130)                                                                                                            \
    X(AccFaceDown, 131)                                                                                                        \
    X(AccHand, 132)                                                                                                            \
    X(AccEmpty, 133)                                                                                                           \
    X(AccStock, 134)                                                                                                           \
    X(AccCardsLeft, 135)                                                                                                       \
    X(AccScore, 136)                                                                                                           \
    X(AccBonus, 137)                                                                                                           \
    X(AccClock, 138)                                                                                                           \
    X(AccAces, 139)                                                                                                            \
    X(AccCardName, 140)                                                                                                        \
    XRun(AccRankFirst, 141, 13)                                                                                                \
    XRun(AccSuitFirst, 154, 4)                                                                                                 \
    X(AccBoard, 158)                                                                                                           \
    X(AccHinted, 159)                                                                                                          \
    X(ChooseDealTitle, 160)                                                                                                    \
    X(StatsDeal, 161)                                                                                                          \
    /* The chance of winning and the analysis of a deal. */                                                                    \
    X(ChancesReadout, 170) /* "Chances : %1 %" */                                                                              \
    X(ShowChances, 171)                                                                                                        \
    X(DealAnalysis, 172)                                                                                                       \
    X(DealWinnable, 173)                                                                                                       \
    X(DealNotWinnable, 174)                                                                                                    \
    X(BestPlaced, 175) /* %1 cards */                                                                                          \
    X(PlayerPlaced, 176) /* %1 cards */                                                                                        \
    X(DirectionAscending, 177)                                                                                                 \
    X(DirectionDescending, 178)                                                                                                \
    X(RowsOfSuits, 179) /* %1..%4: the rows of hearts, spades, diamonds, clubs */                                              \
    X(StockOrder, 180) /* %1: the stock cards in the order taken */                                                            \
    X(Replay, 181)                                                                                                             \
    /* A part of the program that cannot be loaded. */                                                                         \
    X(PrintingUnavailable, 185) /* %1: the module's file */                                                                    \
    /* The preferences saved during a game. */                                                                                 \
    X(PuzzleFromNextDeal, 190)                                                                                                 \
    /* The per-user store (statistics and options) that cannot be used. */                                                     \
    X(StoreNotWritten, 195) /* %1: the store's file */                                                                         \
    X(StoreUnusable, 196) /* %1: the store's file */                                                                           \
    /* The review of a game, action by action. */                                                                              \
    X(ReviewGame, 200) /* the menu entry and the window's title */                                                             \
    X(ReviewWorking, 201)                                                                                                      \
    X(ReviewUnavailable, 202)                                                                                                  \
    X(ReviewPlayedLegend, 203)                                                                                                 \
    X(ReviewBestLegend, 204)                                                                                                   \
    X(ReviewCostlyLegend, 205)                                                                                                 \
    X(ReviewTake, 206) /* %1 the card, %2 the chance */                                                                        \
    X(ReviewPlaced, 207) /* %1 the card, %2 the row, %3 the chance */                                                          \
    X(ReviewPlacedBest, 208) /* as ReviewPlaced, %4 the error, when no other choice did better beyond it */                    \
    X(ReviewBetterRow, 209) /* %1 the card, %2 the row, %3 the best chance, %4 the chance played, %5 the error */              \
    X(ReviewBetterShowAces, 210) /* as ReviewBetterRow, %5 the points Show aces costs, %6 the error */                         \
    X(ReviewBetterPeek, 211) /* %1, %2 the row and place looked under, %3..%6 as ReviewBetterRow, %7 its cost, %8 the error */ \
    X(ReviewFaceLetters, 212) /* Jack, Queen, King, Ace: one letter each, with spaces between */                               \
    X(ReviewChanceAxis, 213)                                                                                                   \
    X(ReviewActionAxis, 214)                                                                                                   \
    X(ReviewHelp, 215)                                                                                                         \
    /* The deal of the day and the game kept for the next start. */                                                            \
    X(DealOfTheDay, 230)                                                                                                       \
    X(DealOfTheDayReadout, 231) /* %1: the day */                                                                              \
    X(DealOfTheDayReplayed, 232) /* %1: the day */                                                                             \
    X(ResumeInterruptedGame, 233)                                                                                              \
    X(SavedGameRefused, 234)                                                                                                   \
    X(SavedGameNotWritten, 235) /* %1: why */                                                                                  \
    /* The deals of the day in the statistics. */                                                                              \
    X(StatsDaysPlayed, 236)                                                                                                    \
    X(StatsDaysWon, 237)                                                                                                       \
    X(StatsDayRun, 238)                                                                                                        \
    X(StatsLongestDayRun, 239)                                                                                                 \
    /* The chart of the last games in the statistics window. */                                                                \
    X(StatsChartName, 250) /* its caption and what a screen reader calls it */                                                 \
    X(StatsChartWon, 251)                                                                                                      \
    X(StatsChartLost, 252)                                                                                                     \
    X(StatsShareLast, 253) /* %1 the number of games, %2 the share won */                                                      \
    X(StatsShareAll, 254) /* %1 the share won */                                                                               \
    X(StatsChartEmpty, 255)                                                                                                    \
    X(StatsGameLine, 256) /* %1 the date, %2 the score, %3 the time, %4 won or lost */                                         \
    X(StatsGameReview, 257)                                                                                                    \
    X(StatsGameReviewLater, 258)                                                                                               \
    X(StatsGameNotKept, 259)                                                                                                   \
    X(StatsChartHelp, 260)                                                                                                     \
    /* The review's steps, its marks and what it says of the whole game. */                                                    \
    X(ReviewMoveOf, 270) /* %1 the move, %2 the moves */                                                                       \
    X(ReviewPreviousMark, 271)                                                                                                 \
    X(ReviewNextMark, 272)                                                                                                     \
    X(ReviewNothingMarked, 273)                                                                                                \
    X(ReviewLostByTheCards, 274)                                                                                               \
    X(ReviewShowAcesWorth, 275) /* %1 the chance without, %2 with, %3 the error in points, %4 the points it costs */           \
    X(ReviewShowAcesNoWorth, 276) /* as ReviewShowAcesWorth */                                                                 \
    X(ReviewChanceAfter, 277) /* %1 the chance */                                                                              \
    /* What a screen reader says after each key of play, and the read-out key. */                                              \
    X(SayInHand, 300) /* %1 the card */                                                                                        \
    X(SayStockLeft, 301) /* %1 the cards left */                                                                               \
    X(SayPlaced, 302) /* %1 the points, signed */                                                                              \
    X(SayRefused, 303) /* %1 the points, signed */                                                                             \
    X(SayUndone, 304) /* %1 the card back in hand */                                                                           \
    X(SayAceAside, 305) /* %1 the Ace */                                                                                       \
    X(SayTakeFromStock, 306)                                                                                                   \
    X(SayNewDeal, 307) /* %1 the deal's number */                                                                              \
    X(SayHint, 308) /* %1 the slots the hint frames */                                                                         \
    X(SayGameWon, 309)                                                                                                         \
    X(SayGameLost, 310)                                                                                                        \
    X(SayScore, 311) /* %1 the score */                                                                                        \
    X(SayPlaceInTable, 312) /* %1 the place */                                                                                 \
    X(SayNotInTable, 313)                                                                                                      \
    X(SayReadout, 314) /* %1 score, %2 bonus, %3 clock, %4 the stock, %5 the Aces set aside */                                 \
    X(SayPauseOver, 315)                                                                                                       \
    X(SayScoreTable, 316)                                                                                                      \
    X(SayScoreLine, 317) /* %1 place, %2 name, %3 points, %4 time, %5 date */                                                  \
    X(SayNothingInHand, 318)                                                                                                   \
    X(SayNoGame, 319)                                                                                                          \
    X(SavedGameMissing, 340) /* a game kept for the next start whose file is gone */                                           \
    X(DayAheadOfToday, 341) /* the last deal of the day stored is dated after today: a clock set ahead */            \
    X(ConfirmGiveUp, 350)                                                                                                      \
    X(ConfirmGiveUpQuestion, 351)
// clang-format on

// The texts the program reads, by their offset in each language block.
enum class TextId : int {
#define MORNELLE_TEXT_ID(name, offset) name = offset,
#define MORNELLE_TEXT_RUN_ID(name, offset, count) name = offset,
    MORNELLE_TEXTS(MORNELLE_TEXT_ID, MORNELLE_TEXT_RUN_ID)
#undef MORNELLE_TEXT_ID
#undef MORNELLE_TEXT_RUN_ID
};

// The `k`th text of a run that starts at `first`.
constexpr TextId operator+(TextId first, int k) { return static_cast<TextId>(static_cast<int>(first) + k); }

// How many offsets the program reads, and which, in increasing order: every
// language block fills each of them and no other.
#define MORNELLE_TEXT_COUNT(name, offset) +1
#define MORNELLE_TEXT_RUN_COUNT(name, offset, count) +(count)
inline constexpr std::size_t UsedTextCount = 0 MORNELLE_TEXTS(MORNELLE_TEXT_COUNT, MORNELLE_TEXT_RUN_COUNT);
#undef MORNELLE_TEXT_COUNT
#undef MORNELLE_TEXT_RUN_COUNT

inline constexpr std::array<int, UsedTextCount> UsedTextOffsets = [] {
    std::array<int, UsedTextCount> offsets{};
    std::size_t next = 0;
    const auto add = [&](TextId first, int count) {
        for (int k = 0; k < count; ++k) offsets[next++] = static_cast<int>(first + k);
    };
#define MORNELLE_TEXT_ADD(name, offset) add(TextId::name, 1);
#define MORNELLE_TEXT_RUN_ADD(name, offset, count) add(TextId::name, count);
    MORNELLE_TEXTS(MORNELLE_TEXT_ADD, MORNELLE_TEXT_RUN_ADD)
#undef MORNELLE_TEXT_ADD
#undef MORNELLE_TEXT_RUN_ADD
    return offsets;
}();

constexpr bool UsedTextOffsetsRiseWithinTheTable()
{
    for (std::size_t i = 0; i < UsedTextOffsets.size(); ++i)
        if (UsedTextOffsets[i] < 0 || UsedTextOffsets[i] >= StringOffsets ||
            (i > 0 && UsedTextOffsets[i] <= UsedTextOffsets[i - 1]))
            return false;
    return true;
}
static_assert(UsedTextOffsetsRiseWithinTheTable(), "two texts share an offset, or one lies outside the table");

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
