#include "base/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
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
    ::close(fd);
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        SetError(error, "cannot replace " + target.string());
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool WriteNamed(const std::filesystem::path& target, std::string_view bytes, const struct stat* old, std::string* error)
{
    const auto temp = TemporaryBeside(target);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, "cannot create " + temp.string());
        return false;
    }
    if (!WriteAll(fd, bytes)) {
        SetError(error, "cannot write " + temp.string());
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    KeepModeAndOwner(fd, old);
    if (::close(fd) != 0) {
        SetError(error, "cannot write " + temp.string());
        ::unlink(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        SetError(error, "cannot replace " + target.string());
        ::unlink(temp.c_str());
        return false;
    }
    return true;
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

int RemoveLeftoverTemporaries(const std::filesystem::path& path)
{
    const std::string prefix = path.filename().string() + std::string(TemporaryMark);
    std::error_code ec;
    const auto folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    int removed = 0;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (name.find_first_not_of("0123456789", prefix.size()) != std::string::npos) continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) ++removed;
    }
    return removed;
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
    const auto probe = TemporaryBeside(folder / ".mornelle-probe");
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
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
