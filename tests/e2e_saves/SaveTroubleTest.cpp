// Saved progress when the disk refuses writes and when the save holds values
// no run of the game could have written, through the real game binary: a
// level is won by taps, and the dumps, the log and the store's file after the
// run tell what the player was shown and what was kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/storage/PrefsStore.h"
#include "game/puzzle/rules/Level.h"
#include "tests/support/GameProcess.h"
#include "tests/support/SavedPrefs.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/UiDump.h"
#include "tools/levels/LevelSolver.h"

namespace fs = std::filesystem;
using nlohmann::json;
using pawtrove::test::dump::OnStack;
using pawtrove::test::dump::TextByName;

namespace {

// Level 1 of the shipped set and the cell to tap for its best claim.
struct LevelOne {
    GameLevel::Level level;
    pawtrove::SolveReport best;
    GameLevel::CellPos tap{};
};
LevelOne SolveLevelOne() {
    LevelOne one;
    one.level = pawtrove::test::ShippedLevel(1);
    one.best = pawtrove::LevelSolver::Solve(one.level);
    for (const auto& g : one.level.LevelGroups)
        if (!one.best.bestLine.empty() && g.GroupId == one.best.bestLine[0]) one.tap = g.Groups.front();
    return one;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class SaveTrouble : public pawtrove::test::GameRunTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameRunTest::SetUp());
        fs::create_directories(dir + "/data");
    }

    std::string Store() const { return dir + "/data/prefs.sqlite"; }
    void Seed(const std::map<std::string, int>& prefs) { pawtrove::test::SeedPrefs(Store(), prefs); }
    // What the file holds after the run, read as the next launch would.
    std::map<std::string, int> Saved(std::initializer_list<const char*> keys) {
        engine::PrefsStore store;
        std::map<std::string, int> out;
        if (!store.Open(Store())) return out;
        for (const char* k : keys)
            if (store.HasKey(k)) out[k] = store.GetInt(k);
        return out;
    }
    // Runs the game; the output is its log (stderr) too.
    std::string Play(const std::string& script, double seconds) {
        std::ofstream(dir + "/script.txt") << script;
        const pawtrove::test::ProcessRun run = pawtrove::test::RunGame(
            {"--headless", "--data-dir", dir + "/data", "--assets", pawtrove::test::kGameAssets, "--seed",
             "1", "--clock", "2026-12-23T10:00:00", "--seconds", std::to_string(seconds), "--script",
             dir + "/script.txt"});
        status = run.status;
        return run.output;
    }
    std::string DumpAt(double t) const {
        return std::to_string(t) + " dump " + dir + "/dump-" + std::to_string(int(t * 10)) + ".json\n";
    }
    json Dump(double t) const {
        return pawtrove::test::dump::Read(dir + "/dump-" + std::to_string(int(t * 10)) + ".json");
    }
    static std::string TapCell(double t, GameLevel::CellPos c) {
        return std::to_string(t) + " tap-cell " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n";
    }

    int status = -1;
};

// The disk fills just before the level is won: the win still counts in play
// (next level, totals, the paid "+35"), the player is told once and why, and
// everything is on disk once space is back, with one log line each way.
TEST_F(SaveTrouble, WinOnAFullDiskCountsTellsThePlayerOnceAndIsSavedWhenSpaceIsBack) {
    const LevelOne one = SolveLevelOne();
    ASSERT_EQ(one.best.bestLine.size(), 1u);
    Seed({{"PlayerCoin", 10}});
    const std::string output =
        Play("5.8 disk full\n" + TapCell(6, one.tap) + DumpAt(16) + "16.2 tap OkBtn\n" + DumpAt(17.8) +
                 "18 disk free\n" + "18.5 tap GiveUp\n" + DumpAt(24),
             25);
    ASSERT_EQ(status, 0) << output;

    const json won = Dump(16);
    EXPECT_TRUE(OnStack(won, "UICompleted")) << won["ui_stack"];
    EXPECT_EQ(won["ui_stack"][0], "UISaveFailed") << "the notice covers the result";
    EXPECT_EQ(TextByName(won["screens"]["UISaveFailed"], "Reason"), "The device's storage is full.");
    EXPECT_EQ(TextByName(won["screens"]["UICompleted"], "NorCoinText"), "+35");
    EXPECT_EQ(won["prefs"]["PlayerCoin"], 45);
    EXPECT_EQ(won["prefs"]["CurrentLevel"], 2);
    EXPECT_EQ(won["prefs"]["PlayerTotalGetedBlocks"], one.best.bestCells);

    const json closed = Dump(17.8);
    EXPECT_FALSE(OnStack(closed, "UISaveFailed")) << "closed, and not back while the disk is still full";

    const json next = Dump(24);
    EXPECT_EQ(TextByName(next["screens"]["UIPlay"], "LevelText"), "Level 2");
    EXPECT_FALSE(OnStack(next, "UISaveFailed"));

    EXPECT_EQ(Count(output, "prefs: could not"), 1) << output;
    EXPECT_EQ(Count(output, "the disk is full"), 1) << output;
    EXPECT_EQ(Count(output, "works again"), 1) << output;
    EXPECT_EQ(Count(output, "UISaveFailed"), 0) << "no framework complaint about the notice:\n" << output;

    const auto saved =
        Saved({"PlayerCoin", "CurrentLevel", "PlayerTotalGetedBlocks", "PlayerTotalGetedBlocksInWeek"});
    EXPECT_EQ(saved, (std::map<std::string, int>{{"CurrentLevel", 2},
                                                 {"PlayerCoin", 45},
                                                 {"PlayerTotalGetedBlocks", one.best.bestCells},
                                                 {"PlayerTotalGetedBlocksInWeek", one.best.bestCells}}));
}

// A save that says 2147483647 coins and level -5: the game shows level 1,
// pays the win's reward without wrapping round, and names each repair once.
TEST_F(SaveTrouble, OutOfRangeSavedValuesAreRepairedAndTheRewardSaturates) {
    const LevelOne one = SolveLevelOne();
    Seed({{"PlayerCoin", 2147483647}, {"CurrentLevel", -5}, {"GoldKeyCount", -2}});
    const std::string output = Play(DumpAt(5.7) + TapCell(6, one.tap) + DumpAt(16), 17);
    ASSERT_EQ(status, 0) << output;

    const json start = Dump(5.7);
    EXPECT_EQ(TextByName(start["screens"]["UIPlay"], "LevelText"), "Level 1");
    const json won = Dump(16);
    EXPECT_TRUE(OnStack(won, "UICompleted")) << won["ui_stack"];
    EXPECT_EQ(won["prefs"]["PlayerCoin"], 999999999);
    EXPECT_EQ(won["prefs"]["CurrentLevel"], 2);
    EXPECT_EQ(won["prefs"]["GoldKeyCount"], 0);
    EXPECT_EQ(TextByName(won["screens"]["UICompleted"], "GameCoinText"), "999999999");

    EXPECT_EQ(Count(output, "saved PlayerCoin was 2147483647, outside 0..999999999; using 999999999"), 1)
        << output;
    EXPECT_EQ(Count(output, "saved CurrentLevel was -5, outside 1..999999999; using 1"), 1) << output;
    EXPECT_EQ(Count(output, "saved GoldKeyCount was -2, outside 0..3; using 0"), 1) << output;
    EXPECT_EQ(Saved({"PlayerCoin"}).at("PlayerCoin"), 999999999);
}

}  // namespace
