// The reports of a fresh install's first seconds, from the login count of
// start-up through the sinks to the services' record.
#include "AnalyticsFixture.h"
#include "engine/tween/TweenManager.h"
#include "game/analytics/AppMetricaEventMgr.h"
#include "game/core/GameTimeMgr.h"

namespace pawtrove::test {
namespace {

class FirstLaunchTest : public AnalyticsFixture {
  protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        Eng().AddHook(engine::FramePhase::Tweens, [] {
            engine::TweenManager::Main().Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
        });
    }
};

TEST_F(FirstLaunchTest, FreshInstallReportsFirstOpenReturnDayAndLoginInOrder) {
    // The stand-ins' own defaults, as a deployment without overrides has them.
    ASSERT_TRUE(engine::Settings::LoadText("{}", "empty settings"));
    engine::Node* scene = NewNode("Analytics");
    scene->AddComponent<AnalyticsManager>();
    scene->AddComponent<AppMetricaEventMgr>();
    GameTimeMgr::Instance().LoginGame();  // at creation of the start scene
    Run(6.0);

    struct Seen {
        std::string token;
        double t;
    };
    std::vector<Seen> seen;
    auto tokens = Sent();
    auto records = Records();
    size_t k = 0;
    for (const auto& r : records) {
        bool isEvent = (r["service"] == "event_analytics" && r["call"] == "LogEvent") ||
                       (r["service"] == "app_metrics" &&
                        (r["call"] == "ReportEvent" || r["call"] == "SendEventsBuffer"));
        if (!isEvent) continue;
        if (r["event"] != "login") seen.push_back({tokens[k], r["t"].get<double>()});
        ++k;
    }
    std::vector<std::string> order;
    for (const auto& s : seen) order.push_back(s.token);
    EXPECT_EQ(order,
              (std::vector<std::string>{"am am_1st_open", "fb fb_rrDay", "fb fb_login_total default=001",
                                        "am am_login", "fb fb_login", "am <flush>"}));
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_NEAR(seen[0].t, 1.0, 0.05);
    EXPECT_NEAR(seen[1].t, 2.0, 0.05);
    for (size_t i = 2; i < seen.size(); ++i) EXPECT_NEAR(seen[i].t, 5.0, 0.05);
}

}  // namespace
}  // namespace pawtrove::test
