// The per-user store's cache: read once, changed under the lock with what
// other writers wrote kept, never reading or writing what is not a store.
#include "base/StoreCache.h"
#include "base/RunningMarks.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mornelle::testing {
namespace {

// "name=value" lines.
class LineMedium : public StoreMedium {
public:
    explicit LineMedium(std::filesystem::path file) : file_(std::move(file)) {}
    std::filesystem::path File() const override { return file_; }
    std::optional<StoreValues> Read(std::string&) override
    {
        ++reads;
        std::ifstream in(file_);
        StoreValues values;
        std::string line;
        while (std::getline(in, line))
            if (const auto eq = line.find('='); eq != std::string::npos)
                values[line.substr(0, eq)] = line.substr(eq + 1);
        return values;
    }
    bool Write(const StoreValues& values, const StoreValues&) override
    {
        ++writes;
        if (failWrites) return false;
        std::string text;
        for (const auto& [name, value] : values) text += name + "=" + value + "\n";
        return WriteLines(file_, text);
    }
    static bool WriteLines(const std::filesystem::path& file, const std::string& text)
    {
        const auto temporary = file.string() + ".new";
        std::ofstream(temporary) << text;
        return std::rename(temporary.c_str(), file.c_str()) == 0;
    }
    // Counted, with whether another copy could have taken the store's lock
    // at that moment.
    void RemoveLeftovers() override
    {
        ++cleanings;
        const int fd = ::open(file_.parent_path().c_str(), O_RDONLY | O_CLOEXEC);
        lockFreeWhileCleaning = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (fd >= 0) ::close(fd);
    }
    int reads = 0, writes = 0, cleanings = 0;
    bool failWrites = false, lockFreeWhileCleaning = true;

private:
    std::filesystem::path file_;
};

class StoreCacheTest : public ::testing::Test {
protected:
    ~StoreCacheTest() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    StoreCache MakeCache()
    {
        auto owned = std::make_unique<LineMedium>(file);
        medium = owned.get();
        return StoreCache(std::move(owned), folder);
    }
    std::filesystem::path folder = FreshTestFolder();
    std::filesystem::path file = folder / "store";
    LineMedium* medium = nullptr;
};

TEST_F(StoreCacheTest, ReadOnceAndAgainOnlyWhenAnotherWriterChangedTheFile)
{
    LineMedium::WriteLines(file, "Windows=52\nLastName=Anne\n");
    StoreCache cache = MakeCache();
    EXPECT_EQ(cache.Read("Windows"), "52");
    EXPECT_EQ(cache.Read("LastName"), "Anne");
    EXPECT_EQ(cache.Read("Missing"), std::nullopt);
    EXPECT_EQ(medium->reads, 1);

    // Unchanged values: nothing is written.
    EXPECT_TRUE(cache.Update([](StoreValues& v) { v["Windows"] = "52"; }));
    EXPECT_EQ(medium->writes, 0);

    // Another copy counted a game meanwhile: the change is made on its
    // values, not on the ones read before.
    LineMedium::WriteLines(file, "Windows=62\nLastName=Anne\n");
    EXPECT_TRUE(cache.Update([](StoreValues& v) {
        v["Windows"] = std::to_string(std::stoi(v["Windows"]) + 10);
        v.erase("LastName");
    }));
    EXPECT_EQ(medium->reads, 2);
    EXPECT_EQ(cache.Read("Windows"), "72");
    StoreCache again = MakeCache();
    EXPECT_EQ(again.Values(), (StoreValues{{"Windows", "72"}}));
    // Its own write is not read back.
    EXPECT_TRUE(again.Update([](StoreValues& v) { v["A"] = "1"; }));
    EXPECT_TRUE(again.Update([](StoreValues& v) { v["B"] = "2"; }));
    EXPECT_EQ(medium->reads, 1);
}

// What killed writes left is removed once per copy, under the lock every
// writer of the file holds, so no write of another copy is under way.
TEST_F(StoreCacheTest, LeftoversAreRemovedOnceUnderTheLock)
{
    StoreCache cache = MakeCache();
    EXPECT_EQ(cache.Read("Windows"), std::nullopt);
    EXPECT_EQ(medium->cleanings, 0); // a read takes no lock
    EXPECT_TRUE(cache.Update([](StoreValues& v) { v["A"] = "1"; }));
    EXPECT_TRUE(cache.Update([](StoreValues& v) { v["B"] = "2"; }));
    EXPECT_EQ(medium->cleanings, 1);
    EXPECT_FALSE(medium->lockFreeWhileCleaning);
}

TEST_F(StoreCacheTest, AFailedWriteKeepsItsValuesForTheNextOne)
{
    LineMedium::WriteLines(file, "Kept=1\n");
    StoreCache cache = MakeCache();
    medium->failWrites = true;
    EXPECT_FALSE(cache.Update([](StoreValues& v) { v["StatsPlayed"] = "5"; }));
    EXPECT_EQ(cache.Read("StatsPlayed"), "5");
    // Another writer changes the file; the next write carries both.
    LineMedium::WriteLines(file, "Kept=1\nOther=2\n");
    medium->failWrites = false;
    EXPECT_TRUE(cache.Update([](StoreValues& v) { v["LastName"] = "Bo"; }));
    EXPECT_EQ(MakeCache().Values(),
              (StoreValues{{"Kept", "1"}, {"LastName", "Bo"}, {"Other", "2"}, {"StatsPlayed", "5"}}));
}

TEST_F(StoreCacheTest, WhatIsNotAStoreIsNeitherReadNorWritten)
{
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"a pipe", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"a folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }},
        {"a file over the limit",
         [](const std::filesystem::path& f) {
             std::ofstream(f) << "Windows=52\n" << std::string(StoreSizeLimit, 'x') << "\n";
         }},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(file);
        c.make(file);
        const auto before = std::filesystem::status(file).type();
        const auto size = std::filesystem::is_regular_file(file) ? std::filesystem::file_size(file) : 0;
        StoreCache cache = MakeCache();
        EXPECT_FALSE(cache.Problem().empty()) << c.what;
        EXPECT_EQ(cache.Read("Windows"), std::nullopt) << c.what;
        EXPECT_FALSE(cache.Update([](StoreValues& v) { v["Windows"] = "3"; })) << c.what;
        // Kept in memory, never written over the file.
        EXPECT_EQ(cache.Read("Windows"), "3") << c.what;
        EXPECT_EQ(medium->reads + medium->writes, 0) << c.what;
        EXPECT_EQ(std::filesystem::status(file).type(), before) << c.what;
        if (size) {
            EXPECT_EQ(std::filesystem::file_size(file), size) << c.what;
        }
    }
}

