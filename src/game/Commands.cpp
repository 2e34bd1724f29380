// The table of commands, which commands the player may give now, and the two
// that only flip a switch.
#include "game/Commands.h"

#include "game/Game.h"

#include <cassert>
#include <stdexcept>
#include <string>

namespace mornelle {

namespace {

bool Always(const Game&) { return true; }
bool NewGameAllowed(const Game& g) { return g.board.menus.MnNew; }
// What a deal allowed is told once it is over: during a game it would show
// the cards still face down. So is the review of a game, which weighs the
// choices with their cards. After a restart, the last game is the one the
// history kept.
bool LastDealOver(const Game& g)
{
    return (g.DealsStarted() > 0 || (!g.history.empty() && Reviewable(g.history.back()))) && !g.board.GameInProgress;
}

constexpr MenuEntry Menus[] = {
    {MenuId::Name, "MnNom", TextId::Title, {}},
    {MenuId::Game, "MnJeux", TextId::GameMenu, {}},
    {MenuId::Tools, "MnOutils", TextId::Preferences, {}},
    {MenuId::Help, "MnHelp", TextId::Title, "&?"},
};

// The original entries keep their order and keys; the added ones follow them.
constexpr CommandEntry Commands[] = {
    {.command = Command::Exit,
     .objectName = "MnExit",
     .caption = TextId::Quit,
     .menu = MenuId::Name,
     .enabled = Always},

    {.command = Command::New,
     .objectName = "MnNew",
     .caption = TextId::NewGame,
     .menu = MenuId::Game,
     .key = "F2",
     .operation = &Game::NewGame,
     .enabled = NewGameAllowed,
     .inHeadlessState = true},
    {.command = Command::Fin,
     .objectName = "MnFin",
     .caption = TextId::EndGame,
     .menu = MenuId::Game,
     .operation = &Game::EndGameNow,
     .enabled = [](const Game& g) { return g.board.menus.MnFin; },
     .inHeadlessState = true},
    // F3 follows the entry; the right mouse button acts whatever it shows.
    {.command = Command::Undo,
     .objectName = "MnUndo",
     .caption = TextId::Undo,
     .menu = MenuId::Game,
     .separatorBefore = true,
     .key = "F3",
     .operation = &Game::UndoLastPlacement,
     .enabled = [](const Game& g) { return g.board.menus.MnUndo; },
     .actsWhateverEntryShows = true,
     .inHeadlessState = true},
    // The P and Pause keys act whatever the entry shows.
    {.command = Command::Pause,
     .objectName = "MnPause",
     .caption = TextId::Pause,
     .menu = MenuId::Game,
     .separatorBefore = true,
     .operation = &Game::PauseGame,
     .enabled = [](const Game& g) { return g.board.menus.MnPause; },
     .actsWhateverEntryShows = true,
     .inHeadlessState = true},
    {.command = Command::ShowAces,
     .objectName = "MnAs",
     .caption = TextId::ShowAces,
     .menu = MenuId::Game,
     .separatorBefore = true,
     .operation = &Game::ShowAces,
     .enabled = [](const Game& g) { return g.board.menus.MnAs; },
     .inHeadlessState = true},
    {.command = Command::SortedDeck,
     .objectName = "MnPulzze",
     .caption = TextId::ShowSortedDeck,
     .menu = MenuId::Game,
     .operation = &Game::ShowSortedDeck,
     .enabled = [](const Game& g) { return g.board.menus.MnPulzze; },
     .inHeadlessState = true},
    // A deal is chosen or replayed when a new game may start, and only a
    // numbered deal can be dealt again.
    {.command = Command::ReplayDeal,
     .objectName = "MnReplay",
     .caption = TextId::ReplayDeal,
     .menu = MenuId::Game,
     .separatorBefore = true,
     .operation = &Game::ReplayDeal,
     .enabled = [](const Game& g) { return g.board.menus.MnNew && g.board.DealNumber != NoDealNumber; }},
    {.command = Command::ChooseDeal,
     .objectName = "MnChoose",
     .caption = TextId::ChooseDeal,
     .menu = MenuId::Game,
     .enabled = NewGameAllowed},
    {.command = Command::Hint,
     .objectName = "MnHint",
     .caption = TextId::Hint,
     .menu = MenuId::Game,
     .key = "H",
     .operation = &Game::ShowHint,
     .enabled = [](const Game& g) { return g.board.GameInProgress; }},
    {.command = Command::Statistics,
     .objectName = "MnStats",
     .caption = TextId::StatisticsTitle,
     .menu = MenuId::Game,
     .enabled = Always},
    {.command = Command::AnalyseDeal,
     .objectName = "MnAnalyse",
     .caption = TextId::DealAnalysis,
     .menu = MenuId::Game,
     .enabled = LastDealOver,
     .offDuringReplay = true},
    {.command = Command::ReviewGame,
     .objectName = "MnReview",
     .caption = TextId::ReviewGame,
     .menu = MenuId::Game,
     .separatorBefore = true,
     .enabled = LastDealOver,
     .offDuringReplay = true},
    {.command = Command::DealOfTheDay,
     .objectName = "MnDaily",
     .caption = TextId::DealOfTheDay,
     .menu = MenuId::Game,
     .operation = &Game::PlayDealOfTheDay,
     .enabled = NewGameAllowed},

    {.command = Command::Prefs,
     .objectName = "MnPrefs",
     .caption = TextId::Customize,
     .menu = MenuId::Tools,
     .operation = &Game::PreferencesOpened,
     .enabled = Always},
    // The sound switch changes nothing on the board: it stays live.
    {.command = Command::Sound,
     .objectName = "MnSon",
     .caption = TextId::SoundSwitch,
     .menu = MenuId::Tools,
     .separatorBefore = true,
     .checkable = true,
     .operation = &Game::ToggleSound,
     .enabled = Always,
     .liveDuringOperations = true},
    {.command = Command::DelScores,
     .objectName = "MnDelScores",
     .caption = TextId::DeleteScores,
     .menu = MenuId::Tools,
     .separatorBefore = true,
     .operation = &Game::DeleteScores,
     .enabled = [](const Game& g) { return g.board.menus.MnDelScores; },
     .inHeadlessState = true},
    {.command = Command::PrintScores,
     .objectName = "MnPrintScore",
     .caption = TextId::PrintScores,
     .menu = MenuId::Tools,
     .enabled = Always},

    {.command = Command::Help,
     .objectName = "MnAide",
     .caption = TextId::Help,
     .menu = MenuId::Help,
     .enabled = Always},
    {.command = Command::ScalePanel,
     .objectName = "MnPoints",
     .caption = TextId::ScoringScale,
     .menu = MenuId::Help,
     .separatorBefore = true,
     .operation = &Game::ScalePanelOpened,
     .enabled = Always},

    // Asked from the statistics' chart, not from a menu.
    {.command = Command::ReviewStoredGame,
     .objectName = {},
     .enabled = [](const Game& g) { return !g.board.GameInProgress; },
     .offDuringReplay = true},
};

constexpr bool EveryCommandOnce()
{
    for (int c = 0; c <= static_cast<int>(Command::Help); ++c) {
        int found = 0;
        for (const CommandEntry& e : Commands) found += static_cast<int>(e.command) == c ? 1 : 0;
        if (found != 1) return false;
    }
    return std::size(Commands) == static_cast<std::size_t>(Command::Help) + 1;
}
static_assert(EveryCommandOnce(), "each command has one row of the table");

constexpr bool EveryNameOnce()
{
    for (const CommandEntry& a : Commands)
        for (const CommandEntry& b : Commands)
            if (&a != &b && !a.objectName.empty() && a.objectName == b.objectName) return false;
    return true;
}
static_assert(EveryNameOnce(), "two commands share an object name");

} // namespace

std::span<const CommandEntry> CommandTable() { return Commands; }
std::span<const MenuEntry> MenuTable() { return Menus; }

const CommandEntry& CommandOf(Command command)
{
    for (const CommandEntry& e : Commands)
        if (e.command == command) return e;
    assert(!"a command with no row");
    throw std::invalid_argument("a command with no row of the table");
}

const CommandEntry* FindCommand(std::string_view objectName)
{
    if (objectName.empty()) return nullptr;
    for (const CommandEntry& e : Commands)
        if (e.objectName == objectName) return &e;
    return nullptr;
}

const CommandEntry& CommandNamed(std::string_view objectName)
{
    const CommandEntry* found = FindCommand(objectName);
    assert(found && "no command has this object name");
    if (!found) throw std::invalid_argument("no command has the object name \"" + std::string(objectName) + "\"");
    return *found;
}

bool Game::MenuEnabled(Command command, bool replayRunning) const
{
    const CommandEntry& e = CommandOf(command);
    return e.enabled(*this) && !(replayRunning && e.offDuringReplay);
}

// While the cards are being dealt, or while another command lets events run
// (a sound, a wait, a question), a command would act on a change half made.
bool Game::CommandAllowed(Command command, bool replayRunning) const
{
    const CommandEntry& e = CommandOf(command);
    if ((dealing_ || Reentered()) && !e.liveDuringOperations) return false;
    if (e.actsWhateverEntryShows) return true;
    return MenuEnabled(command, replayRunning);
}

void Game::ToggleSound() { board_.menus.MnSon = !board_.menus.MnSon; }

void Game::TimerTick()
{
    if (!board_.TimerOn) return;
    ClockTick();
}

} // namespace mornelle
