// The exit prompt, the offline notice with start-up's per-frame check, the
// privacy notice, and the deployment addresses they open.
#include "NoticeBed.h"
#include "engine/core/Globals.h"
#include "engine/core/Math.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/screens/GameLinks.h"
#include "game/screens/RateMgr.h"

namespace pawtrove::test {
namespace {

using Notice = NoticeBed;

TEST_F(Notice, ExitSitsAboveEveryPopUpAndDropsIn) {
    UIManager::ShowUI(UITagType::UIPlay);
    UIManager::ShowUI(UITagType::UIExit);
    UIManager::ShowUI(UITagType::UISetting);  // shown later, but on a lower layer
    EXPECT_EQ(UIManager::DumpStack(), nlohmann::ordered_json({"UIExit", "UISetting", "UIPlay"}));
    ASSERT_EQ(engine::Audio::Played().size(), 2u);
    EXPECT_EQ(engine::Audio::Played()[0].clip, "PopOpen");
    EXPECT_FLOAT_EQ(engine::Audio::Played()[0].volume, 2.0f);

    // The drop-in is sampled at three moments: y is -800 before any frame has run, about 45 after
    // 0.35 s, which is past the resting place, and exactly 0 by 0.6 s. Changing the tween's length
    // or overshoot means changing these numbers.
    engine::Node* root = Node(UITagType::UIExit, "Root");
    ASSERT_TRUE(root);
    EXPECT_FLOAT_EQ(root->localPosition.y, -800);
    Run(0.35);
    EXPECT_NEAR(root->localPosition.y, 45, 1);
    Run(0.25);
    EXPECT_FLOAT_EQ(root->localPosition.y, 0);
}

// Going to the store from the exit prompt must not count as having rated: PlayerRated stays 0, and
// once a full kInterval has run, Rate() still brings up the rating pop-up.
TEST_F(Notice, ExitRateUsOpensTheStoreButLeavesTheRatingPopUpOnOffer) {
    PlayerPrefsManager::SetCurrentLevel(5);
    UIManager::ShowUI(UITagType::UIExit);
    // 0.6 s covers the whole drop-in, so the tap meets a button at rest. The sounds so far are
    // then dropped, leaving only what the tap itself plays.
    Run(0.6);
    TakeSounds();
    Tap("RateUs");
    ASSERT_EQ(AndroidBase::StorePages().size(), 1u);
    EXPECT_EQ(AndroidBase::StorePages()[0].package, kPackageId);
    EXPECT_FALSE(Shown(UITagType::UIExit));
    EXPECT_FALSE(Visible(UITagType::UIExit, "Root"));
    EXPECT_EQ(TakeSounds(), (Names{"Close"}));
    EXPECT_EQ(PlayerPrefsManager::PlayerRated(), 0);
    Run(RateMgr::kInterval);
    RateMgr::Current()->Rate();
    EXPECT_TRUE(Shown(UITagType::UIRate));
}

// No frame runs between either click and its checks, so whatever a button does has to happen
// inside OnClick, even while the drop-in is unfinished.
TEST_F(Notice, ExitCloseHidesAtOnceAndYesWithoutAnApplicationOnlyLogs) {
    UIManager::ShowUI(UITagType::UIExit);
    Run(0.1);  // mid drop-in
    engine::Node* yes = Node(UITagType::UIExit, "Root/Yes");
    ASSERT_TRUE(yes);
    engine::LogCapture log;
    // Here no application runs the frames; a real one ends its run (see the
    // end-to-end tests).
    UIBase* exit = UIManager::GetUI(UITagType::UIExit);
    // The click is handed straight to the screen instead of going through Tap, because at 0.1 s
    // Root is still moving and a pointer would have to hit a moving button.
    exit->OnClick(yes);
    EXPECT_EQ(log.Count("UIExit: no application to quit"), 1);
    EXPECT_TRUE(Shown(UITagType::UIExit));
    TakeSounds();
    exit->OnClick(Node(UITagType::UIExit, "Root/Close"));
    EXPECT_FALSE(Shown(UITagType::UIExit));
    EXPECT_FALSE(Visible(UITagType::UIExit, "Root"));
    EXPECT_EQ(TakeSounds(), (Names{"Close"}));
}

TEST_F(Notice, OfflineNoticeComesBackWhileOfflineAndGoesWithinAFrameOfTheConnection) {
    // Start-up's after-update step; paused for one tap below.
    bool checking = true;
    // The hook holds a reference to the local flag, so no frame may run after this test's body has
    // ended.
    eng.AddHook(engine::FramePhase::AfterLateUpdate, [&checking] {
        if (checking) NetworkNotice::CheckReachability();
    });
    UIManager::ShowUI(UITagType::UIPlay);
    Frame();
    EXPECT_FALSE(Shown(UITagType::UINoNetwork)) << "online: no notice";

    engine::Device::SetNetworkOverride(false);
    Frame();
    EXPECT_TRUE(Shown(UITagType::UINoNetwork));
    EXPECT_EQ(UIManager::TopUI(), UITagType::UINoNetwork);
    EXPECT_TRUE(Shown(UITagType::UIPlay)) << "the game stays behind the notice";

    // With the check left on, a frame run during the tap could reopen the notice before the next
    // line sees it closed.
    checking = false;
    Tap("Close");
    EXPECT_FALSE(Shown(UITagType::UINoNetwork));
    checking = true;
    Frame();
    EXPECT_TRUE(Shown(UITagType::UINoNetwork)) << "closed while offline, it is back on the next frame";
    // The check runs on every frame of this second, so a notice that was shown again each time
    // would appear here as extra stack entries.
    Run(1);
    EXPECT_EQ(UIManager::DumpStack(), nlohmann::ordered_json({"UINoNetwork", "UIPlay"}))
        << "shown once, not stacked";

    engine::Device::SetNetworkOverride(true);
    Frame();
    EXPECT_FALSE(Shown(UITagType::UINoNetwork));
    EXPECT_EQ(UIManager::TopUI(), UITagType::UIPlay);
    Run(1);
    EXPECT_FALSE(Shown(UITagType::UINoNetwork));
}

// The check is called directly, each call standing for one frame. Removing the screen's
// registration makes ShowUI fail, and the check has to remember that failure between calls: 30
// calls leave one ShowUI line and one line saying that it stops.
TEST_F(Notice, OfflineCheckThatCannotShowTheNoticeSaysSoOnceAndStops) {
    engine::Device::SetNetworkOverride(false);
    UIScreenRegistry::Remove(UITagType::UINoNetwork);
    engine::LogCapture log;
    for (int i = 0; i < 30; ++i) NetworkNotice::CheckReachability();
    EXPECT_EQ(log.Count("the offline check stops"), 1);
    EXPECT_EQ(log.Count("UIManager.ShowUI"), 1) << "one failed attempt, not one a frame";

    // Without a canvas (no screen manager in the scene) it does not even try.
    engine::Globals::ResetAll();
    RegisterScreensComponents();
    // A fresh capture counts only lines logged from here on, so zero means neither a failed
    // attempt nor a second message about stopping.
    engine::LogCapture quiet;
    NetworkNotice::CheckReachability();
    EXPECT_EQ(quiet.Lines().size(), 0u);
    EXPECT_FALSE(UIManager::GetUI(UITagType::UINoNetwork));
}

// Reading the policy and accepting it are separate steps: the link records a page and leaves
// ShowedPrivacy at 0, and only Continue sets it to 1, hides the notice and brings up the play
// screen.
TEST_F(Notice, PrivacyLinkOpensThePageAndContinueAcceptsAndGoesToPlay) {
    UIManager::ShowUI(UITagType::UIPrivateTip);
    EXPECT_EQ(UIManager::GetUI(UITagType::UIPrivateTip)->PanelLayer, 0);
    Run(0.5);
    Tap("PrivateLink");
    ASSERT_EQ(Browser::Pages().size(), 1u);
    EXPECT_EQ(Browser::Pages()[0].url, kPrivacyUrl);
    EXPECT_FALSE(Browser::Pages()[0].browserStarted) << "no browser in a test";
    EXPECT_TRUE(Shown(UITagType::UIPrivateTip)) << "the notice stays";
    EXPECT_EQ(PlayerPrefsManager::ShowedPrivacy(), 0);

    // Drops the sounds of opening the notice and tapping the link, so the list below holds
    // Continue's alone.
    TakeSounds();
    Tap("Continue");
    EXPECT_FALSE(Shown(UITagType::UIPrivateTip));
    EXPECT_EQ(TakeSounds(), (Names{"Open"}));
    EXPECT_EQ(PlayerPrefsManager::ShowedPrivacy(), 1);
    EXPECT_EQ(UIManager::TopUI(), UITagType::UIPlay);

    // With no layer it sits below any layered screen, even one shown before.
    UIManager::ShowUI(UITagType::UIPrivateTip);
    EXPECT_EQ(UIManager::TopUI(), UITagType::UIPlay);
}

// A malformed address is named once, as the settings load; a missing one
// when the page is asked for. Either way nothing opens.
TEST_F(Notice, DeploymentAddressesThatCannotBeUsedOpenNothing) {
    struct Case {
        const char* key;
        nlohmann::json value;  // null: absent
        const char* problem;   // the one line, after "deploy.json: "; nullptr: usable
    };
    // Each key starts with a usable value as the control. A null value becomes an absent key and
    // is reported as not set, while an empty package name is present but malformed, so it gets the
    // other message.
    const Case cases[] = {
        {"privacy_url", kPrivacyUrl, nullptr},
        {"privacy_url", nullptr, "\"game.privacy_url\" is not set"},
        {"privacy_url", "http://pawtrove.example/privacy-policy/",
         "game.privacy_url: expected an https address"},
        {"privacy_url", "https://", "game.privacy_url: expected an https address"},
        {"privacy_url", "javascript:alert(1)", "game.privacy_url: expected an https address"},
        {"privacy_url", "https://pawtrove.example/a b", "game.privacy_url: expected an https address"},
        {"privacy_url", 42, "game.privacy_url: expected an https address, found the number 42"},
        {"package_id", kPackageId, nullptr},
        {"package_id", nullptr, "\"game.package_id\" is not set"},
        {"package_id", "com.game;reboot", "game.package_id: expected a package name"},
        {"package_id", "", "game.package_id: expected a package name"},
    };
    // Each round starts from complete, usable settings and changes one key, so a complaint can
    // only come from the value under test.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
        nlohmann::json settings = NoticeSettings();
        if (c.value.is_null())
            settings["game"].erase(c.key);
        else
            settings["game"][c.key] = c.value;
        // The capture has to exist before the settings load, because malformed values are reported
        // during LoadText. ResetAll clears the pages recorded by the round before, which would
        // otherwise add to the count of opened ones.
        engine::LogCapture log;
        engine::Globals::ResetAll();
        ASSERT_TRUE(engine::Settings::LoadText(settings.dump(), "deploy.json"));
        const bool privacy = std::string(c.key) == "privacy_url";
        if (privacy)
            GameLinks::OpenPrivacyPage();
        else
            GameLinks::OpenStorePage();
        // A page is recorded even though no browser starts here, so a usable address gives 1. For
        // "com.game;reboot" the load logs the problem, OpenStorePage adds no line, and the count
        // stays 0.
        const size_t opened = privacy ? Browser::Pages().size() : AndroidBase::StorePages().size();
        EXPECT_EQ(opened, c.problem ? 0u : 1u);
        if (c.problem) {
            EXPECT_EQ(log.Count("deploy.json: " + std::string(c.problem)), 1);
            // This counts every line that mentions the key, whatever its wording, so a differently
            // phrased second message would be caught too.
            EXPECT_EQ(log.Count(c.key), 1) << "one line, not one at load and one at use";
        } else {
            EXPECT_EQ(log.Count("deploy.json"), 0);
        }
    }
}

}  // namespace
}  // namespace pawtrove::test
