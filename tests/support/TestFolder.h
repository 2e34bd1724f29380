// A fresh, empty folder for the running test, under the build tree's
// scratch folder (MORNELLE_TEST_TMP) or else the system's temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace mornelle::testing {

// Every call gives a folder of its own, named after the test, the process
// and a count: tests run in parallel processes, a test may need several
// folders, and a folder left by an earlier run is emptied first.
inline std::filesystem::path FreshTestFolder()
{
    static std::atomic<int> count{0};
    const char* base = std::getenv("MORNELLE_TEST_TMP");
    const std::filesystem::path root =
        base != nullptr && *base != '\0' ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "outside-a-test";
    std::replace(name.begin(), name.end(), '/', '_'); // parameterized tests are named Suite/Test/N
    const std::filesystem::path folder =
        root / (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace mornelle::testing
