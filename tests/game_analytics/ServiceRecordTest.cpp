/*
 * Checks where a service record ends up by writing one call without a data folder and one with it,
 * from a temporary working folder that must stay empty throughout. The call made without a folder
 * is dropped, not kept for later.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Globals.h"
#include "engine/core/Paths.h"
#include "services/ServiceLog.h"

namespace pawtrove::test {
namespace {

namespace fs = std::filesystem;

// A stand-in's record goes to the data folder the program chose, and
// nowhere at all when it chose none: not into whatever folder it runs from.
TEST(ServiceRecord, GoesToTheChosenDataFolderAndNowhereWithoutOne) {
    // A data folder left set by an earlier test would make the first write succeed somewhere else.
    engine::Globals::ResetAll();
    std::string pattern = "/tmp/pawtrove-record-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path top = pattern;
    fs::create_directories(top / "cwd");
    fs::create_directories(top / "data");
    const fs::path before = fs::current_path();
    fs::current_path(top / "cwd");

    services::ServiceLog::Write("ads.jsonl", "ad_mediation", "CreateBanner", "BANNER");
    EXPECT_TRUE(fs::is_empty(top / "cwd")) << "a record was written into the working folder";

    engine::Paths::SetDataDir((top / "data").string());
    services::ServiceLog::Write("ads.jsonl", "ad_mediation", "ShowBanner", "BANNER");
    std::ifstream in(top / "data" / "ads.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(nlohmann::json::parse(line)["call"], "ShowBanner");
    EXPECT_FALSE(std::getline(in, line)) << "only the call made with a data folder is recorded";
    EXPECT_TRUE(fs::is_empty(top / "cwd"));

    // The process leaves the temporary folder before it is deleted, so later tests still have a
    // valid working folder.
    fs::current_path(before);
    engine::Globals::ResetAll();
    fs::remove_all(top);
}

}  // namespace
}  // namespace pawtrove::test
