// The settings, rating and notice screens driven as a player would: the
// application runs headless with an input script ("network off|on", taps by
// name through the event system) and its state dump says what happened.
//
// The first tests run the real application in this process with the real
// screens and templates on a small scene (the screen manager and the rating
// scripts), so a test can open the pop-up that another screen would open.
// The last one runs the game binary itself with its start scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../game_screens/NoticeBed.h"
#include "engine/app/Application.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/screens/RateMgr.h"
#include "tests/support/GameProcess.h"
#include "tests/support/SavedPrefs.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/UiDump.h"

namespace pawtrove::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

using dump::FindByName;
using dump::Owned;
using dump::ShownByName;
using dump::Slurp;

// Tests share only the temporary directory, which holds settings, scripts, save data and dumps.
// In-process tests go through RunApp and check the dump it returns, while the tests of the game
// binary call RunGame and read everything back from files.
class NoticeRun : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = MakeTempDir("pawtrove-e2e-notice");
        // Stopping here matters: with an empty path, dir / "assets" would be the relative path
        // "assets", and the set-up would write into the working directory.
        ASSERT_FALSE(dir.empty());
        WriteSoundFolder(dir / "assets");
        std::ofstream(dir / "settings.json") << NoticeSettings().dump(2);
        ResetNoticeState();
    }
    void TearDown() override {
        engine::Globals::ResetAll();
        // The error_code overload does not throw, so a folder that can't be deleted does not fail
        // the test. TearDown also runs when the assert in SetUp stopped it early.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // One run of the application over the notice scene. before: runs once
    // the scene is up, before the first frame; frame: after every frame's
    // late updates (where start-up's offline check runs).
    ordered_json RunApp(const std::string& script, const std::string& seconds,
                        const std::function<void()>& before = {}, const std::function<void()>& frame = {}) {
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before the application starts.
        std::ofstream(dir / "script.txt") << script;
        engine::Application app(engine::OpenHeadlessBackend);
        std::string error;
        int status = 0;
        // EXPECT is used, with an explicit return after it, because the ASSERT macros return
        // nothing and can't be used in a function that returns a value.
        EXPECT_TRUE(app.Start({"--headless", "--data-dir", (dir / "data").string(), "--config",
                               (dir / "settings.json").string(), "--script", (dir / "script.txt").string(),
                               "--seconds", seconds},
                              error, status))
            << error;
        if (!error.empty()) return {};
        engine::Paths::SetAssetsDirs({(dir / "assets").string(),
                                      PAWTROVE_SOURCE_DIR "/tests/game_screens/fixtures",
                                      PAWTROVE_SOURCE_DIR "/assets"});
        // Cleared after the asset folders change, so that nothing cached under the earlier folders
        // is used by the scene below.
        engine::Resources::ClearCache();
        RegisterNoticeScreens();
        // Script taps are resolved by node name. A tap that can't be delivered gives its reason in
        // why, which is what the tests look for when they count "tap ..." lines in the log.
        app.SetTapHandler(
            [](const std::string& name, std::string& why) { return UIManager::TapByName(name, why); });
        app.AddDumpSection("ui_stack", [] { return UIManager::DumpStack(); });
        app.AddDumpSection("screens", [] { return UIManager::DumpScreens(); });
        app.AddDumpSection("device", [] { return AndroidBase::Dump(); });
        // The offline check runs before the test's callback, so the callback sees the notice as
        // this frame leaves it. The hook keeps its own copy of frame, but what the test's lambda
        // captured by reference must outlive the run.
        app.GetEngine().AddHook(engine::FramePhase::AfterLateUpdate, [frame] {
            NetworkNotice::CheckReachability();
            if (frame) frame();
        });
        std::unique_ptr<engine::Node> scene = engine::Template::Instantiate("Scenes/NoticeScene");
        EXPECT_TRUE(scene);
        if (!scene) return {};
        app.GetEngine().GetScene().Add(std::move(scene));
        // Must follow adding the scene: the callbacks call UIManager::ShowUI, and the screen
        // manager is part of that scene.
        if (before) before();
        app.RunFrames();
        ordered_json dump = app.BuildDump();
        // Read after the last frame and before Finish, and kept in a member because the
        // application is gone once RunApp returns. Without a current RateMgr it is false.
        rateEnabled = RateMgr::Current() && RateMgr::Current()->EnableRate();
        app.Finish();
        return dump;
    }

    ordered_json Dumped(const std::string& name) { return dump::Read<ordered_json>((dir / name).string()); }

    fs::path dir;
    bool rateEnabled = false;
};

