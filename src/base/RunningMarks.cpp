#include "base/RunningMarks.h"

#include "base/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace mornelle {

bool PlainName(std::string_view id)
{
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

RunningMarks::RunningMarks(std::filesystem::path folder) : folder_(std::move(folder)) {}

RunningMarks::~RunningMarks()
{
    for (const auto& [id, fd] : held_) {
        ::unlink(PathOf(id).c_str());
        ::close(fd);
    }
}

std::filesystem::path RunningMarks::PathOf(const std::string& id) const { return folder_ / (id + ".running"); }

bool RunningMarks::Hold(const std::string& id)
{
    if (!PlainName(id) || held_.count(id)) return held_.count(id) > 0;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path path = PathOf(id);
    // Another copy may hold the lock for a moment (a look at whether the
    // mark is held, or the removal of a mark it took for a gone copy's), and
    // may remove the file between its creation and our lock: the lock is
    // tried again for a while, and the name checked once the lock is ours.
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        if (TryLockFile(fd)) {
            if (StillNamed(fd, path)) {
                held_[id] = fd;
                return true;
            }
        } else if (errno != EWOULDBLOCK) {
            ::close(fd);
            return false;
        } else {
            ::usleep(5000);
        }
        ::close(fd);
    }
    return false;
}

bool RunningMarks::Held(const std::string& id) const
{
    if (held_.count(id)) return true;
    if (!PlainName(id)) return false;
    const int fd = ::open(PathOf(id).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = !TryLockFile(fd) && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

void RunningMarks::ForgetUnheld()
{
    constexpr std::string_view suffix = ".running";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string id = name.substr(0, name.size() - suffix.size());
        if (!held_.count(id)) Forget(id);
    }
}

bool RunningMarks::Note(const std::string& id, const std::string& text)
{
    const auto it = held_.find(id);
    if (it == held_.end()) return false;
    // The file is tiny: the new text replaces the old in one write.
    return ::pwrite(it->second, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()) &&
           ::ftruncate(it->second, static_cast<off_t>(text.size())) == 0;
}

std::optional<std::string> RunningMarks::NoteOf(const std::string& id) const
{
    if (!PlainName(id)) return std::nullopt;
    return ReadFileWhole(PathOf(id), 256);
}

void RunningMarks::Forget(const std::string& id)
{
    if (!PlainName(id)) return;
    if (const auto it = held_.find(id); it != held_.end()) {
        ::unlink(PathOf(id).c_str());
        ::close(it->second);
        held_.erase(it);
        return;
    }
    // Only a mark nobody holds: a copy that started since keeps its own.
    RemoveIfUnlocked(PathOf(id));
}

} // namespace mornelle
