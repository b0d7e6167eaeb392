// Remote configuration: what each getter answers in each state of the
// service, the start-up's dependency check and fetch, and activated values
// surviving a restart.
#include <thread>

#include "AnalyticsFixture.h"
#include "game/analytics/RemoteConfigMgr.h"

namespace pawtrove::test {
namespace {

using services::DependencyStatus;

// Tests describe the server and the platform first and launch afterwards, since a launch works
// from the settings in force when it starts. Stored values stay on disk between launches, so a
// test that needs a clean start removes the store file itself.
class RemoteConfigTest : public AnalyticsFixture {
  protected:
    // Server values for this launch (a JSON object), or none at all.
    void ServeRemote(const nlohmann::json& values) {
        std::string path = DataFile("server_values.json");
        WriteFile(path, values.dump());
        // Configure starts from fresh settings instead of adding to the earlier ones. A test that
        // wants another setting beside the server file has to name both in one call.
        Configure({{"remote_config_file", path}});
    }

    // A launch of the start scene's analytics component, run for some seconds.
    AnalyticsManager* Launch(double seconds) {
        // The relaunch comes before the component is made, so that nothing held in memory by the
        // previous launch can answer for the new one.
        Relaunch();
        auto* manager = NewNode("Analytics")->AddComponent<AnalyticsManager>();
        Run(seconds);
        return manager;
    }
};

// A getter has two answers of its own besides a server value. The registered default shows when
// the service is up but has no value for the key; the fallback shows when the service cannot
// answer or its value is not a usable number.
struct GetterRow {
    const char* key;
    int32_t (*get)();
    int32_t registeredDefault;
    int32_t fallback;
};

// Default and fallback differ for ads_1stPopTime_mn, ads_1stPop_finishN and cfg_ban_enableTime_mn.
// Those three rows are what can tell the two states apart, so keep at least one such row.
const GetterRow kGetters[] = {
    {"cfg_levels_set", &RemoteConfigMgr::GameLevelId, 1, 1},
    {"cfg_music_enable", &RemoteConfigMgr::MusicEnable, 1, 1},
    {"cfg_ads_open_enable", &RemoteConfigMgr::ShowOpenAdRemoteConfig, 1, 1},
    {"ads_pop_enable", &RemoteConfigMgr::PopAdEnable, 1, 1},
    {"ads_banner_enable", &RemoteConfigMgr::BannerAdEnable, 1, 1},
    {"cfg_popAds_intervalTime", &RemoteConfigMgr::PopAdSpaceTime, 35, 35},
    {"cfg_rewardAds_reducedTime", &RemoteConfigMgr::RewardAdsReduceTime, 25, 25},
    {"ads_1stPopTime_mn", &RemoteConfigMgr::ads_1stPopTime_mn, 0, 3},
    {"ads_1stPop_finishN", &RemoteConfigMgr::ads_1stPop_finishN, 4, 5},
    {"cfg_ban_enableTime_mn", &RemoteConfigMgr::cfg_ban_enableTime_mn, 0, 3},
    {"cfg_chest_coins_min", &RemoteConfigMgr::cfg_chest_coins_min, 30, 30},
    {"cfg_chest_coins_max", &RemoteConfigMgr::cfg_chest_coins_max, 70, 70},
};

TEST_F(RemoteConfigTest, EachGetterAnswersDefaultValueOrFallbackByState) {
    // Server values: a distinct number per key, or a text that is no number.
    nlohmann::json numeric = nlohmann::json::object(), garbage = nlohmann::json::object();
    // Row i is served as 100 + i, from 100 to 111. That lies above every default and fallback in
    // the table, so a remote value cannot be mistaken for either, nor one key for another.
    for (size_t i = 0; i < std::size(kGetters); ++i) {
        numeric[kGetters[i].key] = 100 + int(i);
        garbage[kGetters[i].key] = "on";
    }

    enum class Want { Default, Remote, Fallback };
    struct Case {
        const char* name;
        // Status 3 is paired with good server values on purpose: the fallback must show even
        // though there was something to fetch.
        int dependencyStatus;
        nlohmann::json server;
        Want want;
    } cases[] = {
        {"platform unavailable", 3, numeric, Want::Fallback},
        {"no server value", 0, nlohmann::json::object(), Want::Default},
        {"numeric server value", 0, numeric, Want::Remote},
        {"server value not a number", 0, garbage, Want::Fallback},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Activated values outlive a launch, so without this the numbers of one case would still
        // answer in the next.
        std::filesystem::remove(DataFile(services::RemoteConfig::kStoreFile));
        ServeRemote(c.server);
        // Names the server file again because this call replaces the settings that ServeRemote has
        // just made.
        Configure({{"remote_config_file", DataFile("server_values.json")},
                   {"dependency_status", c.dependencyStatus}});
        Launch(4.0);  // check 0.25 s, fetch 1 s, fetch-and-activate 1 s
        for (size_t i = 0; i < std::size(kGetters); ++i) {
            const auto& g = kGetters[i];
            SCOPED_TRACE(g.key);
            int32_t expected = c.want == Want::Default  ? g.registeredDefault
                               : c.want == Want::Remote ? 100 + int32_t(i)
                                                        : g.fallback;
            EXPECT_EQ(g.get(), expected);
        }
    }
}

TEST_F(RemoteConfigTest, OnlyWholeNumbersThatFitAreRead) {
    // ads_1stPop_finishN: registered default 4, fallback 5.
    struct Case {
        // 4 and 5 tell apart a key that was never taken over and a value that was taken over but
        // could not be read. Spaces around the number and a leading plus are accepted; fractions,
        // exponents, hex and empty text are not. 4294967297 is 2^32 + 1 and would become 1 if it
        // were cut to 32 bits, while -2147483648 is the lowest value that fits.
        nlohmann::json server;
        int32_t want;
    } cases[] = {
        {7, 7},
        {"7", 7},
        {" 8 ", 8},
        {"+9", 9},
        {-4, -4},
        {2.5, 5},
        {"1e3", 5},
        {"", 5},
        {"0x10", 5},
        {4294967297LL, 5},
        {"-2147483648", -2147483648LL},
        {true, 4},  // not a text or number: the server file's key is skipped, the default shows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server.dump());
        std::filesystem::remove(DataFile(services::RemoteConfig::kStoreFile));
        ServeRemote({{"ads_1stPop_finishN", c.server}});
        Launch(4.0);
        EXPECT_EQ(RemoteConfigMgr::ads_1stPop_finishN(), c.want);
    }
}

TEST_F(RemoteConfigTest, DependencyCheckAnswersOnWorkerAndStartsServiceOnlyWhenAvailable) {
    const char* names[] = {"Available",           "UnavailableDisabled",   "UnavailableInvalid",
                           "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdateRequired",
                           "UnavailableUpdating", "UnavailableOther"};
    const auto mainThread = std::this_thread::get_id();
    for (int status = 0; status <= 7; ++status) {
        SCOPED_TRACE(status);
        // With the answer due at 0.5 s, the run to 0.4 s looks at the state before it and the run
        // to 0.7 s at the state after it.
        Configure({{"dependency_status", status}, {"dependency_delay", 0.5}});
        Relaunch();
        ClearRecords();
        engine::LogCapture log;
        std::thread::id errorThread;
        // Notes which thread writes the error line. The check answers on a worker, so the result
        // has to be carried over to the main thread before it is logged.
        int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view line) {
            if (line.starts_with("Could not resolve")) errorThread = std::this_thread::get_id();
        });
        auto* manager = NewNode("Analytics")->AddComponent<AnalyticsManager>();

