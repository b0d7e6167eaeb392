#pragma once
// A folder of a test's own under /tmp, for the files it writes and the data
// folder of the runs it starts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Globals.h"
#include "engine/core/Log.h"

namespace pawtrove::test {

// A fresh folder named `name-XXXXXX`; "" when none could be made.
inline std::string MakeTempDir(const std::string& name) {
    std::string pattern = "/tmp/" + name + "-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : "";
}

// A folder for the running test: named after its suite ("Models/KeyTouchTest"
// as Models-KeyTouchTest).
inline std::string MakeTestTempDir() {
    std::string suite = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
    for (char& c : suite)
        if (c == '/') c = '-';
    return MakeTempDir("pawtrove-" + suite);
}

// Removes the folder and everything in it; nothing for "".
inline void RemoveTempDir(const std::string& dir) {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
}

// A test that writes its files (assets, a data folder) below a folder of its
// own, `root_`, with the engine log kept off the output: such tests provoke
// log lines on purpose and read them back. It starts and ends with the
// process state reset (Globals::ResetAll), so a fixture sets up only what
// differs from a fresh process, after FolderTest::SetUp. A fixture's SetUp begins with
// ASSERT_NO_FATAL_FAILURE(FolderTest::SetUp()) and its TearDown ends with
// FolderTest::TearDown().
class FolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Globals::ResetAll();
        root_ = MakeTestTempDir();
        ASSERT_FALSE(root_.empty());
    }
    void TearDown() override {
        engine::Globals::ResetAll();
        RemoveTempDir(root_);
        engine::Log::SetEcho(true);
    }

    std::string root_;
};

}  // namespace pawtrove::test
