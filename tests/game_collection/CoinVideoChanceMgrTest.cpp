// The coin shop's daily video allowance against the wall clock, ticked by a
// running engine.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "game/economy/CoinVideoChanceMgr.h"

using namespace pawtrove;

namespace {

// Tests how the daily videos refill when the date changes and how the countdown to midnight reads.
// Each test stores a last day and a count in the preferences, sets the wall clock and runs frames;
// the engine moves time on, then RefleshTime updates the stored values and the text that the test
// reads back. The manager is one shared instance, so the globals are reset around each test. The
// clock must be set before the first frame, because that frame already checks.
class CoinVideoChances : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // A fresh process: the manager's first tick checks.
        engine::Globals::ResetAll();
        engine_.emplace();
        // Each engine frame also advances the shared tween manager, by that frame's scaled and
        // unscaled time.
        engine_->AddHook(engine::FramePhase::Tweens, [] {
            engine::TweenManager::Main().Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
        });
    }
    void TearDown() override {
        // Reverse order of SetUp: the engine goes before the globals are reset.
        engine_.reset();
        engine::Globals::ResetAll();
        engine::Log::SetEcho(true);
    }
    // The parse result is dereferenced directly, so the text must be a valid timestamp such as
    // 2026-12-23T08:00:00.
    void StartAt(const char* when) { engine::WallClock::SetStart(*engine::WallClock::Parse(when)); }
    // One frame with the start-up object's per-frame call.
    void Frame() {
        // Time moves first, so RefleshTime sees the moment this frame reached.
        engine_->Frame(1.0f / 60);
        Mgr().RefleshTime();
    }
    static CoinVideoChanceMgr& Mgr() { return CoinVideoChanceMgr::Instance(); }

    std::optional<engine::Engine> engine_;
};

TEST_F(CoinVideoChances, FirstCheckAfterStart) {
    struct Case {
        const char* lastDay;  // nullptr: never stored
        int chances;          // -1: never stored
        const char* now;
        const char* shown;
        int chancesAfter;
        const char* dayAfter;
        bool damaged = false;
    };
    // A row that refills because of its stored day shows 00:00:00 on that check, not the time to
    // midnight. Without a refill, midnight sharp gives 86399 s + 1, shown as 24:00:00.
    const Case cases[] = {
        {"2026_12_23", 2, "2026-12-23T23:00:00", "01:00:00", 2, "2026_12_23"},  // 3599 s + 1
        {"2026_12_23", 2, "2026-12-23T23:59:59", "00:00:01", 2, "2026_12_23"},
        {"2026_12_23", 0, "2026-12-23T00:00:00", "24:00:00", 0, "2026_12_23"},
        {"2026_12_22", 0, "2026-12-23T00:00:00", "00:00:00", 5, "2026_12_23"},  // closed over midnight
        {"2026_2_1", 3, "2027-01-05T12:00:00", "00:00:00", 5, "2027_1_5"},      // leftovers are not carried
        {nullptr, -1, "2026-12-23T18:30:00", "05:30:00", 5, "2026_12_23"},  // fresh install: today is stored
        {"2026_12", 1, "2026-12-23T10:00:00", "00:00:00", 5, "2026_12_23",
         true},  // damaged day: refill and repair
        {"yesterday", 1, "2026-12-23T10:00:00", "00:00:00", 5, "2026_12_23", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lastDay ? c.lastDay : "(none)") + " at " + c.now);
        engine::PlayerPrefs::DeleteAll();
        if (c.lastDay) CoinVideoChanceMgr::SetCoinVideoChanceLastRefleshDay(c.lastDay);
        if (c.chances >= 0) CoinVideoChanceMgr::SetCoinVideoLeftChance(c.chances);
        // The manager outlives each case; one second is past its half-second interval, so the next
        // frame checks at once.
        Mgr().PassedTime = 1;
        StartAt(c.now);
        engine::LogCapture log;
        Frame();
        EXPECT_EQ(Mgr().LeftTimeStrFormat(), c.shown);
        EXPECT_EQ(CoinVideoChanceMgr::CoinVideoLeftChance(), c.chancesAfter);
        // Reads the raw key, so the day must really have been written.
        EXPECT_EQ(engine::PlayerPrefs::GetString("CoinVideoChanceLastRefleshDay"), c.dayAfter);
        EXPECT_EQ(log.Count("CoinVideoChanceMgr: unreadable"), c.damaged ? 1 : 0);
    }
}

TEST_F(CoinVideoChances, RefillShowsOnceThenTheCountdownTwiceASecond) {
    CoinVideoChanceMgr::SetCoinVideoChanceLastRefleshDay("2026_12_22");
    CoinVideoChanceMgr::SetCoinVideoLeftChance(0);
    StartAt("2026-12-23T08:00:00");
    Frame();
    EXPECT_EQ(Mgr().LeftTimeStrFormat(), "00:00:00");
    EXPECT_EQ(CoinVideoChanceMgr::CoinVideoLeftChance(), 5);
    CoinVideoChanceMgr::SetCoinVideoLeftChance(4);  // a video watched in the shop

    // 28 frames are 0.467 s; the four after them make 0.533 s and bring one check.
    for (int i = 0; i < 28; ++i) Frame();  // under half a second: no new check
    EXPECT_EQ(Mgr().LeftTimeStrFormat(), "00:00:00");
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(Mgr().LeftTimeStrFormat(), "16:00:00");
    // The refill stored today's date, so a later check on the same day leaves the count alone.
    EXPECT_EQ(CoinVideoChanceMgr::CoinVideoLeftChance(), 4);
}

TEST_F(CoinVideoChances, RefillsWithinHalfASecondOfMidnightWhileRunning) {
    CoinVideoChanceMgr::SetCoinVideoChanceLastRefleshDay("2026_12_23");
    CoinVideoChanceMgr::SetCoinVideoLeftChance(0);
    StartAt("2026-12-23T23:59:58");
    std::vector<std::string> shown;
    double refilledAt = -1;
    // Stops after 5 s at the latest; refilledAt is then still -1 and fails the lower bound.
    for (int i = 0; i < 5 * 60 && refilledAt < 0; ++i) {
        Frame();
        if (shown.empty() || shown.back() != Mgr().LeftTimeStrFormat())
            shown.push_back(Mgr().LeftTimeStrFormat());
        if (CoinVideoChanceMgr::CoinVideoLeftChance() == 5) refilledAt = engine::Time::UnscaledNow();
    }
    // Midnight is 2 s after the start.
    EXPECT_GE(refilledAt, 2.0);
    // Half a second between checks plus two frames of slack: 2.533 s.
    EXPECT_LE(refilledAt, 2.0 + 0.5 + 2.0 / 60);
    EXPECT_EQ(shown, (std::vector<std::string>{"00:00:02", "00:00:01", "00:00:00"}));
    EXPECT_EQ(CoinVideoChanceMgr::CoinVideoChanceLastRefleshDay(), "2026_12_24");
    // 40 frames are 0.667 s, long enough for another check within the first two seconds of the
    // day.
    for (int i = 0; i < 40; ++i) Frame();
    const std::string next = Mgr().LeftTimeStrFormat();
    EXPECT_TRUE(next == "24:00:00" || next == "23:59:59") << next;  // the whole new day
}

}  // namespace
