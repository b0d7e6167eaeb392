#pragma once
// Shared set-up for the analytics tests: a private data directory with the
// preference store in it, settings for the service stand-ins, a headless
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
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/resources/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefsStore.h"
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
        ASSERT_TRUE(prefs_.Open(root_ + "/prefs.sqlite"));
        Configure({});
        Relaunch();
    }

    void TearDown() override {
        EndProcess();
        engine::PlayerPrefs::Install(nullptr);  // the store closes with the fixture
        prefs_.Close();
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
        LoadSettings(nlohmann::json{{"analytics", analytics}});
    }

    // The deployment settings of this install, kept for every later launch.
    void LoadSettings(const nlohmann::json& settings) {
        settings_ = settings.dump();
        ASSERT_TRUE(engine::Settings::LoadText(settings_, "test settings"));
    }

    // The process ends: the engine goes, and so does everything the process
    // holds in memory. The data directory with the preferences stays.
    void EndProcess() {
        engine_.reset();
        services::ServiceScheduler::Clear();
        engine::MainThread::Drain();  // stale hand-offs run against the old state, then it is wiped
        engine::Globals::ResetAll();
    }

    // A new launch of the same install: its data directory, preference store
    // and settings.
    void Relaunch() {
        EndProcess();
        engine::Paths::SetDataDir(root_);
        engine::PlayerPrefs::Install(&prefs_);
        ASSERT_TRUE(engine::Settings::LoadText(settings_, "test settings"));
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
            for (auto& [k, v] : r["params"].items())
                token += " " + k + "=" + (v.is_string() ? v.get<std::string>() : v.dump());
            out.push_back(token);
        }
        return out;
    }

    std::vector<std::string> TakeSent() {
        auto out = Sent();
        ClearRecords();
        return out;
    }

    engine::PrefsStore prefs_;
    std::string settings_ = "{}";
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace pawtrove::test
