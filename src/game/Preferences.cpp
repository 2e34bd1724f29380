// The choices of the preferences dialog. Each lands in the settings at once,
// as the dialog's controls are a view of them; the file is written when the
// player saves.
#include "game/Game.h"

#include "lang/StringTable.h"

namespace mornelle {

void Game::SetSoundFile(int event, const std::string& path)
{
    if (event < 0 || event >= SoundEventCount) return;
    settings_.SoundFile[static_cast<std::size_t>(event)] = path;
}

void Game::SetSoundOn(int event, bool on)
{
    if (event < 0 || event >= SoundEventCount) return;
    settings_.SoundOn[static_cast<std::size_t>(event)] = on;
}

void Game::ChooseDeckSheet(const std::string& path) { settings_.DeckPath = path; }

void Game::ChooseBackPattern(const std::string& path) { settings_.BackPatternPath = path; }

void Game::ChooseFullDeck() { settings_.BackPatternPath.clear(); }

void Game::ChooseLanguage(int option)
{
    if (option < 0 || option >= LanguageCount) return;
    settings_.LanguageBase = static_cast<std::int16_t>(LanguageBases[static_cast<std::size_t>(option)]);
}

void Game::SetBackgroundColor(std::int32_t color) { settings_.BackgroundColor = color; }

// What confirming the preferences does to the board before the pictures are
// cut again. Between games: the puzzle flag takes the box's state, the row
// markers follow it, and the ace places lose their pictures while keeping
// their marks. During a game the deal keeps the rules it was dealt under (its
// rows' suits, its direction, the Aces set aside): a save made only to change
// a sound or a colour must not free a row, and the fixed-suit mode, which
// decides the rows before the first card, can only start with a deal.
void Game::ApplyPicturePreferences(bool pulzzeTicked)
{
    if (board_.GameInProgress) {
        pulzzeNextDeal_ = pulzzeTicked;
        return;
    }
    pulzzeNextDeal_.reset();
    settings_.PulzzeMode = pulzzeTicked;
    ResetRowSuits();
    for (int place = 1; place <= 4; ++place) board_.AceShows[place] = Picture::none();
    if (settings_.PulzzeMode) {
        ShowSortedDeck();
        board_.direction = Ascending;
    }
}

bool Game::PulzzeChosen() const { return pulzzeNextDeal_.value_or(settings_.PulzzeMode); }

// A fixed-suit mode chosen during the last deal takes effect as the next one
// starts, as a save between the two deals would have set it.
void Game::ApplyPendingPulzze()
{
    if (!pulzzeNextDeal_) return;
    settings_.PulzzeMode = *pulzzeNextDeal_;
    pulzzeNextDeal_.reset();
    ResetRowSuits();
    if (settings_.PulzzeMode) board_.direction = Ascending;
}

} // namespace mornelle
