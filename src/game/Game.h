// The game: the Board, the Settings, the ScoreTable and the operations the
// rules define on them, under the rules' own names. The window calls these
// operations for its events and repaints from the state they leave.
#pragma once

#include "base/Services.h"
#include "game/Board.h"
#include "game/Commands.h"
#include "game/UserOptions.h"
#include "lang/StringTable.h"
#include "rules/DealNumber.h"
#include "rules/GameRecord.h"
#include "scores/CodePage.h"
#include "scores/GameHistory.h"
#include "scores/ScoreTable.h"
#include "scores/Statistics.h"
#include "scores/UserStore.h"
#include "settings/Settings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mornelle {

// Where the program's files are: the folder of the executable (deck sheet,
// sounds, help) and the folder the settings and the scores are written to
// (the same folder unless it cannot be written).
struct Folders {
    std::filesystem::path program;
    std::filesystem::path data;
};

// What the score table panel shows, row 0 at the top.
struct ScorePanelRow {
    std::string name, points, time, date;
    RowColour colour = RowColour::White;
};
struct ScorePanel {
    std::array<ScorePanelRow, ScoreRows> rows{};
    std::string LbNumber;
};

// The drag states a slot receives while the hand card is dragged over it.
enum class DragState { Enter, Leave, Over };

// What the main window adds to its load: the steps that need a screen. The
// game calls them in their place in the start-up order.
class WindowLoad {
public:
    virtual ~WindowLoad() = default;
    // The restored window's size and place.
    virtual void PlaceWindow() = 0;
    // Shows the Board as it stands (pointer, read-outs), without running events.
    virtual void ShowState() = 0;
    // The settings have been read: the background colour and the captions.
    virtual void SettingsLoaded() = 0;
    // The pause that keeps the splash on screen.
    virtual void StartupPause() = 0;
    // Loads and cuts the deck sheet; false ends the load (the error was shown).
    virtual bool LoadCardSheet() = 0;
    virtual void ApplyBackPattern() = 0;
};

// One line of the statistics window: what it is, and its value as shown.
struct StatisticsLine {
    TextId label;
    std::string value;
};

// A deal of the day on the board: its day, and whether this game is that
// day's play for the record (false: a replay).
struct DayDeal {
    CalendarDate day;
    bool forTheRecord = false;
};

// What became of a game kept for this start.
enum class SavedGameOutcome {
    None,    // no game was kept (or the option is off)
    Resumed, // it is on the board, as it was left
    Refused, // damaged, foreign or tampered with: said, and counted as given up
};

// Steps 13 to 15 of the end of a game on a table: empty rows get their
// placeholders, the entry replaces the last row and is sorted into place.
// Returns the row (1..15) where the entry landed.
int EnterIntoScoreTable(ScoreTable& table, const ScoreEntry& entry);

class Game {
    // Stands between the game and the outside services: it knows when the
    // game lets events run in the middle of an operation, and plays the
    // operation's sounds only once its change of state is whole.
    class EventGate : public Services {
    public:
        EventGate(Game& game, Services& outside) : game_(game), outside_(outside) {}
        void StartSound(const std::string& path) override;
        void ProcessPendingEvents() override;
        void WaitForEventsUntil(std::int64_t deadlineMs) override;
        std::int64_t MonotonicMs() override { return outside_.MonotonicMs(); }
        void SleepMs(int ms) override;
        CalendarDate Today() override { return outside_.Today(); }
        std::uint64_t RandomSeed() override { return outside_.RandomSeed(); }
        std::optional<std::string> ReadStore(const std::string& name) override { return outside_.ReadStore(name); }
        // A store that could not be written is said once.
        bool UpdateStore(const std::function<void(StoreValues&)>& change) override;
        std::string StoreLocation() override { return outside_.StoreLocation(); }
        std::string StoreProblem() override { return outside_.StoreProblem(); }
        void HoldRunningMark(const std::string& id) override { outside_.HoldRunningMark(id); }
        bool RunningMarkHeld(const std::string& id) override { return outside_.RunningMarkHeld(id); }
        void ForgetRunningMark(const std::string& id) override { outside_.ForgetRunningMark(id); }
        void ForgetMarksOfCopiesGone() override { outside_.ForgetMarksOfCopiesGone(); }
        void NoteRunningMark(const std::string& id, const std::string& text) override
        {
            outside_.NoteRunningMark(id, text);
        }
        std::optional<std::string> RunningMarkNote(const std::string& id) override
        {
            return outside_.RunningMarkNote(id);
        }
        std::optional<std::string> AskText(const std::string& title, const std::string& prompt,
                                           const std::string& defaultAnswer) override;
        bool AskYesNo(const std::string& title, const std::string& text) override;
        void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) override;
        void OperationFinished() override { outside_.OperationFinished(); }
        int eventsRunning = 0;

