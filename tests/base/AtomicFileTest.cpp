#include "base/AtomicFile.h"
#include "support/TestFolder.h"

#include <cstdlib>
#include <sys/stat.h>
#include <gtest/gtest.h>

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
