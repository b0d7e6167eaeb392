// Launch sequences across dates: login days, 24-hour windows and the
// leaderboard week, each launch a fresh engine over the same saved store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Globals.h"
#include "engine/core/WallClock.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameTime.h"
#include "game/core/GameTimeMgr.h"
#include "game/core/PlayerPrefsManager.h"

using namespace pawtrove;
namespace fs = std::filesystem;

namespace {

class Launches : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Globals::ResetAll();
        char tmpl[] = "/tmp/pawtrove-login-XXXXXX";
        dir = mkdtemp(tmpl);
        ASSERT_TRUE(store.Open(dir + "/prefs.sqlite"));
        engine::PlayerPrefs::Install(&store);
    }
    void TearDown() override {
        engine::Globals::ResetAll();
        store.Close();
        fs::remove_all(dir);
    }
    // One launch at the given local time: login count and week roll-over,
    // then a few seconds of frames so the delayed reports run.
    void Launch(const char* when) {
        engine::Engine e;
        e.AddHook(engine::FramePhase::Tweens, [] {
            engine::TweenManager::Main().Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
        });
        engine::WallClock::SetStart(*engine::WallClock::Parse(when));
        GameTimeMgr::Instance().LoginGame();
        PlayerPrefsManager::InitDayWeek();
        for (int i = 0; i < 6 * 60; ++i) e.Frame(1.0f / 60);
        engine::TweenManager::Main().KillAll();
    }
    std::string dir;
    engine::PrefsStore store;
};

using P = PlayerPrefsManager;

TEST_F(Launches, CountDaysWindowsAndWeeks) {
    struct Step {
        const char* when;
        int loginTimes, loginDays, windows, year, week;  // windows: 24-hour windows closed so far
    };
    // 2026-12-23 is a Wednesday; 2026-12-28 a Monday; 2027-01-01 a Friday.
    const Step steps[] = {
        {"2026-12-23T10:00:00", 1, 1, 0, 2026, 52},  // fresh install
        {"2026-12-23T18:00:00", 2, 1, 0, 2026, 52},  // same day
        {"2026-12-24T09:59:59", 3, 2, 0, 2026, 52},  // next day, 24 h less a second
        {"2026-12-24T10:00:00", 4, 2, 1, 2026, 52},  // 24 h: the window closes and reopens now
        {"2026-12-28T09:00:00", 5, 3, 2, 2026, 53},  // Monday: new week; 95 h later closes one window only
        {"2026-12-31T23:59:00", 6, 4, 3, 2026, 53},
        {"2027-01-01T00:01:00", 7, 5, 3, 2027, 1},  // same Monday-Sunday week, new year: resets
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        P::SetPlayerTotalGetedBlocksInWeek(7);
        int weekBefore = P::PlayerCurrentWeek();
        Launch(s.when);
        SCOPED_TRACE(s.when);
        EXPECT_EQ(P::LoginTimes(), s.loginTimes);
        EXPECT_EQ(P::LoginDays(), s.loginDays);
        EXPECT_EQ(P::LoginDays24Hours(), s.windows);
        EXPECT_EQ(P::PlayerCurrentYear(), s.year);
        EXPECT_EQ(P::PlayerCurrentWeek(), s.week);
        bool newWeek = weekBefore != s.week || i == 0;
        EXPECT_EQ(P::PlayerTotalGetedBlocksInWeek(), newWeek ? 0 : 7);
        EXPECT_EQ(P::PlayerRankWeekSign(), std::to_string(s.year) + "_" + std::to_string(s.week));
    }
}

TEST_F(Launches, MidnightOneMinuteApartIsTwoDaysNoWindow) {
    Launch("2026-12-23T23:59:30");
    Launch("2026-12-24T00:00:30");
    EXPECT_EQ(P::LoginDays(), 2);
    EXPECT_EQ(P::LoginDays24Hours(), 0);
    EXPECT_EQ(P::LastLoginDay(), "2026_12_24");
    EXPECT_EQ(P::LastLoginBefore24Hours(), "2026_12_23_23_59_30");
}