// The script makes two offline spans, 0 to 1.0 s and 1.5 to 2.0 s, so the notice has to appear
// twice and go twice. Close is tapped in the first span, where the next offline check has to bring
// the notice back.
TEST_F(NoticeRun, OfflineShowsTheNoticeWhichGoesOnTheFrameTheConnectionReturns) {
    // Per frame, after the offline check: was the device online, was the notice up.
    std::vector<std::pair<bool, bool>> frames;
    engine::LogCapture log;
    const ordered_json dump = RunApp(
        "0 network off\n"
        "0.5 dump " +
            (dir / "offline.json").string() +
            "\n"
            "0.6 tap Close\n"
            "0.7 dump " +
            (dir / "closed.json").string() +
            "\n"
            "1.0 network on\n"
            "1.5 network off\n"
            "2.0 network on\n",
        "3", [] { UIManager::ShowUI(UITagType::UIPlay); },
        [&] {
            // Both values are taken in the same frame, so a notice that lags the connection by
            // even one frame shows up as a mismatch in the loop below.
            frames.emplace_back(engine::Device::InternetReachability() != engine::Reachability::NotReachable,
                                UIManager::IsUIActiveByTag(UITagType::UINoNetwork));
        });
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front(), std::make_pair(false, true))
        << "offline at start: the notice is up after the first frame";
    int offlineFrames = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        // Every frame ends with the notice up exactly while the device is offline.
        EXPECT_EQ(frames[i].second, !frames[i].first) << "frame " << i;
        offlineFrames += frames[i].first ? 0 : 1;
    }
    // The 1.5 s offline come to 90 frames at 60 a second; the tolerance of 2 allows for a frame
    // gained or lost where the connection switches.
    EXPECT_NEAR(offlineFrames, 90, 2) << "offline for 1.0 s + 0.5 s";

    const ordered_json offline = Dumped("offline.json");
    // The stack is listed front to back, so index 0 is the screen on top.
    EXPECT_EQ(offline["ui_stack"], ordered_json({"UINoNetwork", "UIPlay"})) << "the game stays behind it";
    EXPECT_TRUE(offline["screens"]["UINoNetwork"]["active"]);
    EXPECT_TRUE(Dumped("closed.json")["screens"]["UINoNetwork"]["active"])
        << "closing it offline does not last";
    // A tap that misses leaves a "tap Close" line in the log, so a count of zero means it was
    // delivered.
    EXPECT_EQ(log.Count("tap Close"), 0) << "the tap reached the notice's Close";

    EXPECT_EQ(dump["ui_stack"], ordered_json({"UIPlay"}));
    EXPECT_FALSE(dump["screens"]["UINoNetwork"]["active"]);
}

TEST_F(NoticeRun, StarsTakeOneChoiceAndLeadToThanksOrToTheStoreReview) {
    struct Case {
        int stars;
        const char* panel;   // the panel shown after the choice
        const char* button;  // tapped on that panel
        int rated;
    };
    const Case cases[] = {
        {3, "ContinueRoot", "ContinuePlay", 0},
        {4, "RateRoot", "MaybeLater", 0},
        {4, "RateRoot", "RateUs", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stars) + " stars, " + c.button);
        // Each case starts without stored preferences, so a PlayerRated saved by one case can't
        // satisfy or spoil the next, whatever their order.
        fs::remove_all(dir / "data");
        ResetNoticeState();
        engine::LogCapture log;
        const std::string chosen = (dir / "chosen.json").string();
        // The choice falls at 0.6 s, and the two later star taps must be ignored. The dump at 0.9
        // s catches the panel before its button is tapped at 1.0 s.
        const ordered_json dump = RunApp("0.6 tap Star_" + std::to_string(c.stars) +
                                             "\n"
                                             "0.8 tap Star_5\n"
                                             "0.8 tap Star_1\n"
                                             "0.9 dump " +
                                             chosen +
                                             "\n"
                                             "1.0 tap " +
                                             c.button + "\n",
                                         "3", [] { UIManager::ShowUI(UITagType::UIRate); });

        // Keep this a named local: rate below is a reference into it.
        const ordered_json mid = Dumped("chosen.json");
        const ordered_json& rate = mid["screens"]["UIRate"];
        // With 3 stars chosen, 1 to 3 must be filled and 4 and 5 not. Had the later taps counted,
        // Star_5 would have filled more and Star_1 fewer. ShownByName comes first so that the
        // pointer from FindByName is used only for a star that is there.
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(ShownByName(rate, "Star_" + std::to_string(i)) &&
                          ShownByName(*FindByName(rate, "Star_" + std::to_string(i)), "Filled"),
                      i <= c.stars)
                << "star " << i << ": the later taps changed nothing";
        // ClickRoot is not the expected panel in any case, so this also checks that the star row's
        // panel is hidden after the choice.
        for (const char* panel : {"ClickRoot", "RateRoot", "ContinueRoot"})
            EXPECT_EQ(ShownByName(rate, panel), std::string(panel) == c.panel) << panel;
        int stars = 0;
        for (const ordered_json& sound : mid["sounds"]) stars += sound["clip"] == "showstar" ? 1 : 0;
        EXPECT_EQ(stars, 1) << "one choice, one star sound";

        EXPECT_EQ(log.Count("tap " + std::string(c.button)), 0) << "the button took the tap";
        EXPECT_EQ(dump["ui_stack"], ordered_json::array());
        // The default of 0 covers a run that never stored the key. Only RateUs is expected to set
        // it; MaybeLater and ContinuePlay leave it alone.
        EXPECT_EQ(dump["prefs"].value("PlayerRated", 0), c.rated);
    }
}

