// The options that came after the settings file, each a per-user switch
// declared once in one table: its store key, its default, its caption in the
// preferences, its headless command and state field. The store code, the
// game's accessors, the preferences' check boxes, the headless player and
// the docs' key list (checked by a test) all read the table, so a new switch
// is a row here, its use, and its caption in the seven languages.
#pragma once

#include "lang/StringTable.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace mornelle {

enum class UserOption {
    CardsFollowWindow, // the board grows with the window
    ShowChances,       // the chance of winning is shown under the clock
    ResumeGame,        // a game left by closing the window waits for the next start
    ConfirmGiveUp,     // End Game during a game asks first
};

struct UserOptionRow {
    UserOption option;
    // The per-user store's key; the value is "1" or "0", anything else
    // (a damaged or edited value) reads as the default.
    std::string_view key;
    bool defaultOn;
    // The check box's caption on the Miscellaneous tab, in this order.
    TextId caption;
    // The headless player's command ("name 0|1"); empty: none.
    std::string_view headlessCommand = {};
    // Its field in the headless state; empty: not listed there.
    std::string_view stateField = {};
};

inline constexpr std::array UserOptionTable = {
    UserOptionRow{UserOption::CardsFollowWindow, "CardsFollowWindow", true, TextId::CardsFollowWindow},
    UserOptionRow{UserOption::ShowChances, "ShowChances", false, TextId::ShowChances, "show_chances"},
    UserOptionRow{UserOption::ResumeGame, "ResumeGame", true, TextId::ResumeInterruptedGame, "resume_game",
                  "resume_game"},
    UserOptionRow{UserOption::ConfirmGiveUp, "ConfirmGiveUp", false, TextId::ConfirmGiveUp},
};
inline constexpr std::size_t UserOptionCount = UserOptionTable.size();

// The row of an option; the table lists each option once, in the enum's
// order (checked where the table is read).
constexpr const UserOptionRow& RowOf(UserOption option) { return UserOptionTable[static_cast<std::size_t>(option)]; }

constexpr bool UserOptionTableInEnumOrder()
{
    for (std::size_t i = 0; i < UserOptionTable.size(); ++i)
        if (static_cast<std::size_t>(UserOptionTable[i].option) != i) return false;
    return true;
}
static_assert(UserOptionTableInEnumOrder(), "one row per option, in the enum's order");

} // namespace mornelle