        Run(0.4);
        // 7 is also the number of UnavailableOther. In that last round the status alone cannot
        // show that an answer came; the error line and the recorded check do.
        EXPECT_EQ(manager->dependencyStatus(), 7) << "before the answer";
        EXPECT_FALSE(AnalyticsManager::FirebaseInitialized);

        Run(0.3);
        // The sink holds references to locals of this round, so it must be gone before they are.
        engine::Log::RemoveSink(sink);
        EXPECT_EQ(manager->dependencyStatus(), status);
        EXPECT_EQ(AnalyticsManager::FirebaseInitialized.load(), status == 0);
        std::string error = std::string("Could not resolve all Firebase dependencies: ") + names[status];
        EXPECT_EQ(log.Count("Could not resolve all Firebase dependencies"), status == 0 ? 0 : 1);
        if (status != 0) {
            EXPECT_EQ(log.Count(error), 1);
            EXPECT_EQ(errorThread, mainThread);
        }

        std::vector<std::string> calls;
        for (const auto& r : Records())
            calls.push_back(r["service"].get<std::string>() + "." + r["call"].get<std::string>() +
                            (r["event"] == "" ? "" : " " + r["event"].get<std::string>()));
        if (status == 0) {
            // By 0.7 s the fetch has begun but not come back, so no FetchAndActivate is listed
            // yet. Defaults are registered before the fetch starts, and the login event comes
            // last.
            EXPECT_EQ(calls, (std::vector<std::string>{"event_analytics.CheckAndFixDependencies",
                                                       "event_analytics.SetAnalyticsCollectionEnabled",
                                                       "remote_config.SetDefaults", "remote_config.Fetch",
                                                       "event_analytics.LogEvent login"}));
            EXPECT_EQ(log.Count("FetchData........"), 1);
        } else {
            EXPECT_EQ(calls, std::vector<std::string>{"event_analytics.CheckAndFixDependencies"});
        }
    }

