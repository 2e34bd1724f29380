#include "base/AtomicFile.h"
#include "support/TestFolder.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace mornelle;
namespace fs = std::filesystem;

using mornelle::testing::FreshTestFolder;

TEST(AtomicFile, ReplacesWholeAndLeavesNoTemporaryBehind)
{
    const fs::path dir = FreshTestFolder();
    const fs::path file = dir / "f.bin";
    ASSERT_TRUE(WriteFileWhole(file, "old"));
    ASSERT_TRUE(WriteFileWhole(file, std::string("new\0bytes", 9)));
    EXPECT_EQ(ReadFileWhole(file), std::string("new\0bytes", 9));
    int entries = 0;
    for (auto& e : fs::directory_iterator(dir)) entries += e.exists() ? 1 : 0;
    EXPECT_EQ(entries, 1);
}

TEST(AtomicFile, FailureKeepsTheOldFileAndSaysWhy)
{
    const fs::path dir = FreshTestFolder();
    // A folder where the file should be: the rename over it must fail.
    fs::create_directories(dir / "taken" / "inner");
    std::string error;
    EXPECT_FALSE(WriteFileWhole(dir / "taken", "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(dir / "taken" / "inner"));
    // A folder that does not exist.
    EXPECT_FALSE(WriteFileWhole(dir / "missing" / "f", "x", &error));
    EXPECT_FALSE(FolderIsWritable(dir / "missing"));
    EXPECT_TRUE(FolderIsWritable(dir));
}

TEST(AtomicFile, ReadRefusesMissingOversizedAndNonRegularFiles)
{
    const fs::path dir = FreshTestFolder();
    EXPECT_FALSE(ReadFileWhole(dir / "none").has_value());
    // A pipe with no writer would block a plain read forever.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    EXPECT_FALSE(ReadFileWhole(dir / "pipe").has_value());
    EXPECT_FALSE(ReadFileWhole("/dev/zero").has_value());
    EXPECT_FALSE(ReadFileWhole(dir).has_value());
    ASSERT_TRUE(WriteFileWhole(dir / "big", std::string(100, 'x')));
    EXPECT_FALSE(ReadFileWhole(dir / "big", 99).has_value());
    EXPECT_EQ(ReadFileWhole(dir / "big", 100)->size(), 100u);
}

namespace {
std::vector<std::string> Entries(const fs::path& dir)
{
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `body` in a child process (so limits and signal settings stay out
// of the test program) and returns its wait status.
template <typename Body>
int InChild(Body body)
{
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}
} // namespace

TEST(AtomicFile, RewriteKeepsTheModeOfTheFile)
{
    const fs::path dir = FreshTestFolder();
    for (const mode_t mode : {0600, 0640, 0444, 0755}) {
        SCOPED_TRACE(mode);
        const fs::path file = dir / ("f" + std::to_string(mode));
        ASSERT_TRUE(WriteFileWhole(file, "old"));
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        ASSERT_TRUE(WriteFileWhole(file, "new"));
        struct stat info = {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode);
        EXPECT_EQ(ReadFileWhole(file), "new");
    }
}

TEST(AtomicFile, WritesThroughSymbolicLinksToTheirTarget)
{
    const fs::path dir = FreshTestFolder();
    fs::create_directories(dir / "real");
    ASSERT_TRUE(WriteFileWhole(dir / "real" / "data", "old"));
    fs::create_symlink("real/data", dir / "link");   // relative
    fs::create_symlink(dir / "link", dir / "chain"); // absolute, to a link
    fs::create_symlink("real/later", dir / "dangling");
    const struct {
        const char* through;
        const char* target;
    } cases[] = {{"link", "real/data"}, {"chain", "real/data"}, {"dangling", "real/later"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.through);
        ASSERT_TRUE(WriteFileWhole(dir / c.through, c.through));
        EXPECT_TRUE(fs::is_symlink(dir / c.through));
        EXPECT_EQ(ReadFileWhole(dir / c.target), c.through);
    }
    EXPECT_EQ(Entries(dir / "real"), (std::vector<std::string>{"data", "later"}));
}

// A file-size limit stops the write halfway: by default the signal kills
// the writer there, which must leave no temporary file; ignored, the write
// fails and says so. Either way the old file is whole.
TEST(AtomicFile, WriteStoppedByAFileSizeLimitLeavesTheOldFileAndNothingElse)
{
    const struct {
        bool ignoreSignal;
        bool killed;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ignoreSignal);
        const fs::path dir = FreshTestFolder();
        const fs::path file = dir / "Scores.DAT";
        ASSERT_TRUE(WriteFileWhole(file, "old"));
        const int status = InChild([&] {
            std::signal(SIGXFSZ, SIG_DFL);
            if (c.ignoreSignal) IgnoreFileSizeSignal();
            const rlimit limit{4096, 4096};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
            std::string error;
            const bool written = WriteFileWhole(file, std::string(1 << 20, 'x'), &error);
            return written ? 0 : error.empty() ? 2 : 1;
        });
        if (c.killed) {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 1); // failed, with a reason
        }
        EXPECT_EQ(ReadFileWhole(file), "old");
        EXPECT_EQ(Entries(dir), std::vector<std::string>{"Scores.DAT"});
    }
}

TEST(AtomicFile, LeftoverTemporariesOfAFileAreRemovedAndNothingElse)
{
    const fs::path dir = FreshTestFolder();
    for (const char* name : {"Scores.DAT", "Scores.DAT.tmp123", "Scores.DAT.tmp9", "Scores.DAT.tmp",
                             "Scores.DAT.tmp12x", "Scores.DAT.tmp5.bak", "Mornelle.ini.tmp44", "Scores.DAT.lock"})
        ASSERT_TRUE(WriteFileWhole(dir / name, "x"));
    fs::create_directories(dir / "Scores.DAT.tmp77");
    EXPECT_EQ(RemoveLeftoverTemporaries(dir / "Scores.DAT"), 2);
    EXPECT_EQ(Entries(dir),
              (std::vector<std::string>{"Mornelle.ini.tmp44", "Scores.DAT", "Scores.DAT.lock", "Scores.DAT.tmp",
                                        "Scores.DAT.tmp12x", "Scores.DAT.tmp5.bak", "Scores.DAT.tmp77"}));
}

// A temporary that another copy is writing holds its writer's lock: it stays,
// and goes once its writer is gone.
TEST(AtomicFile, ATemporaryItsWriterStillHoldsIsLeftAlone)
{
    const fs::path dir = FreshTestFolder();
    ASSERT_TRUE(WriteFileWhole(dir / "store.txt.tmp5", "being written"));
    const int writer = ::open((dir / "store.txt.tmp5").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);
    EXPECT_EQ(RemoveLeftoverTemporaries(dir / "store.txt"), 0);
    EXPECT_TRUE(fs::exists(dir / "store.txt.tmp5"));
    ::close(writer); // the writer dies
    EXPECT_EQ(RemoveLeftoverTemporaries(dir / "store.txt"), 1);
    EXPECT_FALSE(fs::exists(dir / "store.txt.tmp5"));
}

// The probe of a folder leaves nothing, and takes away what a probe killed
// halfway left.
TEST(AtomicFile, TheWritabilityProbeLeavesNothing)
{
    const fs::path dir = FreshTestFolder();
    ASSERT_TRUE(WriteFileWhole(dir / "f", ""));
    ASSERT_TRUE(WriteFileWhole(dir / ".mornelle-probe.tmp123", ""));
    EXPECT_TRUE(FolderIsWritable(dir));
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"f"});
}

TEST(AtomicFile, ReadFileStartReadsABoundedBeginning)
{
    const fs::path dir = FreshTestFolder();
    ASSERT_TRUE(WriteFileWhole(dir / "f", "0123456789"));
    EXPECT_EQ(ReadFileStart(dir / "f", 4), "0123");
    EXPECT_EQ(ReadFileStart(dir / "f", 100), "0123456789");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    EXPECT_FALSE(ReadFileStart(dir / "pipe", 4).has_value());
    EXPECT_FALSE(ReadFileStart(dir / "none", 4).has_value());
}

TEST(AtomicFile, FileLockExcludesOtherProcessesUntilReleased)
{
    const fs::path dir = FreshTestFolder();
    const auto otherCanLock = [&] {
        const int status = InChild([&] {
            const int fd = ::open(dir.c_str(), O_RDONLY);
            return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1;
        });
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    {
        FileLock lock(dir);
        ASSERT_TRUE(lock.Held());
        EXPECT_FALSE(otherCanLock());
    }
    EXPECT_TRUE(otherCanLock());
    EXPECT_FALSE(FileLock(dir / "missing").Held());
    EXPECT_EQ(Entries(dir), std::vector<std::string>{}) << "nothing is left in the folder";
}
