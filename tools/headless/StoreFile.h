// The per-user store of the headless player, and the file that keeps it
// between sessions.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace mornelle::headless {

// The per-user store (the games played, the last name...), kept in memory and, when
// `file` is set, written whole to that file every time the game writes a
// value, so a later session can start from it.
struct PerUserStore {
    std::filesystem::path file;
    std::map<std::string, std::string> values;
};

// The store file's text: one `Name="value"` line per value, the value
// quoted with backslash escapes (\" \\ \n \r \t \xHH), so trailing spaces
// and any other byte survive an editor.
std::string FormatStoreText(const std::map<std::string, std::string>& values);
// Reads that text back; blank lines and lines starting with '#' are skipped.
// nullopt, with `error` saying which line is wrong, for anything else.
std::optional<std::map<std::string, std::string>> ParseStoreText(std::string_view text, std::string& error);
// The store kept in `file`: empty when the file does not exist yet, nullopt
// (and `error`) when it cannot be read or is damaged.
std::optional<PerUserStore> OpenStoreFile(const std::filesystem::path& file, std::string& error);

} // namespace mornelle::headless
