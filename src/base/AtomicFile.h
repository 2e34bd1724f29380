// Whole-file reading and writing. A file is written to a temporary file
// beside it and renamed over the old one, so a full disk or a crash in the
// middle leaves the old file as it was.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mornelle {

// Replaces the file with `bytes`; on failure the old file is untouched and
// `error` (when given) says why. A file that exists keeps its mode (and its
// owner when the writer may give it); a symbolic link stays a link and its
// target is rewritten. The temporary file has no name while it is written,
// so a write killed halfway leaves nothing behind.
bool WriteFileWhole(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// Removes what earlier writes of `path` that were killed between naming
// their temporary file and renaming it may have left: regular files named
// "<name>.tmp" followed by digits only. A write holds a lock on its
// temporary for as long as the file has a name, so one that another copy of
// the program is writing now is left alone. Returns how many were removed.
int RemoveLeftoverTemporaries(const std::filesystem::path& path);

// Takes an exclusive lock (flock) on `fd` without waiting; false (errno set)
// when another holds it or it cannot be taken.
bool TryLockFile(int fd);

// Whether the open file `fd` is still the file named `path`: not removed nor
// replaced since it was opened.
bool StillNamed(int fd, const std::filesystem::path& path);

// Removes the regular file `path` when nobody holds a lock on it (flock),
// while holding that lock; false when it is held, gone or not removed.
bool RemoveIfUnlocked(const std::filesystem::path& path);

// Removes the regular files of `folder` whose names `matches` accepts and
// that nobody holds a lock on (flock). For files written by others than
// WriteFileWhole, which take no such lock, the caller holds the lock every
// writer of those files holds.
int RemoveUnlockedFiles(const std::filesystem::path& folder, const std::function<bool(std::string_view)>& matches);

// The whole content of a file, or nullopt when it cannot be read. Files
// larger than `limit` bytes are refused rather than read into memory.
std::optional<std::string> ReadFileWhole(const std::filesystem::path& path, std::size_t limit = 64u * 1024u * 1024u);

// At most the first `count` bytes of a regular file (all of a shorter one),
// or nullopt when it cannot be read.
std::optional<std::string> ReadFileStart(const std::filesystem::path& path, std::size_t count);

// Whether a file can be created in this folder (by creating and removing one).
bool FolderIsWritable(const std::filesystem::path& folder);

// A file-size limit (ulimit -f) would otherwise kill the program in the
// middle of a write; ignored, the write fails and is reported as any other.
void IgnoreFileSizeSignal();

// An exclusive advisory lock (flock) on an existing file or folder, held
// until the object is destroyed. Copies of the program sharing a folder
// lock that folder around a read-change-write of a file in it; locking the
// folder itself leaves no lock file behind. When it cannot be opened or
// locked (a folder that is gone, a file system without locks) nothing is
// held and `Held` is false; the caller goes on without it.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace mornelle
