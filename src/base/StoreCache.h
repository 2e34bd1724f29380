// The per-user store as the program holds it: the values read once from
// their file and kept in memory, changed under a lock shared by every copy
// of the game, each change written whole. The file itself (its format, how
// it is read and written) is the medium's business.
#pragma once

#include "base/Services.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace mornelle {

// A store file: read whole and written whole.
class StoreMedium {
public:
    virtual ~StoreMedium() = default;
    // The file, for the stamp that tells a change by another writer.
    virtual std::filesystem::path File() const = 0;
    // The values in the file (none when there is no file); nullopt, with
    // `problem` saying why, when the file cannot be used. Called only for a
    // regular file within the size limit.
    virtual std::optional<StoreValues> Read(std::string& problem) = 0;
    // Replaces the file's values with `values` in one write.
    virtual bool Write(const StoreValues& values, const StoreValues& before) = 0;
    // Removes what writes of the file killed halfway left beside it. Called
    // under the store's lock, which every write of the file holds, so no
    // write is under way.
    virtual void RemoveLeftovers() {}
};

// The largest store that is read: a store is a few hundred bytes; one over
// this was not written by the game, and reading it would hold the window.
inline constexpr std::uintmax_t StoreSizeLimit = 1024u * 1024u;

class StoreCache {
public:
    // `lockTarget`: the folder locked around each change (see FileLock);
    // it is made when missing.
    StoreCache(std::unique_ptr<StoreMedium> medium, std::filesystem::path lockTarget);

    std::optional<std::string> Read(const std::string& name);
    bool Update(const std::function<void(StoreValues&)>& change);
    const std::string& Problem();
    const StoreValues& Values();

private:
    struct Stamp {
        bool exists = false;
        std::uintmax_t device = 0, inode = 0, size = 0;
        std::int64_t modifiedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const std::filesystem::path& file);
    void Load();
    // Reads the file when it changed since the values were read; false when
    // it cannot be used.
    bool ReadIfChanged();

    std::unique_ptr<StoreMedium> medium_;
    std::filesystem::path lockTarget_;
    bool loaded_ = false;
    bool cleaned_ = false;
    StoreValues values_;
    // Values changed here whose write failed: they go out with the next one.
    std::map<std::string, std::optional<std::string>> unwritten_;
    Stamp stamp_;
    std::string problem_;
};

} // namespace mornelle
