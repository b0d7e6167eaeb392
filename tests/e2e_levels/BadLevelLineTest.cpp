// The real game binary started on a level set whose first line is a board no
// screen can show: the game skips it with one line naming the file, the line
// and the rule, and plays the next level, instead of building a board of
// twelve billion cells.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::string kGame = std::string(PAWTROVE_BINARY_DIR) + "/game/pawtrove";
const std::string kAssets = std::string(PAWTROVE_SOURCE_DIR) + "/assets";

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class BadLevelLine : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/pawtrove-e2e-levels-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        // The shipped assets, but for our own Data/GameLevels_1.txt.
        fs::create_directories(dir_ + "/assets/Data");
        for (const auto& entry : fs::directory_iterator(kAssets))
            if (entry.path().filename() != "Data")
                fs::create_symlink(entry.path(), dir_ + "/assets/" + entry.path().filename().string());
        for (const auto& entry : fs::directory_iterator(kAssets + "/Data"))
            if (entry.path().filename() != "GameLevels_1.txt")
                fs::create_symlink(entry.path(), dir_ + "/assets/Data/" + entry.path().filename().string());
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string dir_;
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
    const json next = json::parse(lines[0]);
    std::ofstream(dir_ + "/assets/Data/GameLevels_1.txt", std::ios::binary)
        << huge.dump() << "\n"
        << Slurp(kAssets + "/Data/GameLevels_1.txt");

    const std::string cmd = kGame + " --headless --data-dir '" + dir_ + "/data' --assets '" + dir_ +
                            "/assets' --seconds 8 --seed 1 --dump-ui '" + dir_ + "/dump.json' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string output;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) output.append(buf, n);
    const int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

    const std::string skipped =
        "Data/GameLevels_1: line 1: larger side between 6 and 15: board is 2000000000 x " +
        std::to_string(next["Height"].get<int>()) + " (level skipped)";
    EXPECT_NE(output.find(skipped), std::string::npos) << output;
    EXPECT_NE(Slurp(dir_ + "/data/pawtrove.log").find(skipped), std::string::npos);
    // Level 1 is the shipped level 1, now on line 2.
    const json dump = json::parse(Slurp(dir_ + "/dump.json"));
    EXPECT_EQ(dump["board"]["width"], next["Width"]);
    EXPECT_EQ(dump["board"]["height"], next["Height"]);
    EXPECT_EQ(dump["ui_stack"].front(), "UIPlay");
}

}  // namespace
