#pragma once
// The test bed of the settings, rating and notice screens: the real screen
// classes on their shipped templates, a UI canvas with its manager and the
// rating scripts, an event system so taps go through the pointer path as a
// finger's would, an in-memory preference store, settings with the game's
// own addresses, and a sound folder of empty clips so every sound the
// screens play is recorded by name. The loading, play and language screens
// of other parts of the game are stand-ins that only show a panel.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/device/Device.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Settings.h"
#include "engine/resources/Template.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRegistration.h"
#include "game/core/MessageMgr.h"
#include "game/platform/AndroidBase.h"
#include "game/platform/Browser.h"
#include "game/platform/MusicManager.h"
#include "game/puzzle/BottomUnit.h"
#include "game/screens/NetworkNotice.h"
#include "game/screens/ScreensComponents.h"
#include "game/ui/ScreenFramework.h"
#include "game/ui/UIBase.h"
#include "game/ui/UILayer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UITagType.h"
#include "services/analytics/RemoteConfig.h"
#include "services/analytics/ServiceScheduler.h"
#include "services/review/InAppReview.h"
#include "tests/support/ScreenBed.h"

namespace pawtrove::test {

// Another part's screen: shows its stand-in panel and nothing else. The
// loading screen's stand-in leaves on its first frame, so runs start with
// an empty stack.
class StandInScreen : public UIBase {
  public:
    StandInScreen(std::string tag, int layer) : tag_(std::move(tag)), layer_(layer) {}
    void Update() override {
        if (tag_ == UITagType::UIFirstLoad) UIManager::HideUI(tag_);
    }
    void OnCreate(const std::string& UITag) override {
        if (!LoadPanel(UITag, PanelSource::Template)) return;
        PanelLayer = layer_;
    }
    void OnFocused() override {}
    void OnRefocused() override {}

  private:
    std::string tag_;
    int layer_;
};

inline const char* const kPackageId = "com.game.tansy.pawtrove";
inline const char* const kPrivacyUrl = "https://pawtrove.example/privacy-policy/";

// Every clip the screens play.
inline void WriteSoundFolder(const std::filesystem::path& assets) {
    WriteSilentClips(assets.string(), {"show", "click", "showstar", "PopOpen", "Close", "Open", "Game_Bgm"});
}

// The deployment settings the screens read, with quick review answers.
inline nlohmann::json NoticeSettings() {
    return {{"game", {{"package_id", kPackageId}, {"privacy_url", kPrivacyUrl}}},
            {"review",
             {{"request_delay", 0.1}, {"launch_delay", 0.2}, {"request_error", 0}, {"launch_error", 0}}}};
}

// Forgets what one run of the screens left in process-wide state; the
// device reads as online until a test says otherwise.
inline void ResetNoticeState() {
    engine::Globals::ResetAll();
    UIScreenRegistry::Clear();
    engine::Device::SetNetworkOverride(true);
}

// The real screens of this folder plus stand-ins for the others they open.
inline void RegisterNoticeScreens() {
    engine::RegisterUiComponents();
    RegisterScreenFramework();
    RegisterScreensComponents();
    for (const char* tag : {UITagType::UIFirstLoad, UITagType::UIPlay, UITagType::UILanguage})
        UIScreenRegistry::Add(tag, [tag] { return std::make_shared<StandInScreen>(tag, int(UILayer::Low)); });
}

class NoticeBed : public ScreenBed {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        ResetNoticeState();
        dir = MakeTempDir("pawtrove-notice");
        ASSERT_FALSE(dir.empty());
        WriteSoundFolder(dir + "/assets");
        engine::Paths::SetDataDir(dir);
        UseAssetRoots({dir + "/assets", PAWTROVE_SOURCE_DIR "/tests/game_screens/fixtures",
                       PAWTROVE_SOURCE_DIR "/assets"});
        ASSERT_TRUE(engine::Settings::LoadText(NoticeSettings().dump(), "test settings"));
        RegisterNoticeScreens();

        // The first frame opens the loading screen, which leaves at once.
        ASSERT_NO_FATAL_FAILURE(StartOnEmptyStack("Scenes/NoticeScene"));
    }

    void TearDown() override {
        engine::Globals::ResetAll();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        engine::Log::SetEcho(true);
    }

    static bool Shown(const std::string& tag) { return UIManager::IsUIActiveByTag(tag); }
    // Opens the screen and lets it grow to full size, ready for a finger.
    void OpenFullSize(const std::string& tag) {
        UIManager::ShowUI(tag);
        ASSERT_TRUE(Shown(tag));
        Run(0.5);
    }

    std::string dir;
};

using Names = std::vector<std::string>;

}  // namespace pawtrove::test
