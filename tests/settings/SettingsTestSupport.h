// A fresh, empty folder per test, under the build tree's scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace mornelle::testing {

// Must be called from inside a running test, whose suite and name, with the process id, name the
// folder.
inline std::filesystem::path FreshFolder()
{
    const char* root = std::getenv("MORNELLE_TEST_TMP");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder =
        std::filesystem::path(root ? root : std::filesystem::temp_directory_path().string()) / "settings" /
        (std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(::getpid()));
    // Removed first, so the folder starts empty even when a test ran under the same process id
    // before.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace mornelle::testing
