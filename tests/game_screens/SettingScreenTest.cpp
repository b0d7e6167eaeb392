// The options pop-up: the three switches drawn from the options as they
// read, the music switch under the remote switch, the click that follows the
// sound switch of the same tap, the store link that ends the rating pop-up,
// and the way to the language screen.
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "NoticeBed.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/screens/RateMgr.h"

namespace pawtrove::test {
namespace {

class SettingScreen : public NoticeBed {
  protected:
    void Open() { OpenFullSize(UITagType::UISetting); }
    // "on"/"off" from the switch's two looks; "both"/"none" is a fault.
    static std::string Look(const std::string& name) {
        const bool on = Visible(UITagType::UISetting, "Root/" + name + "/On");
        const bool off = Visible(UITagType::UISetting, "Root/" + name + "/Off");
        return on && !off ? "on" : off && !on ? "off" : on ? "both" : "none";
    }
};

TEST_F(SettingScreen, EachSwitchShowsItsOptionAndATapFlipsIt) {
    struct Case {
        const char* name;
        std::optional<int> stored;  // nullopt: never written
        const char* before;
        int storedAfter;
        const char* after;
    };
    const Case cases[] = {
        {"Music", std::nullopt, "on", 0, "off"},
        {"Music", 0, "off", 1, "on"},
        {"Sound", std::nullopt, "on", 0, "off"},
        {"Sound", 0, "off", 1, "on"},
        {"Sound", 2, "off", 1, "on"},  // only exactly 1 is on
        {"Vibrate", std::nullopt, "on", 0, "off"},
        {"Vibrate", 0, "off", 1, "on"},
        {"Vibrate", -1, "off", 1, "on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " stored " + (c.stored ? std::to_string(*c.stored) : "-"));
        engine::PlayerPrefs::DeleteAll();
        if (c.stored) engine::PlayerPrefs::SetInt(c.name, *c.stored);
        Open();
        EXPECT_EQ(Look(c.name), c.before);
        Tap(c.name);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.name, -99), c.storedAfter);
        EXPECT_EQ(Look(c.name), c.after);
        // The other two switches are untouched.
        for (const char* other : {"Music", "Sound", "Vibrate"}) {
            if (std::string(other) != c.name) {
                EXPECT_EQ(Look(other), "on") << other;
            }
        }
        EXPECT_TRUE(Shown(UITagType::UISetting)) << "a switch keeps the pop-up open";
        UIManager::HideUI(UITagType::UISetting);
    }
}

TEST_F(SettingScreen, MusicSwitchFollowsTheRemoteSwitchAndDrivesTheMusicPlayer) {
    MusicManager::Instance().PlayBgMusic("Game_Bgm");
    ASSERT_TRUE(engine::Audio::IsMusicPlaying());
    Open();
    Tap("Music");
    EXPECT_FALSE(engine::Audio::IsMusicPlaying());
    Tap("Music");
    EXPECT_TRUE(engine::Audio::IsMusicPlaying());
    UIManager::HideUI(UITagType::UISetting);

    // Music forbidden remotely: the player's choice is stored, but the
    // switch reads off and the music stays silent, tap after tap.
    services::RemoteConfig::SetDefaultsAsync({{"cfg_music_enable", "0"}});
    MusicManager::Instance().MusicState(false);
    Open();
    EXPECT_EQ(Look("Music"), "off");
    for (int i = 0; i < 2; ++i) {
        Tap("Music");
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Music", -99), 1);
        EXPECT_EQ(Look("Music"), "off");
        EXPECT_FALSE(engine::Audio::IsMusicPlaying());
    }
}

TEST_F(SettingScreen, EveryTapClicksExceptTheOneThatSwitchesSoundOff) {
    Open();
    EXPECT_EQ(TakeSounds(), (Names{"show"}));
    Tap("Vibrate");
    EXPECT_EQ(TakeSounds(), (Names{"click"}));
    Tap("Sound");  // off: its own click is silent
    EXPECT_EQ(TakeSounds(), Names{});
    Tap("Music");
    EXPECT_EQ(TakeSounds(), Names{}) << "no sound at all while sound is off";
    Tap("Sound");  // on again: this tap clicks
    EXPECT_EQ(TakeSounds(), (Names{"click"}));
    Tap("Close");
    EXPECT_EQ(TakeSounds(), (Names{"click"}));
    EXPECT_FALSE(Shown(UITagType::UISetting));
}

TEST_F(SettingScreen, RateUsOpensTheStorePageAndEndsTheRatingPopUp) {
    PlayerPrefsManager::SetCurrentLevel(3);
    RateMgr* rate = RateMgr::Current();
    ASSERT_TRUE(rate);
    Run(RateMgr::kInterval);
    ASSERT_TRUE(rate->EnableRate());

    Open();
    Tap("RateUs");
    ASSERT_EQ(AndroidBase::StorePages().size(), 1u);
    EXPECT_EQ(AndroidBase::StorePages()[0].package, kPackageId);
    EXPECT_TRUE(AndroidBase::StorePages()[0].isGoogle);
    EXPECT_EQ(PlayerPrefsManager::PlayerRated(), 1);
    EXPECT_FALSE(Shown(UITagType::UISetting));
    EXPECT_FALSE(rate->EnableRate()) << "the automatic pop-up is no longer offered";
    rate->Rate();
    EXPECT_FALSE(Shown(UITagType::UIRate));
}

TEST_F(SettingScreen, RateUsWithoutAPackageIdOpensNothingAndCountsNoRating) {
    // A build whose settings lack the id must not silence the rating pop-up
    // for a player who never reached the store.
    for (const char* id : {static_cast<const char*>(nullptr), "not a package", "com"}) {
        SCOPED_TRACE(id ? id : "(absent)");
        nlohmann::json settings = NoticeSettings();
        if (id)
            settings["game"]["package_id"] = id;
        else
            settings["game"].erase("package_id");
        // A malformed id is named as the settings load, a missing one at the tap.
        engine::LogCapture log;
        ASSERT_TRUE(engine::Settings::LoadText(settings.dump(), "deploy.json"));
        Open();
        Tap("RateUs");
        EXPECT_TRUE(AndroidBase::StorePages().empty());
        EXPECT_EQ(PlayerPrefsManager::PlayerRated(), 0);
        EXPECT_FALSE(Shown(UITagType::UISetting)) << "the tap still closes the pop-up";
        EXPECT_EQ(log.Count("game.package_id"), 1);
        EXPECT_EQ(log.Count("deploy.json: "), 1);
    }
}

TEST_F(SettingScreen, LanguageHidesTheSettingsAndOpensTheLanguageScreen) {
    UIManager::ShowUI(UITagType::UIPlay);
    Open();
    Tap("Language");
    EXPECT_FALSE(Shown(UITagType::UISetting));
    EXPECT_TRUE(Shown(UITagType::UILanguage));
    EXPECT_EQ(UIManager::TopUI(), UITagType::UILanguage);
    EXPECT_EQ(TakeSounds(), (Names{"show", "click"}));
}

// The panel is as tall as its rows: from the title down to the panel's
// edge no empty band opens between one row and the next that is as tall as
// half a button.
TEST_F(SettingScreen, RowsFillThePanelWithoutAnEmptyBand) {
    Open();
    auto rect = [&](const std::string& path) {
        engine::Node* n = Node(UITagType::UISetting, path);
        EXPECT_TRUE(n) << path;
        return n ? engine::RectTransform::FrameOf(n).world : engine::Rect{};
    };
    // Top and bottom of each row, top down; a row of three is one band.
    std::vector<std::pair<float, float>> rows;
    for (const char* row : {"Root/Title", "Root/Music", "Root/MusicLabel", "Root/RateUs", "Root/Language"}) {
        engine::Rect r = rect(row);
        rows.push_back({r.YMax(), r.y});
    }
    std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.first > b.first; });
    const engine::Rect panel = rect("Root");
    rows.push_back({panel.y, panel.y});
    const float halfButton = rect("Root/RateUs").h / 2;
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_LT(rows[i - 1].second - rows[i].first, halfButton) << "empty band above row " << i;
}

