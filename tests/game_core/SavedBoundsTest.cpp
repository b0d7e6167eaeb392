// Saved counts that no run of the game could have written (a damaged or
// edited save) are repaired when read, once, with a line naming the key, the
// stored value and the value used; changes to coins, levels and totals
// saturate at their bounds instead of wrapping round.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/PlayerPrefsManager.h"

namespace pawtrove {
namespace {

using P = PlayerPrefsManager;

// Echo is a process-wide setting, so TearDown turns it back on for the tests that follow.
class SavedBounds : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Globals::ResetAll();  // preferences in memory only
    }
    void TearDown() override {
        engine::Globals::ResetAll();
        engine::Log::SetEcho(true);
    }
};

TEST_F(SavedBounds, OutOfRangeValuesAreRepairedOnceWithALineNamingThem) {
    // `used` is checked twice: as the value the getter returns and as the value left in the store.
    struct Case {
        const char* key;
        int stored;
        std::function<int()> read;
        int used;
    };
    // An out-of-range value moves to the nearer bound: 7 gold keys become 3 and -2 become 0. The
    // lower bound of CurrentLevel is 1, so a stored 0 is repaired too.
    const Case cases[] = {
        {"PlayerCoin", INT_MAX, P::PlayerCoin, P::kMaxCoins},
        {"PlayerCoin", -50, P::PlayerCoin, 0},
        {"CurrentLevel", -5, P::CurrentLevel, 1},
        {"CurrentLevel", 0, P::CurrentLevel, 1},
        {"CurrentLevel", INT_MAX, P::CurrentLevel, P::kMaxLevel},
        {"PlayerMaxEnterLevel", -1, P::PlayerMaxEnterLevel, 0},
        {"GoldKeyGetedMaxLevel", INT_MIN, P::GoldKeyGetedMaxLevel, 0},
        {"GoldKeyCount", 7, P::GoldKeyCount, 3},
        {"GoldKeyCount", -2, P::GoldKeyCount, 0},
        {"VideoForCoinChance", 99, P::VideoForCoinChance, 5},
        {"Event_PlayerFinishedTimes", INT_MAX, P::PlayerFinishedTimes, P::kMaxCount},
        {"PlayerTotalGetedBlocks", -1, P::PlayerTotalGetedBlocks, 0},
        {"PlayerTotalGetedBlocksInWeek", INT_MAX, P::PlayerTotalGetedBlocksInWeek, P::kMaxCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        // Written straight to the store, because the manager's own setters clamp and would never
        // let such a value in.
        engine::PlayerPrefs::SetInt(c.key, c.stored);
        // A fresh capture for each row, so the line count below covers only this row's two reads.
        engine::LogCapture log;
        EXPECT_EQ(c.read(), c.used);
        // The second read meets the repaired value and must log nothing, which the count of one
        // line confirms.
        EXPECT_EQ(c.read(), c.used);
        // ASSERT rather than EXPECT, since the next statement indexes the first line.
        ASSERT_EQ(log.Lines().size(), 1u) << "one line per repaired value";
        const std::string& line = log.Lines()[0];
        // For GoldKeyCount stored as 7, the line must contain "GoldKeyCount", "7" and "using 3".
        for (const std::string& part :
             {std::string(c.key), std::to_string(c.stored), "using " + std::to_string(c.used)})
            EXPECT_NE(line.find(part), std::string::npos) << line;
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key), c.used) << "the repair is stored";
    }
}

TEST_F(SavedBounds, InRangeValuesAndDefaultsAreReadAsTheyAre) {
    engine::LogCapture log;
    // Nothing is stored yet, so these reads return the defaults, which must not count as repairs.
    EXPECT_EQ(P::CurrentLevel(), 1);
    EXPECT_EQ(P::VideoForCoinChance(), 5);
    // The upper bounds themselves are legal values: kMaxCoins and 3 keys must come back unchanged.
    engine::PlayerPrefs::SetInt("PlayerCoin", P::kMaxCoins);
    engine::PlayerPrefs::SetInt("GoldKeyCount", 3);
    engine::PlayerPrefs::SetInt("CurrentLevel", 123456);
    EXPECT_EQ(P::PlayerCoin(), P::kMaxCoins);
    EXPECT_EQ(P::GoldKeyCount(), 3);
    EXPECT_EQ(P::CurrentLevel(), 123456);
    // The streamed message is evaluated only on failure, when a first line exists.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
}

TEST_F(SavedBounds, ChangesSaturateAtTheBounds) {
    P::SetPlayerCoin(P::kMaxCoins - 10);
    EXPECT_EQ(P::AddPlayerCoin(35), P::kMaxCoins);
    // The balance is already kMaxCoins here, so a plain int sum would overflow before it could be
    // capped.
    EXPECT_EQ(P::AddPlayerCoin(INT_MAX), P::kMaxCoins);
    P::SetPlayerCoin(20);
    EXPECT_EQ(P::AddPlayerCoin(-50), 0) << "a price above the balance leaves 0, not a debt";
    EXPECT_EQ(P::AddPlayerCoin(INT_MIN), 0);

    P::SetCurrentLevel(P::kMaxLevel);
    // At the top level, advancing returns the same level instead of going past it.
    EXPECT_EQ(P::AdvanceCurrentLevel(), P::kMaxLevel);
    P::SetCurrentLevel(41);
    EXPECT_EQ(P::AdvanceCurrentLevel(), 42);

    P::SetPlayerTotalGetedBlocks(P::kMaxCount - 1);
    // The plain sum would be 36 above kMaxCount; the weekly total below stays in range and simply
    // adds up, 5 + 37 = 42.
    EXPECT_EQ(P::AddPlayerTotalGetedBlocks(37), P::kMaxCount);
    P::SetPlayerTotalGetedBlocksInWeek(5);
    EXPECT_EQ(P::AddPlayerTotalGetedBlocksInWeek(37), 42);

    // Setters hold the bounds too, for writers that set a value outright.
    P::SetGoldKeyCount(4);
    // Reads the raw store, because P::GoldKeyCount() repairs on reading and would hide a setter
    // that had stored 4.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GoldKeyCount"), 3);
    P::SetCurrentLevel(-3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentLevel"), 1);
}

}  // namespace
}  // namespace pawtrove
