#include "base/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mornelle {

namespace {
constexpr std::string_view TemporaryMark = ".tmp";

std::filesystem::path TemporaryBeside(const std::filesystem::path& path)
{
    static std::mt19937_64 rng{std::random_device{}()};
    auto name = path.filename().string() + std::string(TemporaryMark) + std::to_string(rng() % 1000000000ULL);
    return path.parent_path() / name;
}

// A temporary file is locked (flock) by its writer from before it has a
// name until it is renamed or removed; the system lets go of the lock when
// the writer dies. A temporary that can be locked is therefore left by a
// writer that is gone, and only such a file is ever removed: another copy
// of the program may be writing the same file at this moment.
void HoldWriterLock(int fd)
{
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {}
}

// A new temporary file beside `target`, created, locked and still under its
// name; -1 (errno set) when it cannot be made. A cleaner may take the lock
// between the creation and ours and remove the file: the name is checked
// once the lock is ours, and another one is made when it went.
int CreateLockedTemporary(const std::filesystem::path& target, std::filesystem::path& temp)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = TemporaryBeside(target);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        HoldWriterLock(fd);
        if (StillNamed(fd, temp)) return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

void SetError(std::string* error, const std::string& what)
{
    if (error) *error = what + ": " + std::strerror(errno);
}

// The file a write of `path` replaces: a symbolic link is followed to its
// target (a dangling link to the file it names), so the link itself stays.
std::optional<std::filesystem::path> FinalTarget(std::filesystem::path path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info = {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::error_code ec;
        const auto target = std::filesystem::read_symlink(path, ec);
        if (ec) return std::nullopt;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    errno = ELOOP;
    return std::nullopt;
}

bool WriteAll(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
}

// The old file's mode, and its owner when the writer may give it (root, or
// a group the writer belongs to); a failed chown changes nothing.
void KeepModeAndOwner(int fd, const struct stat* old)
{
    if (!old) return;
    if (::fchown(fd, old->st_uid, old->st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old->st_gid) != 0) {
        // The writer's own ownership stays; the mode below still applies.
    }
    (void)::fchmod(fd, old->st_mode & 07777);
}

// Written into an unnamed file in the target's folder, which gets a name
// only once it is complete, just before the rename. nullopt when the file
// system cannot do that (the caller then uses a named temporary).
std::optional<bool> WriteUnnamed(const std::filesystem::path& target, std::string_view bytes, const struct stat* old,
                                 std::string* error)
{
    const auto folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return std::nullopt;
        SetError(error, "cannot write " + target.string());
        return false;
    }
    // Locked before it has a name, and until it is renamed: see
    // RemoveLeftoverTemporaries.
    HoldWriterLock(fd);
    if (!WriteAll(fd, bytes)) {
        SetError(error, "cannot write " + target.string());
        ::close(fd);
        return false;
    }
    KeepModeAndOwner(fd, old);
    const auto temp = TemporaryBeside(target);
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        const int why = errno;
        ::close(fd);
        if (why == ENOENT || why == EOPNOTSUPP || why == EPERM) return std::nullopt; // no /proc
        errno = why;
        SetError(error, "cannot create " + temp.string());
        return false;
    }
    const bool renamed = std::rename(temp.c_str(), target.c_str()) == 0;
    if (!renamed) {
        SetError(error, "cannot replace " + target.string());
        ::unlink(temp.c_str());
    }
    ::close(fd);
    return renamed;
}

bool WriteNamed(const std::filesystem::path& target, std::string_view bytes, const struct stat* old, std::string* error)
{
    std::filesystem::path temp;
    const int fd = CreateLockedTemporary(target, temp);
    if (fd < 0) {
        SetError(error, "cannot create " + temp.string());
        return false;
    }
    bool done = WriteAll(fd, bytes);
    if (!done) SetError(error, "cannot write " + temp.string());
    if (done) {
        KeepModeAndOwner(fd, old);
        done = std::rename(temp.c_str(), target.c_str()) == 0;
        if (!done) SetError(error, "cannot replace " + target.string());
    }
    if (!done) ::unlink(temp.c_str());
    // Closed after the rename, which releases the lock: a close that fails
    // here can no longer lose the bytes, fsync has run.
    ::close(fd);
    return done;
}
} // namespace

