// The games-played counter as kept in the per-user store (GamesPlayedKey): the
// count written in base b followed by the digit b, where b is the count's
// last decimal digit (2 when that digit is 0 or 1).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mornelle {

inline constexpr std::string_view GamesPlayedDefaultText = "02";

// The base-b digits are kept as a text of any length, so every count a
// 64-bit counter can hold is stored exactly.
std::string EncodeGamesPlayed(std::uint64_t count);
// Reads any text without failing: the last character is the base (0 when it
// is not a digit), the run of decimal digits before it the base-b digits
// (digits are not checked against the base). A count too large for 64 bits
// is held at the largest value.
std::uint64_t DecodeGamesPlayed(std::string_view text);

} // namespace mornelle
