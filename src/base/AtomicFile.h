// Whole-file reading and writing. A file is written to a temporary file
// beside it and renamed over the old one, so a full disk or a crash in the
// middle leaves the old file as it was.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mornelle {

// Replaces the file with `bytes`; on failure the old file is untouched and
// `error` (when given) says why.
bool WriteFileWhole(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// The whole content of a file, or nullopt when it cannot be read. Files
// larger than `limit` bytes are refused rather than read into memory.
std::optional<std::string> ReadFileWhole(const std::filesystem::path& path,
                                         std::size_t limit = 64u * 1024u * 1024u);

// Whether a file can be created in this folder (by creating and removing one).
bool FolderIsWritable(const std::filesystem::path& folder);

} // namespace mornelle