TEST_F(StoreCacheTest, AMarkIsHeldUntilItsProcessEnds)
{
    RunningMarks marks(folder / "running");
    EXPECT_TRUE(marks.Hold("abc123"));
    EXPECT_TRUE(marks.Held("abc123"));
    EXPECT_FALSE(marks.Held("other"));
    // Names from an edited store never leave the folder.
    EXPECT_FALSE(marks.Hold("../escape"));
    EXPECT_FALSE(marks.Held("../running/abc123"));

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        RunningMarks own(folder / "running");
        const char ok = own.Hold("child1") ? '1' : '0';
        (void)!::write(ready[1], &ok, 1);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');
    RunningMarks other(folder / "running");
    EXPECT_TRUE(other.Held("child1"));
    EXPECT_TRUE(other.Held("abc123")); // this process holds it through another object
    other.Forget("child1");            // held: left alone
    EXPECT_TRUE(std::filesystem::exists(folder / "running" / "child1.running"));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_FALSE(other.Held("child1"));
    // A start sweeps the marks of copies that are gone, and only those.
    other.ForgetUnheld();
    EXPECT_FALSE(std::filesystem::exists(folder / "running" / "child1.running"));
    EXPECT_TRUE(std::filesystem::exists(folder / "running" / "abc123.running"));
    marks.Forget("abc123");
    EXPECT_FALSE(marks.Held("abc123"));
    ::close(ready[0]);
    ::close(ready[1]);
}

} // namespace
} // namespace mornelle::testing
