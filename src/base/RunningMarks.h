// Marks that tell which copies of the game are running: a file per mark in
// one folder, locked (flock) by the copy that holds it for as long as it
// runs. The system lets go of the lock when the process ends, however it
// ends, so a mark no one holds belongs to a copy that is gone.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace mornelle {

// A mark's name comes from the store, which anybody may edit: only plain
// names (letters and digits, at most 64) are used as file names, so no name
// can reach outside the folder.
bool PlainName(std::string_view id);

class RunningMarks {
public:
    explicit RunningMarks(std::filesystem::path folder);
    ~RunningMarks();
    RunningMarks(const RunningMarks&) = delete;
    RunningMarks& operator=(const RunningMarks&) = delete;

    // False when the mark could not be made (a folder that cannot be
    // written): other copies then take this copy for gone.
    bool Hold(const std::string& id);
    // Held by a running process, this one included.
    bool Held(const std::string& id) const;
    // Removes the mark's file; drops it first when this copy holds it.
    void Forget(const std::string& id);
    // Removes the files of every mark nobody holds: copies that are gone.
    void ForgetUnheld();
    // A few bytes kept in the file of a mark this copy holds, written in
    // place (no new file, no sync): cheap enough for every move, and left
    // to be read when the copy is gone, however it ended.
    bool Note(const std::string& id, const std::string& text);
    // What the mark's file holds; nullopt when there is none or it is not
    // a small regular file.
    std::optional<std::string> NoteOf(const std::string& id) const;

private:
    std::filesystem::path PathOf(const std::string& id) const;
    std::filesystem::path folder_;
    std::map<std::string, int> held_;
};

} // namespace mornelle
