// The deal of the day, and a game kept from one start to the next.
#include "GameFixture.h"

#include "game/SavedGame.h"
#include "rules/DealNumber.h"
#include "rules/Hint.h"
#include "scores/UserStore.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include <sys/stat.h>

namespace mornelle::testing {
namespace {

// --- The deal of the day ---

// Worked out by hand from the documented function, so that a change to it
// (which would give every player other deals for days already played) fails.
TEST(DealOfTheDay, KnownDaysGiveTheirDocumentedNumbers)
{
    const struct {
        CalendarDate day;
        std::int64_t serial;
        DealNumber number;
    } cases[] = {
        {{1900, 1, 1}, 2, 821347078u},          {{2024, 2, 29}, 45351, 3111510906u},
        {{2026, 12, 14}, 46370, 993376415u},    {{2026, 12, 15}, 46371, 842890482u},
        {{9999, 12, 31}, 2958465, 2880648631u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(DayText(c.day));
        EXPECT_EQ(DaySerial(c.day), c.serial);
        EXPECT_EQ(DealNumberOfDay(c.day), c.number);
    }
}

TEST(DealOfTheDay, DatesThatAreNotDaysHaveNoDeal)
{
    const CalendarDate notDays[] = {{1899, 12, 31}, {2023, 2, 29}, {1900, 2, 29}, {2026, 13, 1},
                                    {2026, 4, 31},  {2026, 1, 0},  {10000, 1, 1}, {2026, 0, 10}};
    for (const CalendarDate& d : notDays) {
        EXPECT_EQ(DealNumberOfDay(d), NoDealNumber) << d.year << "-" << d.month << "-" << d.day;
        EXPECT_EQ(DaySerial(d), 0);
    }
}

// Every day from 1900 to 9999 has a number of its own, and over a whole
// century no two days share a deal: 30 days in a row are 30 deals.
TEST(DealOfTheDay, NoTwoDaysShareADeal)
{
    std::vector<DealNumber> numbers;
    // Walk the calendar itself, so that the day count is checked too.
    CalendarDate day{1900, 1, 1};
    std::int64_t expectedSerial = 2;
    std::set<std::array<CardId, CardCount + 1>> deals;
    while (day.year <= 9999) {
        ASSERT_EQ(DaySerial(day), expectedSerial) << day.year << "-" << day.month << "-" << day.day;
        const DealNumber number = DealNumberOfDay(day);
        ASSERT_NE(number, NoDealNumber);
        numbers.push_back(number);
        if (day.year >= 2000 && day.year < 2100) deals.insert(DealOfNumber(number));
        ++expectedSerial;
        // The next day.
        ++day.day;
        if (DaySerial(day) == 0) {
            day.day = 1;
            if (++day.month > 12) {
                day.month = 1;
                ++day.year;
            }
        }
    }
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
    EXPECT_EQ(deals.size(), 36525u); // the days of 2000..2099
}

TEST(DealOfTheDay, DayTextsAreReadBackAndNothingElseIs)
{
    for (const CalendarDate& d : {CalendarDate{1900, 1, 1}, CalendarDate{2024, 2, 29}, CalendarDate{9999, 12, 31}}) {
        const auto back = ParseDayText(DayText(d));
        ASSERT_TRUE(back);
        EXPECT_EQ(DayText(*back), DayText(d));
    }
    EXPECT_EQ(DayText({2026, 3, 5}), "2026-03-05");
    for (const char* text : {"", "2026-3-05", "2026-02-30", "1899-12-31", "2026-12-14 ", "2026/12/14", "+026-12-14",
                             "2026-1a-14", "20261214xx"})
        EXPECT_FALSE(ParseDayText(text)) << text;
}

class DealOfTheDayGameTest : public GameFixture {};

TEST_F(DealOfTheDayGameTest, TheFirstDealOfADayCountsAndLaterOnesAreReplays)
{
    game.Load();
    const CalendarDate today{2026, 12, 14};
    services.today = today;
    game.PlayDealOfTheDay();
    EXPECT_EQ(board.DeckOrder, DealOfNumber(DealNumberOfDay(today)));
    ASSERT_TRUE(game.DealOfTheDay());
    EXPECT_TRUE(game.DealOfTheDay()->forTheRecord);
    EXPECT_EQ(game.DealReadout(), "Donne du jour du 14/12/2026");
    EXPECT_EQ(services.store["DailyLastDay"], "46370");

    // Replayed by the menu of the day and by Replay the deal: both are the
    // day's deal, marked as replays.
    game.EndGameNow();
    game.PlayDealOfTheDay();
    ASSERT_TRUE(game.DealOfTheDay());
    EXPECT_FALSE(game.DealOfTheDay()->forTheRecord);
    EXPECT_EQ(game.DealReadout(), "Donne du jour du 14/12/2026 (rejouée)");
    game.EndGameNow();
    game.ReplayDeal();
    ASSERT_TRUE(game.DealOfTheDay());
    EXPECT_FALSE(game.DealOfTheDay()->forTheRecord);
    EXPECT_EQ(board.DeckOrder, DealOfNumber(DealNumberOfDay(today)));

    // Another deal is no deal of the day.
    game.EndGameNow();
    game.NewGame();
    EXPECT_FALSE(game.DealOfTheDay());
    EXPECT_EQ(game.DealReadout(), "Donne " + std::to_string(board.DealNumber));
    game.EndGameNow();

    // The next day counts; the day before, dealt after it, does not.
    game.NewDealOfTheDay({2026, 12, 15});
    EXPECT_TRUE(game.DealOfTheDay()->forTheRecord);
    game.EndGameNow();
    game.NewDealOfTheDay({2026, 12, 13});
    EXPECT_FALSE(game.DealOfTheDay()->forTheRecord);
    EXPECT_EQ(services.store["DailyLastDay"], "46371");
    // Two days played for the record, both given up; replays count nowhere.
    EXPECT_EQ(services.store["StatsDaysPlayed"], "2");
    EXPECT_EQ(services.store["StatsDaysWon"], "0");
    EXPECT_EQ(services.store["StatsDayRun"], "0");
}

// The days' figures: a win carries on the run of the day before, a missed
// day or a loss ends it, and a day is won once.
TEST(DayStatisticsTest, RunsFollowTheDaysWon)
{
    struct Step {
        std::int64_t day;
        bool won;
        std::int64_t wonAfter, runAfter, longestAfter;
    };
    const Step steps[] = {
        {100, true, 1, 1, 1},  {101, true, 2, 2, 2}, {101, true, 2, 2, 2}, // the same day again
        {102, true, 3, 3, 3},  {104, true, 4, 1, 3},                       // 103 missed
        {105, false, 4, 0, 3}, {106, true, 5, 1, 3}, {107, true, 6, 2, 3},
    };
    DayStatistics days;
    for (const Step& step : steps) {
        RecordDayPlayed(days);
        RecordDayResult(days, step.day, step.won);
        EXPECT_EQ(days.won, step.wonAfter) << step.day;
        EXPECT_EQ(days.run, step.runAfter) << step.day;
        EXPECT_EQ(days.longestRun, step.longestAfter) << step.day;
    }
    EXPECT_EQ(days.played, 8);
    // The run shown: still alive on the day after the last win, gone after
    // a day missed; a last win dated after today (a clock set back) shows
    // no run rather than a wrong one.
    const std::pair<std::int64_t, std::int64_t> shown[] = {{107, 2}, {108, 2}, {109, 0}, {106, 0}};
    for (const auto& [today, run] : shown) EXPECT_EQ(CurrentDayRun(days, today), run) << today;
    EXPECT_EQ(CurrentDayRun(DayStatistics{}, 1), 0);
}

// The day's play is known across a restart: the store keeps the last day.
TEST_F(DealOfTheDayGameTest, ADayPlayedBeforeARestartIsAReplayAfterIt)
{
    game.Load();
    game.NewDealOfTheDay({2026, 12, 14});
    game.EndGameNow();
    Game next(services, Folders{folder, folder});
    next.Load();
    next.NewDealOfTheDay({2026, 12, 14});
    ASSERT_TRUE(next.DealOfTheDay());
    EXPECT_FALSE(next.DealOfTheDay()->forTheRecord);
    // A damaged value is no day: the next deal of the day counts.
    services.store["DailyLastDay"] = "x";
    next.EndGameNow();
    next.NewDealOfTheDay({2026, 12, 14});
    EXPECT_TRUE(next.DealOfTheDay()->forTheRecord);
}

// A day stored after today (a clock that was set ahead, a deal of a day to
// come) does not make today's deal a replay: the days go on from today, said
// once; a past day's deal stays a replay.
TEST_F(DealOfTheDayGameTest, ADayStoredAfterTodayIsAClockError)
{
    game.Load();
    services.today = {2026, 12, 14};
    services.store["DailyLastDay"] = std::to_string(DaySerial({9999, 12, 31}));
    services.store["StatsLastDayWon"] = std::to_string(DaySerial({9999, 12, 31}));
    game.NewDealOfTheDay({2026, 12, 13});
    EXPECT_FALSE(game.DealOfTheDay()->forTheRecord);
    EXPECT_TRUE(services.messages.empty());
    game.EndGameNow();
    game.PlayDealOfTheDay();
    EXPECT_TRUE(game.DealOfTheDay()->forTheRecord);
    EXPECT_EQ(services.store["DailyLastDay"], "46370");
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, game.Text(TextId::DayAheadOfToday));
    game.EndGameNow();
    // Said once: today is now the last day, and its deal again a replay.
    game.PlayDealOfTheDay();
    EXPECT_FALSE(game.DealOfTheDay()->forTheRecord);
    EXPECT_EQ(services.messages.size(), 1u);
}

// --- A game kept for the next start ---

class ResumeTest : public GameFixture {
protected:
    ResumeTest()
    {
        game.SetUserFolder(UserFolder());
        game.Load();
        for (bool& on : game.EditSettings().SoundOn) on = false;
    }
    std::filesystem::path UserFolder() const { return folder / "user"; }
    // A start of the program after this one was closed.
    std::unique_ptr<Game> Restart()
    {
        ++services.seed; // each copy of the game has an id of its own
        auto next = std::make_unique<Game>(services, Folders{folder, folder});
        next->SetUserFolder(UserFolder());
        next->Load();
        return next;
    }
    // Deal 42 played some way in: placements (the first ones accepted), a
    // refused drop, an undo, a few seconds and a hint.
    void PlaySome()
    {
        game.NewDeal(42);
        game.TakeFromStock(4);
        for (int placed = 0; placed < 6 && board.CurrentCard != NoCard;) {
            const auto slots = SlotsAccepting(board, board.CurrentCard);
            if (slots.empty()) break;
            game.DropOnSlot(slots.front());
            ++placed;
        }
        for (SlotIndex s = 1; s <= SlotCount && board.CurrentCard != NoCard; ++s) {
            if (board.IsPlaced(s)) continue;
            const auto ok = SlotsAccepting(board, board.CurrentCard);
            if (std::find(ok.begin(), ok.end(), s) == ok.end()) {
                game.DropOnSlot(s); // refused
                break;
            }
        }
        game.UndoLastPlacement();
        for (int t = 0; t < 75; ++t) game.TimerTick();
        game.ShowHint();
        ASSERT_TRUE(board.GameInProgress);
    }
    std::string SavedText() const
    {
        std::ifstream in(game.SavedGamePath(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteSaved(const std::string& text) const
    {
        std::ofstream(game.SavedGamePath(), std::ios::binary | std::ios::trunc) << text;
    }
    // The marks of the kept games in the store.
    int KeptMarks()
    {
        int marks = 0;
        for (const auto& [name, value] : services.Values()) marks += name.rfind("SavedGame", 0) == 0;
        return marks;
    }
};

TEST_F(ResumeTest, AGameLeftByClosingGoesOnExactlyAsItWasLeft)
{
    PlaySome();
    const std::int64_t playedBefore = game.statistics.played;
    ASSERT_TRUE(game.SuspendGameForResume());
    ASSERT_TRUE(std::filesystem::is_regular_file(game.SavedGamePath()));
    EXPECT_EQ(KeptMarks(), 1);

    auto next = Restart();
    const Board& a = game.board;
    const Board& b = next->board;
    EXPECT_EQ(static_cast<const Play&>(a), static_cast<const Play&>(b));
    EXPECT_EQ(b.Score, a.Score);
    EXPECT_EQ(b.Bonus, a.Bonus);
    EXPECT_EQ(b.Bonus, 300); // 75 seconds
    EXPECT_EQ(b.Label1(), "01:15");
    EXPECT_EQ(b.LbScore(), a.LbScore());
    EXPECT_EQ(b.LbBonus(), a.LbBonus());
    EXPECT_EQ(b.UndoArmed, a.UndoArmed);
    EXPECT_EQ(b.LastPlacementSlot, a.LastPlacementSlot);
    EXPECT_EQ(b.LastPlacementCard, a.LastPlacementCard);
    EXPECT_EQ(b.DealNumber, 42u);
    EXPECT_EQ(b.SlotShows, a.SlotShows);
    EXPECT_EQ(b.EncoursShows, a.EncoursShows);
    EXPECT_EQ(b.AceShows, a.AceShows);
    EXPECT_EQ(b.RowMarkerShows, a.RowMarkerShows);
    EXPECT_EQ(b.hint, a.hint);
    EXPECT_TRUE(b.hint.Shown());
    EXPECT_TRUE(b.GameInProgress);
    EXPECT_TRUE(b.TimerOn);
    EXPECT_FALSE(b.PicScoreVisible);
    EXPECT_EQ(b.menus.MnUndo, a.menus.MnUndo);
    EXPECT_TRUE(b.menus.MnFin);
    EXPECT_FALSE(b.menus.MnNew);
    EXPECT_EQ(next->sight.seenUnder, game.sight.seenUnder);
    EXPECT_EQ(next->sight.acesLocated, game.sight.acesLocated);
    // Not counted: the game goes on, and is taken once.
    EXPECT_EQ(next->statistics.played, playedBefore);
    EXPECT_FALSE(std::filesystem::exists(game.SavedGamePath()));
    EXPECT_EQ(KeptMarks(), 0);
    EXPECT_TRUE(services.messages.empty());

    // The resumed game plays on and is recorded once, when it ends.
    next->EndGameNow();
    EXPECT_EQ(next->statistics.played, playedBefore + 1);
    auto third = Restart();
    EXPECT_EQ(third->statistics.played, playedBefore + 1);
    EXPECT_FALSE(third->board.GameInProgress);
}

// Copies closed together each keep their own game; each later start resumes
// one, the one closed last first, and none is counted until it ends.
TEST_F(ResumeTest, EachCopyClosedKeepsItsOwnGame)
{
    auto other = Restart();
    other->NewDeal(7);
    other->TakeFromStock(1);
    PlaySome();
    const std::int64_t playedBefore = game.statistics.played;
    ASSERT_TRUE(game.SuspendGameForResume());
    ASSERT_TRUE(other->SuspendGameForResume()); // closed last
    EXPECT_NE(game.SavedGamePath(), other->SavedGamePath());
    EXPECT_EQ(KeptMarks(), 2);
    services.Marks().clear(); // both copies are gone

    auto first = Restart();
    EXPECT_EQ(first->board.DealNumber, 7u);
    auto second = Restart();
    EXPECT_EQ(second->board.DealNumber, 42u);
    EXPECT_TRUE(second->board.GameInProgress);
    auto third = Restart();
    EXPECT_FALSE(third->board.GameInProgress);
    EXPECT_EQ(third->statistics.played, playedBefore);
    EXPECT_EQ(KeptMarks(), 0);
    EXPECT_TRUE(services.messages.empty());
    first->EndGameNow();
    second->EndGameNow();
    EXPECT_EQ(second->statistics.played, playedBefore + 2);
}

// A close killed after its file was written whole and before the store's
// write: the file and the note under the closing copy's own id are taken as
// its kept game, resumed with no message and counted once.
TEST_F(ResumeTest, AKeepKilledBeforeItsMarkIsResumed)
{
    PlaySome();
    const std::int64_t playedBefore = game.statistics.played;
    ASSERT_TRUE(game.SuspendGameForResume());
    // The store as it was before the keep's write.
    auto& values = services.Values();
    std::string kept, keptNote;
    for (const auto& [name, value] : values) {
        if (name.rfind("SavedGame_", 0) == 0) kept = name;
        if (name.rfind("StatsOpenGame_kept", 0) == 0) keptNote = name;
    }
    ASSERT_FALSE(kept.empty());
    ASSERT_FALSE(keptNote.empty());
    const std::string id = kept.substr(std::string("SavedGame_").size());
    values["StatsOpenGame_" + id] = values[keptNote];
    values.erase(keptNote);
    values.erase(kept);
    services.Marks().clear();

    auto next = Restart();
    EXPECT_TRUE(next->board.GameInProgress);
    EXPECT_EQ(next->board.DealNumber, 42u);
    EXPECT_TRUE(services.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(game.SavedGamePath()));
    next->EndGameNow();
    EXPECT_EQ(next->statistics.played, playedBefore + 1);
    EXPECT_EQ(Restart()->statistics.played, playedBefore + 1);
}

// The one kept game of earlier versions ("SavedGame.txt", its fingerprint
// under "SavedGame" and its note under "StatsOpenGame_kept") is resumed.
TEST_F(ResumeTest, AGameKeptByAnEarlierVersionIsResumed)
{
    PlaySome();
    ASSERT_TRUE(game.SuspendGameForResume());
    auto& values = services.Values();
    for (auto it = values.begin(); it != values.end();) {
        if (it->first.rfind("SavedGame_", 0) == 0) {
            values["SavedGame"] = it->second.substr(it->second.find(' ') + 1);
        } else if (it->first.rfind("StatsOpenGame_kept", 0) == 0) {
            values["StatsOpenGame_kept"] = it->second;
        } else {
            ++it;
            continue;
        }
        it = values.erase(it);
    }
    std::filesystem::rename(game.SavedGamePath(), UserFolder() / "SavedGame.txt");
    services.Marks().clear();

    auto next = Restart();
    EXPECT_TRUE(next->board.GameInProgress);
    EXPECT_EQ(next->board.DealNumber, 42u);
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(KeptMarks(), 0);
    EXPECT_FALSE(std::filesystem::exists(UserFolder() / "SavedGame.txt"));
}

// An untouched deal comes back with its clock stopped, however the window was
// sized before the close and is sized after the start; the first stock card,
// or a restore after a minimise, starts it.
TEST_F(ResumeTest, AnUntouchedDealKeepsItsClockStoppedUntilPlay)
{
    struct Case {
        const char* name;
        void (*afterStart)(Game&);
        bool clockOn;
    };
    const Case cases[] = {
        {"sized at start", [](Game& g) { g.WindowResized(false); }, false},
        {"a stock card taken", [](Game& g) { g.TakeFromStock(1); }, true},
        {"minimised and restored",
         [](Game& g) {
             g.WindowResized(true);
             g.WindowResized(false);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.NewDeal(42);
        game.WindowResized(false); // the window sized while the deal waits
        ASSERT_TRUE(board.TimerOn);
        ASSERT_TRUE(game.SuspendGameForResume());
        EXPECT_NE(SavedText().find("timer 0"), std::string::npos);
        auto next = Restart();
        ASSERT_TRUE(next->board.GameInProgress);
        EXPECT_FALSE(next->board.TimerOn);
        c.afterStart(*next);
        EXPECT_EQ(next->board.TimerOn, c.clockOn);
        next->EndGameNow();
    }
}

// Resuming is no way back from a loss: the kept game is gone once resumed,
// so a start after a crash (or a kill) counts it as given up, and a copy of
// the file put back in its place is refused.
TEST_F(ResumeTest, ACopyPutBackAfterTheGameWasResumedIsRefused)
{
    PlaySome();
    const std::int64_t playedBefore = game.statistics.played;
    ASSERT_TRUE(game.SuspendGameForResume());
    const std::string copy = SavedText();
    {
        auto resumed = Restart();
        ASSERT_TRUE(resumed->board.GameInProgress);
        // ... played on badly, and the program killed: nothing written, and
        // the system lets go of the copies' running marks.
    }
    services.Marks().clear();
    WriteSaved(copy);
    auto next = Restart();
    EXPECT_FALSE(next->board.GameInProgress);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, next->Text(TextId::SavedGameRefused));
    EXPECT_EQ(next->statistics.played, playedBefore + 1); // given up
    EXPECT_FALSE(std::filesystem::exists(game.SavedGamePath()));
}

// Any change to the file, even one the rules would allow (a better score),
// does not match the store's mark: the game is refused and given up.
TEST_F(ResumeTest, AnEditedFileIsRefusedAndCountsAsGivenUp)
{
    PlaySome();
    ASSERT_TRUE(game.SuspendGameForResume());
    const std::string text = SavedText();
    const std::size_t at = text.find("\nscore ");
    ASSERT_NE(at, std::string::npos);
    std::string edited = text;
    edited.replace(at, text.find('\n', at + 1) - at, "\nscore 900");
    ASSERT_TRUE(DecodeSavedGame(edited)); // the rules cannot tell...
    WriteSaved(edited);
    const std::int64_t playedBefore = game.statistics.played;
    auto next = Restart();
    EXPECT_FALSE(next->board.GameInProgress); // ... the mark can
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(next->statistics.played, playedBefore + 1);
}

TEST_F(ResumeTest, WhatIsNotARegularFileIsRefusedWithoutWaiting)
{
    PlaySome();
    ASSERT_TRUE(game.SuspendGameForResume());
    std::filesystem::remove(game.SavedGamePath());
    ASSERT_EQ(::mkfifo(game.SavedGamePath().c_str(), 0600), 0);
    auto next = Restart(); // a pipe with no writer would block a plain read
    EXPECT_FALSE(next->board.GameInProgress);
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(game.SavedGamePath())));
}

// With the option off, closing keeps nothing and the game counts as given
// up at the next start, as it always did.
TEST_F(ResumeTest, WithTheOptionOffAGameLeftOpenIsGivenUp)
{
    EXPECT_TRUE(game.Option(UserOption::ResumeGame)); // on by default
    game.SetOption(UserOption::ResumeGame, false);
    EXPECT_EQ(services.store["ResumeGame"], "0");
    PlaySome();
    const std::int64_t playedBefore = game.statistics.played;
    EXPECT_FALSE(game.SuspendGameForResume());
    game.CloseProgram();
    EXPECT_FALSE(std::filesystem::exists(game.SavedGamePath()));
    auto next = Restart();
    EXPECT_FALSE(next->Option(UserOption::ResumeGame));
    EXPECT_FALSE(next->board.GameInProgress);
    EXPECT_EQ(next->statistics.played, playedBefore + 1);
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(ResumeTest, NothingIsKeptBetweenGames)
{
    EXPECT_FALSE(game.SuspendGameForResume());
    PlaySome();
    game.EndGameNow();
    EXPECT_FALSE(game.SuspendGameForResume());
    EXPECT_FALSE(std::filesystem::exists(game.SavedGamePath()));
}

TEST_F(ResumeTest, TheDealOfTheDayStaysTheDealOfTheDay)
{
    game.NewDealOfTheDay({2026, 12, 14});
    game.TakeFromStock(1);
    ASSERT_TRUE(game.SuspendGameForResume());
    auto next = Restart();
    ASSERT_TRUE(next->DealOfTheDay());
    EXPECT_TRUE(next->DealOfTheDay()->forTheRecord);
    EXPECT_EQ(DayText(next->DealOfTheDay()->day), "2026-12-14");
    EXPECT_EQ(next->DealReadout(), "Donne du jour du 14/12/2026");
}

// A deal laid out card by card has no number: its cards are kept.
TEST_F(ResumeTest, ADealWithoutNumberKeepsItsCards)
{
    Deal(WinningDeck());
    game.TakeFromStock(1);
    game.DropOnSlot(1);
    ASSERT_TRUE(game.SuspendGameForResume());
    auto next = Restart();
    EXPECT_EQ(next->board.DeckOrder, WinningDeck());
    EXPECT_TRUE(next->board.IsPlaced(1));
}

// A deal dealt in the fixed-suit mode keeps it when resumed, even if the
// settings read at the start say otherwise; that choice waits for the next
// deal, as it would have during the game.
TEST_F(ResumeTest, AFixedSuitDealStaysOneAndTheChoiceMadeSinceWaits)
{
    game.ApplyPicturePreferences(true); // not written to the settings file
    game.NewDeal(42);
    ASSERT_EQ(board.RowSuit, FixedRowSuits);
    game.TakeFromStock(4);
    ASSERT_TRUE(game.SuspendGameForResume());
    auto next = Restart();
    ASSERT_TRUE(next->board.GameInProgress);
    EXPECT_TRUE(next->settings.PulzzeMode);
    EXPECT_FALSE(next->PulzzeChosen());
    EXPECT_EQ(next->board.RowSuit, FixedRowSuits);
    next->EndGameNow();
    next->NewGame();
    EXPECT_FALSE(next->settings.PulzzeMode);
    EXPECT_EQ(next->board.direction, Undecided);
}

// --- The codec ---

class SavedGameCodecTest : public ResumeTest {
protected:
    SavedGame Kept()
    {
        PlaySome();
        SavedGame kept;
        kept.board = board;
        kept.timerOn = true;
        kept.hintShown = true;
        kept.placed = static_cast<int>(std::count_if(game.record.actions.begin(), game.record.actions.end(),
                                                     [](const Action& a) { return a.kind == Action::Place; }));
        kept.refused = 1;
        return kept;
    }
    std::string Text() { return EncodeSavedGame(Kept()); }
    static std::string Line(const std::string& text, std::string_view key)
    {
        const std::size_t at = text.find("\n" + std::string(key) + " ") + 1;
        return text.substr(at, text.find('\n', at) - at);
    }
    static std::string Edited(std::string text, const std::string& from, const std::string& to)
    {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }
};

// The text is the deal, the record and what the record does not tell.
TEST_F(SavedGameCodecTest, TheTextIsAHeaderAndARecordThatReplaysToTheGame)
{
    const SavedGame kept = Kept();
    const std::string text = EncodeSavedGame(kept);
    EXPECT_EQ(text.substr(0, text.find('\n')), "Mornelle saved game 2");
    EXPECT_EQ(Line(text, "record"), "record " + EncodeRecord(game.record));
    const auto read = DecodeSavedGame(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(static_cast<const Play&>(read->board), static_cast<const Play&>(board));
    EXPECT_EQ(read->board.Score, board.Score);
    EXPECT_EQ(read->board.Bonus, board.Bonus);
    EXPECT_EQ(read->placed, kept.placed);
    EXPECT_EQ(read->refused, 1);
    EXPECT_EQ(EncodeSavedGame(*read), text);
}

TEST_F(SavedGameCodecTest, EveryTextCutShortIsRefused)
{
    const std::string text = Text();
    ASSERT_TRUE(DecodeSavedGame(text));
    for (std::size_t n = 0; n < text.size(); ++n) EXPECT_FALSE(DecodeSavedGame(text.substr(0, n))) << n;
    EXPECT_FALSE(DecodeSavedGame(text + "x\n"));
    EXPECT_FALSE(DecodeSavedGame(text + "\n"));
}

// Edits the replay can see: each would show a card never seen, give a
// position no game reaches, contradict the record, or is simply not what the
// game writes.
TEST_F(SavedGameCodecTest, WhatTheRecordDoesNotBearOutIsRefused)
{
    const SavedGame kept = Kept();
    const std::string text = EncodeSavedGame(kept);
    const std::string record = Line(text, "record");
    // The record's first placement moved one slot on: the rules refuse it.
    const std::size_t p = record.find('p');
    ASSERT_NE(p, std::string::npos);
    const int slot = std::stoi(record.substr(p + 1));
    std::string refusedRecord = record;
    refusedRecord.replace(p + 1, std::to_string(slot).size(), std::to_string(slot == SlotCount ? 1 : slot + 1));
    const struct {
        const char* what;
        std::string from, to;
    } edits[] = {
        {"another version", "Mornelle saved game 2", "Mornelle saved game 3"},
        {"a placement the rules refuse", record, refusedRecord},
        {"an undo with nothing to take back", record, record + "u"},
        {"a placed tally the record does not hold", Line(text, "tallies"),
         "tallies " + std::to_string(kept.placed + 1) + " 1"},
        {"the fixed-suit mode the deal was not dealt in", "record 1o:", "record 1f:"},
        {"a numbered deal with its cards written", "order -", "order 1"},
        {"another deal's number", Line(text, "deal"), "deal 43"},
        {"a deal of the day that is not that day's", "day - 0", "day 2026-12-14 1"},
        {"a replay flag without a day", "day - 0", "day - 1"},
        {"a number written with a sign", Line(text, "score"), "score +" + Line(text, "score").substr(6)},
        {"a blank too many", Line(text, "clock"), "clock  1 15"},
        {"seconds past 59", Line(text, "clock"), "clock 0 75"},
        {"negative tallies", Line(text, "tallies"), "tallies -1 0"},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.what);
        const std::string edited = Edited(text, e.from, e.to);
        ASSERT_NE(edited, text);
        EXPECT_FALSE(DecodeSavedGame(edited));
    }
}

// A deal laid out by hand keeps its cards, which must be a whole deck.
TEST_F(SavedGameCodecTest, ADealLaidOutByHandMustHoldEveryCardOnce)
{
    Deal(WinningDeck());
    game.TakeFromStock(1);
    game.DropOnSlot(1);
    SavedGame kept;
    kept.board = board;
    kept.placed = 1;
    const std::string text = EncodeSavedGame(kept);
    ASSERT_TRUE(DecodeSavedGame(text));
    const std::string order = Line(text, "order");
    EXPECT_FALSE(DecodeSavedGame(Edited(text, order, "order 1 1" + order.substr(order.find(' ', 6)))));
}

// What the version before this one wrote: the whole position beside the
// record. A game kept by it still resumes, when the position is the one its
// record reaches.
std::string FirstVersionText(const SavedGame& g)
{
    const Board& b = g.board;
    const auto join = [](auto begin, auto end) {
        std::string out;
        for (auto it = begin; it != end; ++it) out += (out.empty() ? "" : " ") + std::to_string(*it);
        return out;
    };
    const auto bits = [](const bool* first, int count) {
        std::string out;
        for (int i = 0; i < count; ++i) out += first[i] ? '1' : '0';
        return out;
    };
    std::array<int, RowCount> rows{};
    std::array<int, RowCount + 1> dealt{};
    for (int r = 1; r <= RowCount; ++r) {
        rows[static_cast<std::size_t>(r - 1)] = static_cast<int>(b.RowSuit[r]);
        dealt[static_cast<std::size_t>(r - 1)] = static_cast<int>(b.sight.dealtRowSuits[r]);
    }
    dealt[RowCount] = static_cast<int>(b.sight.dealtDirection);
    std::string out = "Mornelle saved game 1\n";
    out += "deal " + std::to_string(b.DealNumber) + "\norder -\n";
    out += "placed " + bits(&b.SlotPlaced[1], SlotCount) + "\n";
    out += "rows " + join(rows.begin(), rows.end()) + "\n";
    out += "direction " + std::to_string(static_cast<int>(b.direction)) + "\n";
    out += "hand " + std::to_string(b.CurrentCard) + "\n";
    out += "stock " + bits(&b.InStock[1], StockCount) + "\n";
    out += "aces " + join(b.AcePlace.begin() + 1, b.AcePlace.end()) + "\n";
    out += "score " + std::to_string(b.Score) + "\n";
    out += "clock " + std::to_string(b.ClockMinutes) + " " + std::to_string(b.ClockSeconds) + "\n";
    out += "bonus " + std::to_string(b.Bonus) + "\n";
    out += std::string("undo ") + (b.UndoArmed ? "1 " : "0 ") + (b.UndoArmed ? "1 " : "0 ") +
           std::to_string(b.LastPlacementSlot) + " " + std::to_string(b.LastPlacementCard) + "\n";
    out += std::string("timer ") + (g.timerOn ? "1" : "0") + "\nhint " + (g.hintShown ? "1" : "0") + "\n";
    out += "seen " + join(b.sight.seenUnder.begin() + 1, b.sight.seenUnder.end()) + "\n";
    out += std::string("aces_located ") + (b.sight.acesLocated ? "1" : "0") + "\n";
    out += "dealt " + join(dealt.begin(), dealt.end()) + "\n";
    out += "day - 0\ntallies " + std::to_string(g.placed) + " " + std::to_string(g.refused) + "\n";
    out += "record " + EncodeRecord(b.record) + "\nend\n";
    return out;
}

TEST_F(SavedGameCodecTest, AGameKeptByTheFirstVersionResumes)
{
    const SavedGame kept = Kept();
    const auto read = DecodeSavedGame(FirstVersionText(kept));
    ASSERT_TRUE(read);
    EXPECT_EQ(static_cast<const Play&>(read->board), static_cast<const Play&>(board));
    EXPECT_EQ(read->board.Score, board.Score);
    EXPECT_EQ(EncodeSavedGame(*read), EncodeSavedGame(kept));
}

// The first version's stored position must be the one its record reaches.
TEST_F(SavedGameCodecTest, AFirstVersionPositionTheRecordDoesNotReachIsRefused)
{
    const std::string text = FirstVersionText(Kept());
    // The first unseen slot's card, claimed as seen.
    std::string seen = Line(text, "seen");
    std::istringstream words(seen.substr(5));
    std::vector<int> cards(SlotCount);
    for (int& c : cards) words >> c;
    const auto unseen = static_cast<std::size_t>(std::find(cards.begin(), cards.end(), 0) - cards.begin());
    ASSERT_LT(unseen, cards.size());
    SlotIndex placed = 1;
    while (placed < SlotCount && !board.IsPlaced(placed)) ++placed;
    ASSERT_TRUE(board.IsPlaced(placed));
    std::vector<int> forgotten = cards;
    forgotten[static_cast<std::size_t>(placed - 1)] = 0;
    std::vector<int> wrong = cards;
    wrong[unseen] = board.DeckOrder[unseen + 1] == 2 ? 3 : 2;
    const auto seenLine = [](const std::vector<int>& c) {
        std::string out = "seen";
        for (int x : c) out += " " + std::to_string(x);
        return out;
    };
    const struct {
        const char* what;
        std::string from, to;
    } edits[] = {
        {"a placed slot whose card was never seen", seen, seenLine(forgotten)},
        {"a card that does not lie there", seen, seenLine(wrong)},
        {"the Aces located without Show aces", "aces_located 0", "aces_located 1"},
        {"a bonus the clock does not give", Line(text, "bonus"), "bonus 1000"},
        {"an Ace in the hand", Line(text, "hand"), "hand 13"},
        {"a second row of one suit", Line(text, "rows"), "rows 0 0 4 4"},
        {"a slot placed with nothing turned up", Line(text, "placed"), "placed " + std::string(SlotCount, '1')},
        {"an empty record beside the position", Line(text, "record"), "record 1o:"},
        {"an undo armed that the record took back", Line(text, "undo"), "undo 1 1 " + Line(text, "undo").substr(9)},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.what);
        const std::string edited = Edited(text, e.from, e.to);
        ASSERT_NE(edited, text);
        EXPECT_FALSE(DecodeSavedGame(edited));
    }
}

} // namespace
} // namespace mornelle::testing
