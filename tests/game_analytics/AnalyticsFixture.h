#pragma once
// Shared set-up for the analytics tests: a private data directory, settings
// for the service stand-ins, a fresh preference store in memory, a headless
// engine stepped at 1/60 s, and readers for what the stand-ins recorded.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/resources/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/FirebaseEventMgr.h"
#include "game/analytics/FlurryMgr.h"
#include "game/analytics/GAEvent.h"
#include "services/analytics/AnalyticsPlatform.h"
#include "services/analytics/AppMetrics.h"
#include "services/analytics/EventAnalytics.h"
#include "services/analytics/RemoteConfig.h"
#include "services/analytics/ServiceScheduler.h"
#include "services/analytics/SocialSdk.h"
#include "tests/support/ScreenBed.h"

namespace pawtrove::test {

class AnalyticsFixture : public FolderTest, public ScreenDriver {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(FolderTest::SetUp());
        engine::Paths::SetDataDir(root_);
        engine::PlayerPrefs::Install(nullptr);
        engine::PlayerPrefs::DeleteAll();
        Configure({});
        Relaunch();
    }

    void TearDown() override {
        EndProcess();
        engine::Settings::Clear();
        engine::PlayerPrefs::DeleteAll();
        FolderTest::TearDown();
    }

    // Settings of the stand-ins; quick answers unless a test says otherwise.
    void Configure(nlohmann::json settings) {
        nlohmann::json analytics = {{"dependency_status", 0},
                                    {"dependency_delay", 0.25},
                                    {"fetch_delay", 1.0},
                                    {"fetch_result", "success"},
                                    {"social_init_delay", 0.2}};
        for (auto& [k, v] : settings.items()) analytics[k] = v;
        ASSERT_TRUE(engine::Settings::LoadText(nlohmann::json{{"analytics", analytics}}.dump(), "test settings"));
    }

    // The process ends: the engine goes, and so does everything the services
    // and hubs hold in memory. The data directory and the preferences stay.
    void EndProcess() {
        engine_.reset();
        services::ServiceScheduler::Clear();
        engine::MainThread::Drain();  // stale hand-offs run against the old state, then it is wiped
        services::ServiceScheduler::Clear();
        services::AnalyticsPlatform::Restart();
        services::EventAnalytics::Restart();
        services::RemoteConfig::Restart();
        services::AppMetrics::Restart();
        services::SocialSdk::Restart();
        AnalyticsManager::FirebaseInitialized = false;
        FirebaseEventMgr::Restart();
        FlurryMgr::Instance().CurPlayLv_1st = -1;
        FlurryMgr::Instance().EnableLogLoginEvent = false;
        GAEvent::Instance().PassedTime = 0;
        GAEvent::Instance().PreMinutes = 0;
    }

    // A new launch of the same install.
    void Relaunch() {
        EndProcess();
        engine_ = std::make_unique<engine::Engine>();
    }

    engine::Engine& Eng() { return *engine_; }
    engine::Engine& DrivenEngine() override { return *engine_; }
    using ScreenDriver::Run;
    engine::Node* NewNode(const std::string& name) { return engine_->GetScene().CreateNode(name); }

    std::string DataFile(const std::string& name) const { return root_ + "/" + name; }

    void WriteFile(const std::string& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // Every line the stand-ins wrote, in order.
    std::vector<nlohmann::ordered_json> Records() const {
        std::vector<nlohmann::ordered_json> out;
        std::ifstream in(root_ + "/analytics.jsonl");
        std::string line;
        while (std::getline(in, line))
            if (!line.empty()) out.push_back(nlohmann::ordered_json::parse(line));
        return out;
    }

    void ClearRecords() {
        std::error_code ec;
        std::filesystem::remove(root_ + "/analytics.jsonl", ec);
    }

    // The events that reached the two live services, as compact tokens:
    //   "fb name k=v ..." (event analytics), "am name k=v ..." (app metrics),
    //   "am <flush>" for an upload request.
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const auto& r : Records()) {
            std::string service = r["service"], call = r["call"];
            std::string token;
            if (service == "event_analytics" && call == "LogEvent") {
                token = "fb " + r["event"].get<std::string>();
            } else if (service == "app_metrics" && call == "ReportEvent") {
                token = "am " + r["event"].get<std::string>();
            } else if (service == "app_metrics" && call == "SendEventsBuffer") {
                token = "am <flush>";
            } else {
                continue;
            }
            for (auto& [k, v] : r["params"].items()) token += " " + k + "=" + (v.is_string() ? v.get<std::string>() : v.dump());
            out.push_back(token);
        }
        return out;
    }

    std::vector<std::string> TakeSent() {
        auto out = Sent();
        ClearRecords();
        return out;
    }

    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace pawtrove::test
