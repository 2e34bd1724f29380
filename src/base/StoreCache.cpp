/*
 * Keeps the store's values in memory and rereads the file only when its stamp (device, inode,
 * size, modification time) differs. Update locks the folder, removes leftovers once, rereads,
 * applies the change to a copy, and records each name it changed in unwritten_. A failed write
 * keeps those entries, and they are laid over every later read until a write succeeds. Once a
 * problem is found it stays: the file is neither reread nor written again.
 */
#include "base/StoreCache.h"

#include "base/AtomicFile.h"

#include <sys/stat.h>

namespace mornelle {

StoreCache::StoreCache(std::unique_ptr<StoreMedium> medium, std::filesystem::path lockTarget)
    : medium_(std::move(medium)), lockTarget_(std::move(lockTarget))
{}

StoreCache::Stamp StoreCache::StampOf(const std::filesystem::path& file)
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return {};
    return {true, static_cast<std::uintmax_t>(info.st_dev), static_cast<std::uintmax_t>(info.st_ino),
            static_cast<std::uintmax_t>(info.st_size),
            std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec};
}

bool StoreCache::ReadIfChanged()
{
    // A store found unusable stays unusable for this process.
    if (!problem_.empty()) return false;
    const std::filesystem::path file = medium_->File();
    struct stat info {};
    const Stamp now = StampOf(file);
    if (loaded_ && now == stamp_) return true;
    // A missing file reads as no values and is usable.
    std::optional<StoreValues> read = StoreValues{};
    if (now.exists) {
        // Checked before anything opens it: a pipe would block the game for
        // good, a folder cannot be read, a huge file would hold the window.
        if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
            problem_ = "not a regular file";
        } else if (static_cast<std::uintmax_t>(info.st_size) > StoreSizeLimit) {
            problem_ = "larger than " + std::to_string(StoreSizeLimit / 1024) + " KB";
        } else {
            read = medium_->Read(problem_);
            if (!read && problem_.empty()) problem_ = "cannot be read";
        }
    }
    loaded_ = true;
    // An unusable store shows only what this copy set and has not written; names it erased stay
    // absent.
    if (!read) {
        values_.clear();
        for (const auto& [name, value] : unwritten_)
            if (value) values_[name] = *value;
        return false;
    }
    // The stamp moves only on a good read, so a failed read is tried again next time.
    stamp_ = now;
    values_ = std::move(*read);
    // Changes not yet written win over what another writer put in the file.
    for (const auto& [name, value] : unwritten_) {
        if (value) values_[name] = *value;
        else values_.erase(name);
    }
    return true;
}

void StoreCache::Load()
{
    if (!loaded_) ReadIfChanged();
}

const std::string& StoreCache::Problem()
{
    Load();
    return problem_;
}

const StoreValues& StoreCache::Values()
{
    Load();
    return values_;
}

std::optional<std::string> StoreCache::Read(const std::string& name)
{
    Load();
    const auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool StoreCache::Update(const std::function<void(StoreValues&)>& change)
{
    std::error_code ec;
    std::filesystem::create_directories(lockTarget_, ec);
    const FileLock lock(lockTarget_);
    // Only under a held lock, since no write of the file is then under way.
    if (!cleaned_ && lock.Held()) {
        cleaned_ = true;
        medium_->RemoveLeftovers();
    }
    const bool usable = ReadIfChanged();
    StoreValues changed = values_;
    change(changed);
    // No change, no write; the result still says whether the store is usable.
    if (changed == values_) return usable;
    // What this change did, name by name, kept until it is written.
    for (const auto& [name, value] : values_)
        if (!changed.count(name)) unwritten_[name] = std::nullopt;
    for (const auto& [name, value] : changed) {
        const auto it = values_.find(name);
        if (it == values_.end() || it->second != value) unwritten_[name] = value;
    }
    const StoreValues before = std::move(values_);
    values_ = std::move(changed);
    // An unusable store is never written over; its changes stay in unwritten_.
    if (!usable || !medium_->Write(values_, before)) return false;
    unwritten_.clear();
    // Stamped after this copy's own write, so the next call does not read it back.
    stamp_ = StampOf(medium_->File());
    return true;
}

} // namespace mornelle