    private:
        // Plays what the operation has queued, then counts the events run.
        struct Letting {
            explicit Letting(EventGate& gate);
            ~Letting();
            EventGate& gate;
        };
        Game& game_;
        Services& outside_;
    };

public:
    Game(Services& services, Folders folders);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

private:
    EventGate gate_;

public:
    Services& services;
    Folders folders;

    // True while the game lets events run in the middle of an operation (a
    // sound, the deal's steps, Show aces' wait, a question): an operation
    // asked then would act on a change half made, so it is refused, and
    // the commands are not allowed.
    bool Reentered() const { return gate_.eventsRunning > 0; }

    // The state, read-only from outside: the window and the dialogs show it
    // and change it only through the operations below.
    const Board& board = board_;
    const Settings& settings = settings_;
    const ScoreTable& scoreTable = scoreTable_;
    const ScorePanel& scorePanel = scorePanel_;
    // The statistics as last read from or written to the store.
    const Statistics& statistics = statistics_;
    // The last games finished, oldest first, as last read from or written to
    // the store with the statistics.
    const std::vector<PlayedGame>& history = history_;
    // What the player has seen of the hidden cards of this deal.
    const Sight& sight = board_.sight;
    // The player's actions in this deal (or the last one), in order.
    const GameRecord& record = board_.record;
    std::int16_t NewEntryRow() const { return newEntryRow_; }
    std::uint64_t GamesPlayed() const { return gamesPlayed_; }
    const std::string& SettingsText() const { return settingsText_; }

    // Direct access for tests and tools that set up a position by hand.
    Board& EditBoard() { return board_; }
    Sight& EditSight() { return board_.sight; }
    Settings& EditSettings() { return settings_; }
    ScoreTable& EditScoreTable() { return scoreTable_; }
    ScorePanel& EditScorePanel() { return scorePanel_; }
    void SetGamesPlayed(std::uint64_t count)
    {
        gamesPlayed_ = count;
        gamesPlayedRead_ = true;
    }
    void SetNewEntryRow(std::int16_t row) { newEntryRow_ = row; }
    void SetSettingsText(std::string text) { settingsText_ = std::move(text); }

    // --- Start-up ---
    // Writes the default settings file when there is none; false when it
    // could not be written (the game then runs on the defaults in memory).
    bool StartProgram();
    // The load of the main window, in the start-up order; `window` adds the
    // steps that need a screen. The headless player passes no window.
    void Load(WindowLoad& window);
    void Load();

    // --- Commands ---
    // Whether a command may run now: its menu entry is enabled (or it acts
    // whatever its entry shows), and no deal is being animated (a command
    // then would act on a half-dealt board). `replayRunning`: the window's
    // replay of a line owns the board.
    bool CommandAllowed(Command command, bool replayRunning = false) const;
    // The enabled state of a command's menu entry, its table's predicate (a
    // shortcut acts only while its entry is enabled).
    bool MenuEnabled(Command command, bool replayRunning = false) const;
    // The global sound switch, MnSon.
    void ToggleSound();
    // A tick of Timer1: the clock counts only while the timer is on, so a
    // tick already queued when the timer stopped is dropped.
    void TimerTick();

    // --- New game and deal ---
    // A new game on a deal number drawn at random.
    void NewGame();
    // A new game on the deal of `number` (1..4294967295), in every other
    // respect the same as NewGame: it counts as a game played.
    void NewDeal(DealNumber number);
    // A new game on the number of the deal last played.
    void ReplayDeal();
    // Asks the player for a deal number and deals it; anything that is not a
    // number in range is said and nothing is dealt.
    void ChooseDeal();
    void ShuffleDeck();
    void EndGameNow();
    // The deal's read-out in the chosen language ("Donne 123"); empty while
    // the board holds no numbered deal.
    std::string DealReadout() const;
    // The read-out of another deal's number (a game looked at again).
    std::string DealReadout(DealNumber number) const;
    // Deals this order on the next New game instead of a shuffle (tools,
    // tests); such a deal has no number.
    void UseDeckOnce(const std::array<CardId, CardCount + 1>& order);
    // A new game on the deal of today's local date.
    void PlayDealOfTheDay();
    // A new game on the deal of `day` (DealNumberOfDay), otherwise as
    // NewDeal. The first deal of a day is its play for the record, unless a
    // later day's deal was dealt before it; any other is a replay.
    void NewDealOfTheDay(const CalendarDate& day);
    // The deal of the day on the board (or last played); nullopt for any
    // other deal.
    const std::optional<DayDeal>& DealOfTheDay() const { return dayDeal_; }
    // Restarts the draw of random deal numbers from `seed`: the same seed
    // gives the same numbers, hence the same deals.
    void SeedShuffle(std::uint64_t seed);
    bool Dealing() const { return dealing_; }
    // The deals started so far in this run: tells one deal from the next,
    // even when both have the same order.
    std::uint64_t DealsStarted() const { return deals_; }

    // --- Placing a card ---
    void DragOverSlot(SlotIndex slot, DragState state);
    void DropOnSlot(SlotIndex slot);
    // The keyboard's drop on a slot: with nothing in hand there is nothing to
    // place, so nothing happens (no refusal, no points, no sound).
    void PlaceHandOnSlot(SlotIndex slot);

    // --- Stock and aces ---
    void TakeFromStock(int k);
    void ResetRowSuits();
    bool EndConditionHolds() const { return mornelle::EndConditionHolds(board_); }

    // --- Undo ---
    void UndoLastPlacement();

    // --- Clock, score and pause ---
    void ClockTick();
    void PauseGame();
    void WindowResized(bool minimized);
    void WindowActivated();
    void PreferencesOpened();
    void PreferencesSaved();
    void ScalePanelOpened();

    // --- Hint ---
    // Shows where the card in hand would be accepted (or the stock, with the
    // hand empty), at the cost of a refused drop. The next action clears it.
    void ShowHint();
    void ClearHint();

    // --- Show aces and sorted deck ---
    void ShowAces();
    void ShowSortedDeck();
    bool ShowingAces() const { return showingAces_; }

    // --- Choices of the preferences dialog ---
    void SetSoundFile(int event, const std::string& path);
    void SetSoundOn(int event, bool on);
    void ChooseDeckSheet(const std::string& path);
    void ChooseBackPattern(const std::string& path);
    // The whole deck is chosen: its own back replaces any back pattern.
    void ChooseFullDeck();
    // The language of option 0..6 (French .. Polish).
    void ChooseLanguage(int option);
    // Red in the low byte, as the settings file stores it.
    void SetBackgroundColor(std::int32_t color);
    // What confirming the preferences does to the board (the rules' part;
    // the window re-cuts the pictures afterwards). During a game the deal
    // keeps its rules, and a change of the fixed-suit mode waits for the next.
    void ApplyPicturePreferences(bool pulzzeTicked);
    // The fixed-suit mode as the player last chose it, waiting or not.
    bool PulzzeChosen() const;

    // --- End of game and scores ---
    void EndGame();
    void LoadScores();
    void SaveScores();
    void ClearScorePanel();
    void DeleteScores();
    void ReadGamesPlayed();
    void SaveGamesPlayed();
    // Asks for a confirmation (default No), then sets every statistic to zero.
    void ResetStatistics();
    // The program is closing: a game in progress counts as given up, with
    // the score shown now, as "Terminer la partie" would count it.
    void CloseProgram();
    // The statistics window's lines, in order; "-" where there is nothing
    // to show yet (no game, no win, no numbered deal).
    std::vector<StatisticsLine> StatisticsLines() const;

    // --- Settings ---
    // Both return false when the file could not be written; the old file is
    // then left as it was and the game goes on with the values in memory.
    bool SetDefaultSettings();
    bool SaveSettings();
    std::string LookupSetting(const std::string& section, const std::string& key) const;
    void LoadSettings();
    std::filesystem::path SettingsPath() const;
    std::filesystem::path ScoresPath() const;
    // The code page of names and times in "Scores.DAT", from the player's
    // locale when the game is made.
    CodePage ScoreCodePage() const { return scoreCodePage_; }

    // --- Sound ---
    void PlaySoundEvent(SoundEvent event);
    void PlaySoundFile(const std::string& path);

    // --- Options beyond the settings file, each under a per-user key of its own
    // (the table of UserOptions.h)
    bool Option(UserOption option) const { return options_[static_cast<std::size_t>(option)]; }
    void SetOption(UserOption option, bool on);
    // Reads them from the per-user store; a value that is not one the program
    // writes leaves the option at its default.
    void ReadUserOptions();

    // --- A game that waits for the next start ---
    // The per-user folder the kept games are written to (beside the store);
    // empty: no game is ever kept.
    void SetUserFolder(std::filesystem::path folder) { userFolder_ = std::move(folder); }
    // The file this copy keeps its game in at its close; each copy has its
    // own, named by its id, so copies closing together each keep theirs.
    std::filesystem::path SavedGamePath() const;
    // The window closes (or the headless session ends): with the option on
    // and a game in progress, writes the game whole for a later start and
    // marks it in the store, in one step under the store's lock. The game
    // stays open for the statistics, neither finished nor given up. False
    // when nothing was kept; a failed write is said, and the game then ends
    // here, given up.
    bool SuspendGameForResume();
    // At the load, in one step under the store's lock: takes the kept game
    // closed last (its file is removed and its mark cleared before it is
    // used, so it is resumed once) and puts it on the board exactly as it
    // was left. A file that is damaged, foreign or does not match its mark
    // is refused with one message, and the next kept game is tried.
    SavedGameOutcome ResumeSavedGame();

    // --- Texts of the chosen language ---
    std::string Text(TextId id) const;