    // The stand-in itself answers off the main thread.
    Relaunch();
    // Starts out as the main thread, so a callback that never runs fails the check just like one
    // that runs on the wrong thread.
    std::thread::id answeredOn = mainThread;
    services::AnalyticsPlatform::CheckAndFixDependenciesAsync(
        [&](DependencyStatus) { answeredOn = std::this_thread::get_id(); });
    Run(1.0);
    EXPECT_NE(answeredOn, mainThread);
}

TEST_F(RemoteConfigTest, RegisteredDefaultsKeepTheirKind) {
    Launch(0.5);
    nlohmann::ordered_json defaults;
    for (const auto& r : Records())
        if (r["call"] == "SetDefaults") defaults = r["params"]["defaults"];
    // One default per getter in the table: a key added on one side alone is caught here.
    ASSERT_EQ(defaults.size(), std::size(kGetters));
    // The music switch is registered as text and the other two as numbers, and the record must
    // keep that difference.
    EXPECT_EQ(defaults["cfg_music_enable"], "1");
    EXPECT_EQ(defaults["ads_1stPopTime_mn"], 0);
    EXPECT_EQ(defaults["cfg_popAds_intervalTime"], 35);
}

TEST_F(RemoteConfigTest, FetchOutcomeIsLoggedOnceAndOnlySuccessActivates) {
    struct Case {
        const char* result;
        bool malformedServerFile;
        const char* line;
        bool activates;
    } cases[] = {
        {"success", false, "RetchCompleted", true},
        {"failure", false, "RetchFailed", false},
        {"canceled", false, "RetchCanceled", false},
        {"success", true, "RetchFailed", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.result) + (c.malformedServerFile ? " (malformed file)" : ""));
        std::filesystem::remove(DataFile(services::RemoteConfig::kStoreFile));
        std::string server = DataFile("server_values.json");
        // The doubled comma puts the fault on the second line of the file, which is the line the
        // log is expected to name further down.
        WriteFile(server, c.malformedServerFile ? "{\n  \"ads_1stPop_finishN\": 9,,\n}"
                                                : "{\"ads_1stPop_finishN\": 9}");
        Configure({{"remote_config_file", server}, {"fetch_result", c.result}});
        Relaunch();
        ClearRecords();
        engine::LogCapture log;
        NewNode("Analytics")->AddComponent<AnalyticsManager>();

        // Check answers at 0.25 s, the fetch at 1.25 s: its values are not active yet.
        Run(1.4);
        EXPECT_EQ(log.Count("FetchData........"), 1);
        // The three outcomes are added up so that a second, contradicting line fails as well as a
        // missing one.
        int outcomes = log.Count("RetchCompleted") + log.Count("RetchFailed") + log.Count("RetchCanceled");
        EXPECT_EQ(outcomes, 1);
        EXPECT_EQ(log.Count(c.line), 1);
        // The registered default still answers even after a successful fetch, because fetched
        // values count only once they are activated.
        EXPECT_EQ(RemoteConfigMgr::ads_1stPop_finishN(), 4);
        if (c.malformedServerFile) {
            EXPECT_EQ(log.Count(server + ": line 2"), 1);
        }

        // Brings the launch to 2.6 s, past the activation due at about 2.25 s. After a failed or
        // cancelled fetch the same wait must show no activation at all.
        Run(1.2);
        int activations = 0;
        for (const auto& r : Records()) activations += r["call"] == "FetchAndActivate";
        EXPECT_EQ(activations, c.activates ? 1 : 0);
        EXPECT_EQ(RemoteConfigMgr::ads_1stPop_finishN(), c.activates ? 9 : 4);
    }
}

