// One way of writing text between double quotes, shared by the state line's
// JSON and the store file, so the two never disagree on what \n or \" mean.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mornelle::headless {

// How a control byte without a short escape is written. The two formats
// differ only there: JSON has no \x escape, so it writes \u00XX and lets DEL
// through as JSON allows; the store file was defined with \xHH and writes
// DEL that way too, so an editor shows every invisible byte.
enum class EscapeStyle { Json, StoreFile };

// `text` between double quotes: \" \\ \n \r \t for those five bytes, the
// style's escape for every other control byte, every other byte as it is
// (the texts are UTF-8).
std::string QuoteText(std::string_view text, EscapeStyle style);

// `text` with every control byte escaped as the store file escapes it (\n,
// \t, \xHH ...) and every other byte as it is: for a line on stderr, where
// no byte of the player's input may act on the terminal or cut the line.
std::string EscapeControls(std::string_view text);

// The byte that a short escape's letter stands for ('n' gives a line
// feed); nullopt for a letter that is not one of the five.
std::optional<char> ShortEscapeByte(char letter);

} // namespace mornelle::headless