// The shared scale-in of the pop-ups, on real time: it runs the same while
// the game is paused.
TEST_F(SettingScreen, PopUpsScaleInOnRealTime) {
    eng.SetTimeScale(0);
    for (const char* tag : {UITagType::UISetting, UITagType::UIRate, UITagType::UIPrivateTip}) {
        SCOPED_TRACE(tag);
        UIManager::ShowUI(tag);
        engine::Node* root = Node(tag, "Root");
        ASSERT_TRUE(root);
        EXPECT_EQ(root->localScale, engine::Vec3(0, 0, 0));
        Run(0.35);
        EXPECT_NEAR(root->localScale.x, 1.15f, 1e-3);
        Run(0.15);
        EXPECT_EQ(root->localScale, engine::Vec3(1, 1, 1));
        // Shown again mid-way, it starts over instead of racing the first one.
        UIManager::HideUI(tag);
        UIManager::ShowUI(tag);
        Run(0.2);
        UIManager::ShowUI(tag);
        EXPECT_EQ(root->localScale, engine::Vec3(0, 0, 0));
        Run(0.5);
        EXPECT_EQ(root->localScale, engine::Vec3(1, 1, 1));
        UIManager::HideUI(tag);
    }
}

}  // namespace
}  // namespace pawtrove::test
