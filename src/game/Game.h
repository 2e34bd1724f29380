// The game: the Board, the Settings, the ScoreTable and the operations the
// rules define on them, under the rules' own names. The window calls these
// operations for its events and repaints from the state they leave.
#pragma once

#include "game/Board.h"
#include "game/Services.h"
#include "scores/ScoreTable.h"
#include "settings/Settings.h"

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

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

class Game {
public:
    Game(Services& services, Folders folders);

    Services& services;
    Folders folders;

    Board board;
    Settings settings;
    ScoreTable scoreTable;
    ScorePanel scorePanel;
    std::int16_t NewEntryRow = 0;
    std::uint64_t GamesPlayed = 0;
    std::string SettingsText;

    // --- New game and deal ---
    void NewGame();
    void ShuffleDeck();
    void AnimateDeal();
    void DealStock();
    void EndGameNow();
    // Deals this order on the next New game instead of a shuffle (tools, tests).
    void UseDeckOnce(const std::array<CardId, CardCount + 1>& order);
    void SeedShuffle(std::uint64_t seed);
    bool Dealing() const { return dealing_; }

    // --- Placing a card ---
    void DragOverSlot(SlotIndex slot, int state);
    void DropOnSlot(SlotIndex slot);
    void CheckPlacement(CardId card, SlotIndex slot);
    void AcceptPlacement(CardId card, SlotIndex slot);
    void RefusePlacement(SlotIndex slot);

    // --- Stock and aces ---
    void TakeFromStock(int k);
    void ResetRowSuits();
    bool EndConditionHolds() const;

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
    // Adds to Score, held at the signed 16-bit limits, and shows it.
    void AddToScore(int delta);

    // --- Show aces and sorted deck ---
    void ShowAces();
    void ShowSortedDeck();
    bool ShowingAces() const { return showingAces_; }

    // --- Pictures chosen in the preferences (the rules' part; the window
    // re-cuts the pictures afterwards) ---
    void ApplyPicturePreferences(bool pulzzeTicked);

    // --- End of game and scores ---
    void EndGame();
    void LoadScores();
    void SaveScores();
    void SortScoreTable();
    void ClearScorePanel();
    void DeleteScores();
    void ReadGamesPlayed();
    void SaveGamesPlayed();

    // --- Settings ---
    // Both return false when the file could not be written; the old file is
    // then left as it was and the game goes on with the values in memory.
    bool SetDefaultSettings();
    bool SaveSettings();
    void ReadSettingsText(const std::filesystem::path& path);
    std::string LookupSetting(const std::string& section, const std::string& key) const;
    void LoadSettings();
    std::filesystem::path SettingsPath() const;
    std::filesystem::path ScoresPath() const;

    // --- Sound ---
    void PlaySoundEvent(SoundEvent event);
    void PlaySoundFile(const std::string& path);

    // --- Texts of the chosen language ---
    std::string Text(int offset) const;

private:
    void ShowScore();
    void EmptyHand();
    void SetAllSlots(Picture picture);

    std::mt19937_64 rng_;
    bool deckOnce_ = false;
    std::array<CardId, CardCount + 1> nextDeck_{};
    bool dealing_ = false;
    std::uint64_t deals_ = 0; // deals started, so a wait can tell whether its deal is still on
    bool showingAces_ = false;
};

} // namespace mornelle