TEST_F(Launches, FreshInstallDefaults) {
    EXPECT_EQ(P::CurrentLevel(), 1);
    EXPECT_EQ(P::VideoForCoinChance(), 5);
    EXPECT_EQ(P::Sound(), 1);
    EXPECT_EQ(P::Vibrate(), 1);
    EXPECT_EQ(P::SelectedAnimalOrPlant(), 1);
    EXPECT_EQ(P::UnlockedUnitId(), "01003");
    EXPECT_EQ(P::SelectedAnimal(), "01003");
    EXPECT_EQ(P::PlayerNickname(), "null");
    EXPECT_EQ(P::PlayerCurrentWeek(), -1);
    EXPECT_EQ(P::PlayerCurrentYear(), -1);
    EXPECT_EQ(P::LastLoginDay(), "0-0-0");
    std::string guid = P::PlayerGuid();
    EXPECT_EQ(guid.size(), 36u);
    EXPECT_EQ(guid, P::PlayerGuid());
    for (size_t i = 0; i < guid.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(guid[i], '-');
        else
            EXPECT_TRUE(std::isxdigit((unsigned char)guid[i]) && !std::isupper((unsigned char)guid[i]))
                << guid;
    }
    // The key is written in the finished form, never the finished flag's own name.
    P::SetPlayerFinishedTimes(3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Event_PlayerFinishedTimes"), 3);
}

TEST_F(Launches, DamagedWindowStartOpensANewWindow) {
    P::SetLastLoginBefore24Hours("2026_12_x");
    Launch("2026-12-23T10:00:00");
    EXPECT_EQ(P::LastLoginBefore24Hours(), "2026_12_23_10_0_0");
    EXPECT_EQ(P::LoginDays24Hours(), 0);
}

TEST(WeekOfYear, FirstDayRuleMondayStart) {
    struct Case {
        const char* date;
        int week;
    } cases[] = {
        {"2026-01-01T12:00:00", 1},   // Thursday
        {"2026-01-04T12:00:00", 1},   // Sunday
        {"2026-01-05T12:00:00", 2},   // Monday
        {"2026-12-27T12:00:00", 52},  // Sunday
        {"2026-12-28T12:00:00", 53},  // Monday
        {"2026-12-31T12:00:00", 53}, {"2027-01-01T12:00:00", 1},
        {"2023-01-01T12:00:00", 1},                                // Sunday: week 1 is one day long
        {"2023-01-02T12:00:00", 2},  {"2012-12-31T12:00:00", 54},  // a leap year that begins on a Sunday
    };
    for (const auto& c : cases) {
        auto d = *engine::WallClock::Parse(c.date);
        EXPECT_EQ(P::WeekOfYear(d.dayOfYear, d.dayOfWeek), c.week) << c.date;
    }
}

TEST(Formats, CountdownsNumbersAndMoments) {
    struct {
        int s;
        const char* text;
    } hours[] = {{0, "00:00:00"},     {59, "00:00:59"},    {3725, "01:02:05"},
                 {35999, "09:59:59"}, {36000, "10:00:00"}, {360000, "100:00:00"}};
    for (auto& h : hours) EXPECT_EQ(GameTimeMgr::SecondsToHour(h.s), h.text);
    EXPECT_EQ(P::IntToFormatString(5), "005");
    EXPECT_EQ(P::IntToFormatString(25), "025");
    EXPECT_EQ(P::IntToFormatString(100), "0100");
    EXPECT_EQ(P::IntToFormatString(0), "000");

    GameTime a = GameTime::Parse("2026_3_5_14_7_9");
    ASSERT_TRUE(a.Valid());
    EXPECT_EQ(a.GetGameTimeWithDay(), "2026_3_5");
    EXPECT_EQ(a.GetGameTimeFull(), "2026_3_5_14_7_9");
    GameTime b = GameTime::Parse("2026_3_6_14_7_8");
    EXPECT_DOUBLE_EQ(b.GetTimeSpaceSecond(a), 86399.0);
    EXPECT_DOUBLE_EQ(a.GetTimeSpaceSecond(b), -86399.0);
    for (const char* bad : {"", "2026_3_5", "2026_3_5_14_7_x", "2026_3_5_14_7_9_1"})
        EXPECT_FALSE(GameTime::Parse(bad).Valid()) << bad;
}

}  // namespace