private:
    // Held by each operation the window can ask for: refused while another
    // one lets events run, and, when it is the outermost one, it plays the
    // sounds still queued and tells the services it has finished.
    class Operation {
    public:
        explicit Operation(Game& game);
        ~Operation();
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;
        bool Refused() const { return refused_; }

    private:
        Game& game_;
        bool refused_;
    };
    void FlushSounds();

    // Locked by every copy of the program around a change of "Scores.DAT" or
    // of the games-played count, so two copies on one folder lose nothing:
    // the folder of the scores itself.
    std::filesystem::path ScoresLockTarget() const;
    void AnimateDeal();
    void DealStock();
    void CheckPlacement(SlotIndex slot);
    void AcceptPlacement(SlotIndex slot, const ActionOutcome& outcome);
    void RefusePlacement(SlotIndex slot);
    void ResetReadouts();
    // Adds to Score, held at the signed 16-bit limits.
    void AddToScore(int delta);
    void SortScoreTable();
    void ReadSettingsText(const std::filesystem::path& path);
    void EmptyHand();
    void SetAllSlots(Picture picture);
    void ApplyPendingPulzze();
    // Shared steps of the score operations.
    void ShowScoreTable();
    bool WriteScoreTable();
    // Enters a new entry into the table as "Scores.DAT" holds it now, under
    // the lock; false when the file could not be read or written (said).
    bool StoreNewEntry(const ScoreEntry& entry);
    // The games-played count as the store holds it now.
    std::uint64_t StoredGamesPlayed();
    // The statistics: a game that ends, a game that starts (noted in the
    // store under this copy's id, so that a game a copy left behind, killed
    // or crashed, counts as given up at a later start) and its tallies as
    // it goes.
    void RecordFinishedGame(const FinishedGame& game);
    // The count of games played goes up and the new game's note is written,
    // in one write.
    void CountNewGame();
    // The deal of the day on the board, counted in the new game's write.
    void CountDayDeal(StoreValues& values);
    void UpdateOpenGame();
    FinishedGame GameSoFar() const;
    // At start: this copy's running mark, and the games that copies no
    // longer running left noted, each counted once.
    void RecordGamesLeftOpen();
    // The first store that cannot be used or written is said, once; inside
    // an operation, once its change of state is whole.
    void StoreNotWritten();
    void SayStoreTrouble(TextId text);
    void SayStoreTroubleDue();
    // This copy's id, made and marked as running on first use.
    const std::string& CopyId() const;
    std::filesystem::path KeptGamePath(const std::string& id) const;
    // Takes as kept the games whose close was killed between their file's
    // write and the store's (see SavedGameOps.cpp); the files that are no
    // such game go to `strays`. Under the store's lock.
    void AdoptHalfKeptGames(StoreValues& values, std::vector<std::filesystem::path>& strays);
    void RemoveKeptGameTemporaries();

    Board board_;
    Settings settings_;
    ScoreTable scoreTable_;
    ScorePanel scorePanel_;
    std::int16_t newEntryRow_ = 0;
    std::uint64_t gamesPlayed_ = 0;
    std::string settingsText_;
    CodePage scoreCodePage_ = CodePage::Windows1252;
    // What was read from "Scores.DAT" and the store: a table or a count
    // that was never read is never written over the player's own.
    bool scoresRead_ = false;
    bool gamesPlayedRead_ = false;

    Statistics statistics_;
    DayStatistics days_;
    std::vector<PlayedGame> history_;
    mutable std::string copyId_; // this running copy's, for its note in the store (see CopyId)
    bool dayAheadToSay_ = false; // a stored day of the day's deal after today, said after the operation
    bool storeTroubleSaid_ = false;
    std::string storeMessage_; // said once the operation's change is whole
    int placedThisGame_ = 0;
    int refusedThisGame_ = 0;

    SplitMix64 dealNumbers_;
    DealNumber nextNumber_ = NoDealNumber; // the number the next deal must take, if any
    bool deckOnce_ = false;
    std::array<CardId, CardCount + 1> nextDeck_{};
    bool dealing_ = false;
    // A kept game resumed before its clock had started: the window's first
    // sizes do not start it; the first stock card, or a restore after a
    // minimise, does.
    bool clockHeld_ = false;
    std::uint64_t deals_ = 0; // deals started, so a wait can tell whether its deal is still on
    bool showingAces_ = false;
    // The fixed-suit mode chosen during a deal, for the next one.
    std::optional<bool> pulzzeNextDeal_;
    std::array<bool, UserOptionCount> options_ = [] {
        std::array<bool, UserOptionCount> defaults{};
        for (const UserOptionRow& row : UserOptionTable) defaults[static_cast<std::size_t>(row.option)] = row.defaultOn;
        return defaults;
    }();
    std::filesystem::path userFolder_;
    // The deal of the day on the board, and the one the next deal is to be.
    std::optional<DayDeal> dayDeal_;
    std::optional<DayDeal> nextDayDeal_;
    int operations_ = 0;                    // operations under way, nested
    std::vector<std::string> soundsQueued_; // played once the operation's state is whole
};

} // namespace mornelle
