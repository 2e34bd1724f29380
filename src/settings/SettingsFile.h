// The text of "Mornelle.ini": writing it from the Settings, and reading
// values back out of it. The file looks like sections and keys, but values
// are found with plain substring searches; the quirks that follow from that
// are kept on purpose, so files written by earlier copies read the same.
#pragma once

#include "settings/Settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mornelle {

inline constexpr std::string_view SettingsFileName = "Mornelle.ini";

// How much of a settings file is read. A lookup reaches no further than
// character 32767, so the values of a larger file all lie in its first part
// and the rest is left unread (never read without bound); every file up to
// this size reads exactly as a whole.
inline constexpr std::size_t SettingsFileLimit = 1024u * 1024u;

// The 19 lines of the file, each ending with CR LF.
std::string FormatSettingsText(const Settings& settings);

// The file's bytes as the reader holds them: every line followed by CR LF.
// Lines may end with CR LF, a lone CR or a lone LF; a last line without an
// end is kept too.
std::string SettingsTextFromBytes(std::string_view bytes);

// The value of `key` after the header "[section]": the text after "key="
// up to the next CR (or the end of the text). Empty when the key is not
// found. nullopt when a position the search needs lies beyond character
// 32767, which the reader treats as a failed lookup.
std::optional<std::string> LookupIn(std::string_view text, std::string_view section, std::string_view key);

// "True" / "False" in any letter case, or a whole number (0 is false, any
// other number true); spaces and tabs around the text are ignored.
std::optional<bool> ParseBoolean(std::string_view text);
// A whole decimal number with an optional sign, spaces and tabs around it
// ignored; nothing else, and nothing outside the type's range.
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int16_t> ParseInt16(std::string_view text);

// Reads every value out of `text` into `settings`. A value that cannot be
// looked up or converted keeps what `settings` held. A language that is not
// one of the seven becomes French (100).
void LoadSettingsFromText(std::string_view text, Settings& settings);

} // namespace mornelle