TEST_F(RemoteConfigTest, ActivatedValuesOutliveTheLaunch) {
    ServeRemote({{"cfg_levels_set", 3}});
    Launch(4.0);
    ASSERT_EQ(RemoteConfigMgr::GameLevelId(), 3);
    EXPECT_TRUE(std::filesystem::exists(DataFile(services::RemoteConfig::kStoreFile)));
    // No half-written companion file may stay behind once the store is in place.
    EXPECT_FALSE(std::filesystem::exists(DataFile(std::string(services::RemoteConfig::kStoreFile) + ".tmp")));

    // Next launch, the level set is read while the start scene is created,
    // long before the service has answered: the earlier launch's values hold.
    Configure({{"dependency_delay", 30.0}});
    Relaunch();
    NewNode("Analytics")->AddComponent<AnalyticsManager>();
    EXPECT_EQ(RemoteConfigMgr::GameLevelId(), 3);
    EXPECT_EQ(RemoteConfigMgr::PopAdSpaceTime(), 35) << "no value and no defaults yet: fallback";

    // A launch whose platform turns out unavailable stops answering.
    Configure({{"dependency_status", 4}});
    // Status 4 arrives within the half second. From then on the getter gives its fallback 1,
    // although the store still holds 3.
    Launch(0.5);
    EXPECT_EQ(RemoteConfigMgr::GameLevelId(), 1);

    // A damaged store is named in the log and ignored; it is replaced at the
    // next activation.
    WriteFile(DataFile(services::RemoteConfig::kStoreFile), "{\"format\": 1, \"values\": {");
    // The long delay keeps the service from answering, so what the getter returns can come from
    // the store or the fallback alone.
    Configure({{"dependency_delay", 30.0}});
    Relaunch();
    engine::LogCapture log;
    // The capture was opened after the relaunch and still sees the complaint, so the store is read
    // on this call and not during the relaunch.
    EXPECT_EQ(RemoteConfigMgr::GameLevelId(), 1);
    EXPECT_EQ(log.Count(DataFile(services::RemoteConfig::kStoreFile) + ": line 1"), 1);
    ServeRemote({{"cfg_levels_set", 2}});
    Launch(4.0);
    // No analytics component is created this time, so the 2 can have come from nowhere but the
    // rewritten store.
    Relaunch();
    EXPECT_EQ(RemoteConfigMgr::GameLevelId(), 2);
}

}  // namespace
}  // namespace pawtrove::test
