// The commands of the menus, each declared once in one table: its object
// name, its caption, its key, its place in the menus, when it is enabled and
// the game's operation it runs. The window builds and captions its menus from
// the table, the keys and the headless player ask the same predicate, and the
// headless state lists the menu flags from it.
#pragma once

#include "lang/StringTable.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace mornelle {

class Game;

// The commands of the menus and of the keys and mouse that stand for them.
enum class Command {
    New,
    Fin,
    Undo,
    Pause,
    ShowAces,
    SortedDeck,
    Prefs,
    Sound,
    DelScores,
    PrintScores,
    ScalePanel,
    // Added beside the original menus.
    ReplayDeal,
    ChooseDeal,
    Hint,
    Statistics,
    AnalyseDeal,
    ReviewGame,
    DealOfTheDay,
    // A game of the history looked at again: between games, so that it never
    // shows the cards of a deal being played.
    ReviewStoredGame,
    // The entries that only open something of the window's own.
    Exit,
    Help,
};

// The menus of the bar, in their order.
enum class MenuId { None, Name, Game, Tools, Help };

struct MenuEntry {
    MenuId id;
    std::string_view objectName = {};
    TextId title;
    // A title that is the same in every language ("&?"); `title` then unused.
    std::string_view fixedTitle = {};
};

struct CommandEntry {
    Command command;
    // The menu entry's object name, which the tests and the headless
    // player's messages use too; empty for a command with no entry.
    std::string_view objectName;
    TextId caption = TextId::Title;
    MenuId menu = MenuId::None;
    // A line between this entry and the one above it.
    bool separatorBefore = false;
    // The entry's key, as Qt's portable text reads it ("F2"); empty: none.
    std::string_view key = {};
    // A checked entry (the sound switch).
    bool checkable = false;
    // The game's operation the entry runs when the window adds nothing of
    // its own; null when the window does the whole of it.
    void (Game::*operation)() = nullptr;
    // Whether the entry is enabled, the one predicate.
    bool (*enabled)(const Game&) = nullptr;
    // The entry shows state only: the right mouse button, the P and Pause
    // keys act whatever it shows, and the operation guards itself.
    bool actsWhateverEntryShows = false;
    // Live while another operation lets events run: it changes nothing on
    // the board.
    bool liveDuringOperations = false;
    // Off while a replay of a line owns the board.
    bool offDuringReplay = false;
    // One of the menu flags the headless state lists.
    bool inHeadlessState = false;
};

// Every command, the menus' entries in the order they are shown.
std::span<const CommandEntry> CommandTable();
// The menus of the bar, in their order.
std::span<const MenuEntry> MenuTable();

const CommandEntry& CommandOf(Command command);
// The command of a menu entry's object name, null for any other name.
const CommandEntry* FindCommand(std::string_view objectName);
// The command of a name that must be in the table: an unknown name is a
// mistake in the program, caught at once (an assertion in debug builds,
// std::invalid_argument otherwise) rather than read as no command.
const CommandEntry& CommandNamed(std::string_view objectName);

} // namespace mornelle
