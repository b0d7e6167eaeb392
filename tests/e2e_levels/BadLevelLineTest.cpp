// The real game binary started on a level set whose first line is a board no
// screen can show: the game skips it with one line naming the file, the line
// and the rule, and plays the next level, instead of building a board of
// twelve billion cells.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/GameProcess.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/UiDump.h"

namespace fs = std::filesystem;
using nlohmann::json;
using pawtrove::test::dump::Slurp;

namespace {

const std::string& kAssets = pawtrove::test::kGameAssets;

class BadLevelLine : public pawtrove::test::GameRunTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameRunTest::SetUp());
        // The shipped assets, but for our own Data/GameLevels_1.txt.
        fs::create_directories(dir + "/assets/Data");
        for (const auto& entry : fs::directory_iterator(kAssets))
            if (entry.path().filename() != "Data")
                fs::create_symlink(entry.path(), dir + "/assets/" + entry.path().filename().string());
        for (const auto& entry : fs::directory_iterator(kAssets + "/Data"))
            if (entry.path().filename() != "GameLevels_1.txt")
                fs::create_symlink(entry.path(), dir + "/assets/Data/" + entry.path().filename().string());
    }
};

TEST_F(BadLevelLine, AHugeBoardIsSkippedAndTheNextLevelPlays) {
    std::vector<std::string> lines;
    {
        std::istringstream in(Slurp(kAssets + "/Data/GameLevels_1.txt"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    ASSERT_GT(lines.size(), 31u);
    json huge = json::parse(lines[0]);
    huge["Width"] = 2000000000;
    const GameLevel::Level next = pawtrove::test::ShippedLevel(1);
    std::ofstream(dir + "/assets/Data/GameLevels_1.txt", std::ios::binary)
        << huge.dump() << "\n"
        << Slurp(kAssets + "/Data/GameLevels_1.txt");

    const pawtrove::test::ProcessRun run =
        pawtrove::test::RunGame({"--headless", "--data-dir", dir + "/data", "--assets", dir + "/assets",
                                 "--seconds", "8", "--seed", "1", "--dump-ui", dir + "/dump.json"});
    const std::string& output = run.output;
    ASSERT_EQ(run.status, 0) << output;

    const std::string skipped =
        "Data/GameLevels_1: line 1: larger side between 6 and 15: board is 2000000000 x " +
        std::to_string(next.Height) + " (level skipped)";
    EXPECT_NE(output.find(skipped), std::string::npos) << output;
    EXPECT_NE(Slurp(dir + "/data/pawtrove.log").find(skipped), std::string::npos);
    // Level 1 is the shipped level 1, now on line 2.
    const json dump = json::parse(Slurp(dir + "/dump.json"));
    EXPECT_EQ(dump["board"]["width"], next.Width);
    EXPECT_EQ(dump["board"]["height"], next.Height);
    EXPECT_EQ(dump["ui_stack"].front(), "UIPlay");
}

}  // namespace