// Here RateUs is tapped on the exit screen, not on the rating pop-up: it opens the store page but
// must not store PlayerRated. The run lasts 92 s to get past the 90 s after which the pop-up may
// be offered.
TEST_F(NoticeRun, ExitRateUsOpensTheStoreAndTheRatingPopUpStaysOnOffer) {
    const ordered_json dump = RunApp("1.0 tap RateUs\n", "92", [] {
        PlayerPrefsManager::SetCurrentLevel(3);
        UIManager::ShowUI(UITagType::UIPlay);
        UIManager::ShowUI(UITagType::UIExit);
    });
    // An assert, because indexing an empty const array on the next line would be undefined
    // behaviour.
    ASSERT_EQ(dump["device"]["store_pages"].size(), 1u);
    EXPECT_EQ(dump["device"]["store_pages"][0]["package"], kPackageId);
    EXPECT_FALSE(dump["screens"]["UIExit"]["active"]);
    for (const auto& tag : dump["ui_stack"]) EXPECT_NE(tag, "UIExit");
    EXPECT_EQ(dump["prefs"].value("PlayerRated", 0), 0);
    EXPECT_TRUE(rateEnabled) << "90 s on, a won level would still offer the rating pop-up";
}

TEST_F(NoticeRun, ExitYesEndsTheRun) {
    engine::LogCapture log;
    const ordered_json dump = RunApp("1.0 tap Yes\n", "5", [] { UIManager::ShowUI(UITagType::UIExit); });
    EXPECT_EQ(log.Count("tap Yes"), 0);
    // The tap comes at 1.0 s, so the limit leaves 0.2 s for the quit to take effect, far short of
    // the full run.
    EXPECT_LT(dump["time"].get<double>(), 1.2) << "the game quit instead of running its 5 s";
}

// The game binary with its own start scene: start-up's after-update step
// runs the offline check.
TEST_F(NoticeRun, GameBinaryShowsTheOfflineNoticeAndHidesItOnReconnect) {
    // Starts from the repository's settings and replaces two values in a copy, so the binary runs
    // with the rest of the real configuration.
    nlohmann::json settings = nlohmann::json::parse(Slurp(PAWTROVE_SOURCE_DIR "/config/settings.json"));
    settings["game"]["package_id"] = kPackageId;
    settings["game"]["privacy_url"] = kPrivacyUrl;
    std::ofstream(dir / "game-settings.json") << settings.dump(2);
    std::ofstream(dir / "game-script.txt") << "0.5 network off\n"
                                              "1.0 dump "
                                           << (dir / "off.json").string()
                                           << "\n"
                                              "1.5 network on\n"
                                              "1.53 dump "
                                           << (dir / "back.json").string() << "\n";
    const ProcessRun run =
        RunGame({"--headless", "--seconds", "2", "--seed", "1", "--assets", kGameAssets, "--data-dir",
                 (dir / "data").string(), "--config", (dir / "game-settings.json").string(), "--script",
                 (dir / "game-script.txt").string(), "--dump-ui", (dir / "end.json").string()});
    ASSERT_EQ(run.status, 0) << run.output;

    const ordered_json off = Dumped("off.json");
    // Checked with an assert before indexing, since operator[] on a const json object must not be
    // given a missing key.
    ASSERT_TRUE(off["screens"].contains("UINoNetwork"))
        << "offline for 0.5 s and no notice: does start-up's after-update step call "
           "NetworkNotice::CheckReachability()?\n"
        << off["ui_stack"].dump();
    EXPECT_TRUE(off["screens"]["UINoNetwork"]["active"]);
    EXPECT_EQ(off["ui_stack"][0], "UINoNetwork");
    // A script dump is taken before its frame's updates: 1.53 s is the
    // second frame at most after the one that reconnected.
    EXPECT_FALSE(Dumped("back.json")["screens"]["UINoNetwork"]["active"]);
    EXPECT_FALSE(Dumped("end.json")["screens"]["UINoNetwork"]["active"]);
}

