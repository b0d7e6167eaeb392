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
    void FixedUpdate() override {}
    void OnCreate(const std::string& UITag) override {
        if (!LoadPanel(UITag, PanelSource::Template)) return;
        PanelLayer = layer_;
    }
    void OnShow() override { ThisPanel->SetActive(true); }
    void OnFocused() override {}
    void OnRefocused() override {}
    void OnLostFocus() override {}
    void OnHide() override { ThisPanel->SetActive(false); }
    void OnDestroy() override { ThisPanel->Destroy(); }
    void ReceiveMessage() override {}

private:
    std::string tag_;
    int layer_;
};

inline const char* const kPackageId = "com.game.tansy.pawtrove";
inline const char* const kPrivacyUrl = "https://pawtrove.example/privacy-policy/";

// Every clip the screens play, as empty files: the headless sound device
// never opens them.
inline void WriteSoundFolder(const std::filesystem::path& assets) {
    std::filesystem::create_directories(assets / "Music");
    for (const char* clip : {"show", "click", "showstar", "PopOpen", "Close", "Open", "Game_Bgm"})
        std::ofstream(assets / "Music" / (std::string(clip) + ".wav")).put('\0');
}

// The deployment settings the screens read, with quick review answers.
inline nlohmann::json NoticeSettings() {
    return {{"game", {{"package_id", kPackageId}, {"privacy_url", kPrivacyUrl}}},
            {"review", {{"request_delay", 0.1}, {"launch_delay", 0.2}, {"request_error", 0}, {"launch_error", 0}}}};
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

inline std::vector<std::string> SoundsPlayed() {
    std::vector<std::string> out;
    for (const auto& s : engine::Audio::Played())
        if (!s.music) out.push_back(s.clip);
    return out;
}

class NoticeBed : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        ResetNoticeState();
        std::string pattern = "/tmp/pawtrove-notice-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        WriteSoundFolder(dir + "/assets");
        engine::Paths::SetDataDir(dir);
        engine::Paths::SetAssetsDirs({dir + "/assets", PAWTROVE_SOURCE_DIR "/tests/game_screens/fixtures",
                                      PAWTROVE_SOURCE_DIR "/assets"});
        ASSERT_TRUE(engine::Settings::LoadText(NoticeSettings().dump(), "test settings"));
        RegisterNoticeScreens();

        eng.AddHook(engine::FramePhase::Tweens, [this] {
            engine::TweenManager::Main().Update(eng.DeltaTime(), eng.UnscaledDeltaTime());
        });
        std::unique_ptr<engine::Node> tree = engine::Template::Instantiate("Scenes/NoticeScene");
        ASSERT_TRUE(tree);
        eng.GetScene().Add(std::move(tree));
        // The first frame opens the loading screen, which leaves at once.
        Frame();
        ASSERT_EQ(UIManager::TopUI(), "None");
        engine::Audio::ClearRecord();
    }

    void TearDown() override {
        engine::Globals::ResetAll();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        engine::Log::SetEcho(true);
    }

    void Frame() { eng.Frame(1.0f / 60.0f); }
    void Run(double seconds) {
        const int frames = int(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) Frame();
    }

    // Taps the node as a finger would (the touch is handled in the next
    // frame's input phase, which this runs); fails the test when it cannot
    // be hit.
    void Tap(const std::string& name) {
        std::string why;
        EXPECT_TRUE(UIManager::TapByName(name, why)) << name << ": " << why;
        Frame();
    }
    // A node of a created screen's panel, by path below the panel.
    static engine::Node* Node(const std::string& tag, const std::string& path) {
        UIBase* screen = UIManager::GetUI(tag);
        engine::Node* panel = screen ? screen->ThisPanel.Get() : nullptr;
        return panel ? panel->Find(path) : nullptr;
    }
    // Whether the node is shown on screen (itself and all its parents).
    static bool Visible(const std::string& tag, const std::string& path) {
        engine::Node* node = Node(tag, path);
        return node && node->ActiveInHierarchy();
    }
    static bool Shown(const std::string& tag) { return UIManager::IsUIActiveByTag(tag); }

    // Sounds since the last call.
    static std::vector<std::string> TakeSounds() {
        std::vector<std::string> out = SoundsPlayed();
        engine::Audio::ClearRecord();
        return out;
    }

    std::string dir;
    engine::Engine eng;
    engine::EventSystem events{eng};
};

using Names = std::vector<std::string>;

}  // namespace pawtrove::test
