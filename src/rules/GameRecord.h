// The text form of a game's record, kept with the game's result and with a
// kept game, so its reader takes any text without harm.
#pragma once

#include "rules/Play.h"

#include <optional>
#include <string>
#include <string_view>

namespace mornelle {

// The text form: a version, the mode, then one token per action with no
// separator: "1o:t1p17p29aut2", where t is a stock card taken, p a
// placement, a Show aces and u an undo.
std::string EncodeRecord(const GameRecord& record);
// Empty for anything EncodeRecord cannot have written, or for actions no game
// could hold (a stock card taken twice, more than one Show aces ...).
std::optional<GameRecord> DecodeRecord(std::string_view text);

// The longest text DecodeRecord reads.
constexpr std::size_t MaxRecordText = 4096;

} // namespace mornelle
