#pragma once
// Shared set-up for the advert tests: the analytics fixture (private data
// directory, preferences in memory, headless engine at 1/60 s, readers of
// analytics.jsonl) plus the ad SDK stand-in with quick, fixed delays, a fixed
// local clock and a seeded random source.
#include <cstdio>
#include <string>
#include <vector>

#include "../game_analytics/AnalyticsFixture.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsShowManager.h"
#include "game/ads/AppLovinAdMgr.h"
#include "game/analytics/AppMetricaEventMgr.h"
#include "game/core/AppState.h"
#include "game/core/PlayerPrefsManager.h"
#include "services/ads/AdMediation.h"

namespace pawtrove::test {

class AdsFixture : public AnalyticsFixture {
  protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        SetClock("2026-06-01T12:00:00");
        ConfigureAds({});
        Restart();
    }

    // The device's clock, which a relaunch keeps.
    void SetClock(const char* iso) {
        clock_ = iso;
        engine::WallClock::SetStart(*engine::WallClock::Parse(iso));
    }

    // Stand-in settings: init 0.5 s, loads 1 s, always filled, 5 s adverts.
    void ConfigureAds(const nlohmann::json& overrides) {
        nlohmann::json ads = {{"app_key", "k"},
                              {"interstitial_unit", "0123456789abcdef"},
                              {"rewarded_unit", "1123456789abcdef"},
                              {"banner_unit", "2123456789abcdef"},
                              {"init_delay", 0.5},
                              {"load_delay", 1.0},
                              {"fill_rate", 1.0},
                              {"display_failure_rate", 0.0},
                              {"revenue", 0.5},
                              {"show_seconds", 5.0}};
        for (auto& [k, v] : overrides.items()) ads[k] = v;
        nlohmann::json analytics = {{"dependency_status", 0},
                                    {"dependency_delay", 0.25},
                                    {"fetch_delay", 1.0},
                                    {"fetch_result", "success"},
                                    {"social_init_delay", 0.2}};
        LoadSettings(nlohmann::json{{"analytics", analytics}, {"ads", ads}});
    }

    // A fresh process: engine, SDK stand-in and ad manager start over; both
    // analytics sinks up so every event reaches analytics.jsonl.
    void Restart() {
        Relaunch();
        if (!clock_.empty()) SetClock(clock_.c_str());
        engine::Random::Seed(7);
        std::error_code ec;
        std::filesystem::remove(DataFile("ads.jsonl"), ec);
        NewNode("Analytics")->AddComponent<AppMetricaEventMgr>();
        AnalyticsManager::FirebaseInitialized = true;
    }

    // The pacing object of the start scene, with the SDK up and every format
    // loaded (init 0.5 s + load 1 s).
    AdsShowManager* Launch(double seconds = 2.0) {
        auto* m = NewNode("AdsShowManager")->AddComponent<AdsShowManager>();
        Run(seconds);
        return m;
    }

    // Past the first-show gate of either remote state.
    static void PassFirstShowGate() {
        AppState::SetRecordedMinutes(10);
        PlayerPrefsManager::SetPlayerFinishedTimes(10);
    }

    std::vector<nlohmann::ordered_json> AdRecords() const {
        std::vector<nlohmann::ordered_json> out;
        std::ifstream in(DataFile("ads.jsonl"));
        std::string line;
        while (std::getline(in, line))
            if (!line.empty()) out.push_back(nlohmann::ordered_json::parse(line));
        return out;
    }

    // How many "call" (with "event", when given) lines the stand-in wrote.
    int AdCalls(const std::string& call, const std::string& event = "") const {
        // Streamed, so a long run's record is never held in memory at once.
        int n = 0;
        std::ifstream in(DataFile("ads.jsonl"));
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty()) continue;
            auto r = nlohmann::json::parse(line);
            if (r["call"] == call && (event.empty() || r["event"] == event)) ++n;
        }
        return n;
    }

    // A tap on the advert's own close control.
    static void TapOverlayClose() {
        engine::Node* overlay = services::AdMediation::Overlay();
        ASSERT_NE(overlay, nullptr);
        engine::Node* close = overlay->Find("Panel/Close");
        ASSERT_NE(close, nullptr);
        close->GetComponent<engine::Button>()->onClick.Invoke();
    }

    static float AdValue() { return PlayerPrefsManager::PlayerAdValue(); }

    std::string clock_;
};

}  // namespace pawtrove::test