bool WriteFileWhole(const std::filesystem::path& path, std::string_view bytes, std::string* error)
{
    const auto target = FinalTarget(path);
    if (!target) {
        SetError(error, "cannot follow the link " + path.string());
        return false;
    }
    struct stat info = {};
    const bool exists = ::stat(target->c_str(), &info) == 0 && S_ISREG(info.st_mode);
    const struct stat* old = exists ? &info : nullptr;
    if (const auto done = WriteUnnamed(*target, bytes, old, error)) return *done;
    return WriteNamed(*target, bytes, old, error);
}

bool StillNamed(int fd, const std::filesystem::path& path)
{
    struct stat opened = {}, named = {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

bool TryLockFile(int fd)
{
    int result = 0;
    while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {}
    return result == 0;
}

bool RemoveIfUnlocked(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat opened = {};
    // Removed only while the lock is ours and the name is still the file
    // that was locked.
    const bool removed = TryLockFile(fd) && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
                         StillNamed(fd, path) && ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}

int RemoveUnlockedFiles(const std::filesystem::path& folder, const std::function<bool(std::string_view)>& matches)
{
    std::error_code ec;
    int removed = 0;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (matches(it->path().filename().string()) && RemoveIfUnlocked(it->path())) ++removed;
    return removed;
}

int RemoveLeftoverTemporaries(const std::filesystem::path& path)
{
    const std::string prefix = path.filename().string() + std::string(TemporaryMark);
    const auto folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    return RemoveUnlockedFiles(folder, [&](std::string_view name) {
        return name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix &&
               name.find_first_not_of("0123456789", prefix.size()) == std::string_view::npos;
    });
}

namespace {
// Opens a regular file for reading; -1 for anything else. A pipe or a
// device named where a file should be would otherwise block the game or
// never end.
int OpenRegular(const std::filesystem::path& path, struct stat& info)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads up to `count` bytes; `more` tells whether the file went on. `expected`
// is what the file's size said: the buffer is taken at that size at once, so
// that a large file is neither copied as the buffer grows nor held twice.
std::optional<std::string> ReadUpTo(int fd, std::size_t count, bool& more, std::size_t expected = 0)
{
    std::string out;
    out.reserve(std::min(expected, count) + 1);
    char buf[65536];
    more = false;
    for (;;) {
        const std::size_t want = std::min(sizeof buf, count + 1 - out.size());
        const ssize_t n = ::read(fd, buf, want);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        out.append(buf, static_cast<std::size_t>(n));
        if (out.size() > count) {
            out.resize(count);
            more = true;
            break;
        }
    }
    return out;
}
} // namespace

std::optional<std::string> ReadFileWhole(const std::filesystem::path& path, std::size_t limit)
{
    struct stat info = {};
    const int fd = OpenRegular(path, info);
    if (fd < 0) return std::nullopt;
    if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        ::close(fd);
        return std::nullopt;
    }
    bool more = false;
    auto out = ReadUpTo(fd, limit, more, static_cast<std::size_t>(info.st_size));
    ::close(fd);
    if (more) return std::nullopt;
    return out;
}

std::optional<std::string> ReadFileStart(const std::filesystem::path& path, std::size_t count)
{
    struct stat info = {};
    const int fd = OpenRegular(path, info);
    if (fd < 0) return std::nullopt;
    bool more = false;
    auto out = ReadUpTo(fd, count, more);
    ::close(fd);
    return out;
}

bool FolderIsWritable(const std::filesystem::path& folder)
{
    const auto probe = folder / ".mornelle-probe";
    // A file without a name, where the file system allows it: a probe
    // killed here leaves nothing.
    int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        std::filesystem::path named;
        fd = CreateLockedTemporary(probe, named);
        if (fd >= 0) ::unlink(named.c_str());
    }
    if (fd < 0) return false;
    ::close(fd);
    // What probes of copies killed at that moment (or of older versions) left.
    RemoveLeftoverTemporaries(probe);
    return true;
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

FileLock::FileLock(const std::filesystem::path& path)
{
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        ::close(fd_);
        fd_ = -1;
        return;
    }
}

FileLock::~FileLock()
{
    if (fd_ >= 0) ::close(fd_); // closing releases the lock
}

} // namespace mornelle