// A cell the player may claim first on level `n` of the shipped set: in a
// group next to the animals' start group.
std::string ClaimableCell(int n) {
    // Finds the animals' start group, then takes the first group in level order that borders it
    // and is not the plants' start. The result is "x y", ready to follow tap-cell in a script.
    const GameLevel::Level level = ShippedLevel(n);
    for (const GameLevel::PosGroup& group : level.LevelGroups) {
        if (group.GroupId != level.AnimalsStartGroupId) continue;
        for (const GameLevel::PosGroup& next : level.LevelGroups) {
            const int id = next.GroupId;
            const auto& borders = group.ConnectedGroups;
            if (std::find(borders.begin(), borders.end(), id) == borders.end() ||
                id == level.PlantsStartGroupId)
                continue;
            const GameLevel::CellPos cell = next.Groups[0];
            return std::to_string(cell.x) + " " + std::to_string(cell.y);
        }
    }
    // ADD_FAILURE marks the test failed but does not leave the function, so a well-formed cell is
    // still returned for the script.
    ADD_FAILURE() << "level " << n << " has no group next to the animals' start";
    return "0 0";
}

TEST_F(NoticeRun, OfflineAtLaunchTheNoticeCoversThePlayScreenWhichWorksOnceItGoes) {
    // Offline from the first frame: the loading screen hands over to the
    // play screen at 5.5 s behind the notice, which stays in front and takes
    // the taps; once the connection is back the play screen is the game.
    fs::create_directories(dir / "data");
    ASSERT_NO_FATAL_FAILURE(SeedPrefs((dir / "data" / "prefs.sqlite").string(), {{"CurrentLevel", 2}}));
    // The level number must match the CurrentLevel seeded above, or the cell would belong to
    // another board.
    const std::string cell = ClaimableCell(2);
    // The same cell and the same button are tapped twice, at 7.1 and 7.2 s under the notice and at
    // 9.1 and 9.4 s after it has gone. Only the notice differs, so the second pair shows that the
    // first was stopped by it and not by a bad target.
    std::ofstream(dir / "game-script.txt") << "0 network off\n"
                                              "7.0 dump "
                                           << (dir / "covered.json").string()
                                           << "\n"
                                              "7.1 tap-cell "
                                           << cell
                                           << "\n"
                                              "7.2 tap SetBtn\n"
                                              "8.0 dump "
                                           << (dir / "still.json").string()
                                           << "\n"
                                              "8.5 network on\n"
                                              "9.0 dump "
                                           << (dir / "back.json").string()
                                           << "\n"
                                              "9.1 tap-cell "
                                           << cell
                                           << "\n"
                                              "9.4 tap SetBtn\n";
    const ProcessRun run =
        RunGame({"--headless", "--seconds", "9.8", "--seed", "1", "--assets", kGameAssets, "--data-dir",
                 (dir / "data").string(), "--script", (dir / "game-script.txt").string(), "--dump-ui",
                 (dir / "end.json").string()});
    const std::string& out = run.output;
    ASSERT_EQ(run.status, 0) << out;

    // The two dumps lie on either side of the covered taps, so the notice was in front both before
    // and after them.
    for (const char* name : {"covered.json", "still.json"}) {
        SCOPED_TRACE(name);
        const ordered_json dump = Dumped(name);
        ASSERT_FALSE(dump["ui_stack"].empty());
        EXPECT_EQ(dump["ui_stack"][0], "UINoNetwork") << dump["ui_stack"].dump();
        EXPECT_TRUE(dump["screens"]["UIPlay"]["active"]) << "the play screen is up behind the notice";
    }
    const ordered_json still = Dumped("still.json");
    // The covered dump at 7.0 s precedes the tap on the cell at 7.1 s, so an equal count means
    // that tap claimed nothing.
    EXPECT_EQ(Owned(still, "animals"), Owned(Dumped("covered.json"), "animals")) << "the board took a claim";
    EXPECT_FALSE(still["screens"].contains("UISetting")) << "the gear took a tap through the notice";
    EXPECT_NE(out.find("tap SetBtn: \"SetBtn\" is covered"), std::string::npos) << out;

    const ordered_json back = Dumped("back.json");
    EXPECT_EQ(back["ui_stack"][0], "UIPlay");
    EXPECT_FALSE(back["screens"]["UINoNetwork"]["active"]);
    const ordered_json end = Dumped("end.json");
    // The count in back is from 9.0 s, just before the second tap on the cell, so any growth by
    // the end comes after the notice went.
    EXPECT_GT(Owned(end, "animals"), Owned(back, "animals")) << "the claim after the notice went\n" << out;
    ASSERT_FALSE(end["ui_stack"].empty());
    EXPECT_EQ(end["ui_stack"][0], "UISetting");
}

}  // namespace
}  // namespace pawtrove::test
