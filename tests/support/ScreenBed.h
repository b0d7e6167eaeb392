#pragma once
// Driving the screens of a real engine in a test: frames at 60 a second with
// the main tween manager stepped in the frame's tween phase, taps by node
// name that go the pointer's way through the event system as a finger's
// would, the nodes and texts of a screen's panel, and the sounds played.
// A bed that owns its engine derives from ScreenBed; one whose engine lives
// elsewhere (a fixture that restarts it) derives from ScreenDriver and says
// which engine it drives. What a bed resets between tests stays the bed's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/device/Device.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIManager.h"
#include "tests/support/AssetRoots.h"
#include "tests/support/TempDir.h"

namespace pawtrove::test {

inline constexpr float kFrameStep = 1.0f / 60.0f;

// The main tween manager runs in `eng`'s tween phase, as the game's frame runs it.
inline void StepMainTweens(engine::Engine& eng) {
    eng.AddHook(engine::FramePhase::Tweens,
                [&eng] { engine::TweenManager::Main().Update(eng.DeltaTime(), eng.UnscaledDeltaTime()); });
}

// Empty clips in `assets`/Music: the headless sound device never opens
// them, and every one played is recorded by name.
inline void WriteSilentClips(const std::string& assets, std::initializer_list<const char*> clips) {
    std::filesystem::create_directories(assets + "/Music");
    for (const char* clip : clips) std::ofstream(assets + "/Music/" + clip + ".wav").put('\0');
}

// A fixture deriving from both ::testing::Test and this says
// `using ScreenDriver::Run;` (the test's own Run is private to GoogleTest).
class ScreenDriver {
  protected:
    virtual ~ScreenDriver() = default;
    virtual engine::Engine& DrivenEngine() = 0;

    void Frame(float dt = kFrameStep) { DrivenEngine().Frame(dt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // The frames of `seconds`, to the nearest frame.
    void Run(double seconds) { Frames(int(seconds * 60 + 0.5)); }
    // Runs frames until pred holds; false when it did not within maxSeconds.
    bool RunUntil(const std::function<bool()>& pred, double maxSeconds) {
        for (int i = 0; i < int(maxSeconds * 60); ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }

    // A finger on the named node of the shown screens, as the input
    // script's "tap NAME" gives it, and the frame whose input phase handles
    // it; fails the test when the node cannot be hit.
    void Tap(const std::string& name) {
        std::string why;
        EXPECT_TRUE(UIManager::TapByName(name, why)) << name << ": " << why;
        Frame();
    }
    // One frame with the back key down, as the application ends it.
    void BackFrame() {
        engine::Device::PressBack();
        Frame();
        engine::Device::EndFrame();
    }

    // The panel of a created screen, or null.
    static engine::Node* Panel(const std::string& tag) {
        UIBase* screen = UIManager::GetUI(tag);
        return screen ? screen->ThisPanel.Get() : nullptr;
    }
    // A node of a created screen's panel, by path below the panel.
    static engine::Node* Node(const std::string& tag, const std::string& path) {
        engine::Node* panel = Panel(tag);
        return panel ? panel->Find(path) : nullptr;
    }
    // Whether that node is shown on screen (itself and all its parents).
    static bool Visible(const std::string& tag, const std::string& path) {
        engine::Node* node = Node(tag, path);
        return node && node->ActiveInHierarchy();
    }
    // A node the screen bound by name (its UI objects), or null.
    static engine::Node* Object(const std::string& tag, const std::string& name) {
        UIBase* screen = UIManager::GetUI(tag);
        if (!screen) return nullptr;
        auto it = screen->UIObjects.find(name);
        return it == screen->UIObjects.end() ? nullptr : it->second.Get();
    }
    static std::string TextOf(engine::Node* node) {
        const engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no text>";
    }
    // The text and the showing of a screen's bound node.
    static std::string TextOf(const std::string& tag, const std::string& name) {
        return TextOf(Object(tag, name));
    }
    static bool Shows(const std::string& tag, const std::string& name) {
        engine::Node* node = Object(tag, name);
        return node && node->ActiveInHierarchy();
    }

    // Short sounds (no music) played since the last call, by clip name, or
    // as "clip@volume" where the bed sets soundVolumes.
    std::vector<std::string> TakeSounds() {
        std::vector<std::string> out;
        for (const auto& s : engine::Audio::Played())
            if (!s.music) out.push_back(soundVolumes ? s.clip + "@" + std::to_string(int(s.volume)) : s.clip);
        engine::Audio::ClearRecord();
        return out;
    }
    bool soundVolumes = false;

    // The scene template `path` added to the engine; null, and a failure of
    // the test, when it does not instantiate.
    engine::Node* AddScene(const std::string& path) {
        std::unique_ptr<engine::Node> tree = engine::Template::Instantiate(path);
        if (!tree) {
            ADD_FAILURE() << "no scene " << path;
            return nullptr;
        }
        return DrivenEngine().GetScene().Add(std::move(tree));
    }

    // The scene added and its first frame run, in which the loading
    // screen's stand-in leaves: the test starts from an empty screen stack
    // and no sounds played.
    void StartOnEmptyStack(const std::string& scene) {
        ASSERT_TRUE(AddScene(scene));
        Frame();
        ASSERT_EQ(UIManager::TopUI(), "None");
        engine::Audio::ClearRecord();
    }
};

// The common bed: an engine of its own whose frames step the main tweens,
// and an event system on it.
class ScreenBed : public ::testing::Test, public ScreenDriver {
  protected:
    ScreenBed() { StepMainTweens(eng); }
    engine::Engine& DrivenEngine() override { return eng; }
    using ScreenDriver::Run;

    engine::Engine eng;
    engine::EventSystem events{eng};
};

}  // namespace pawtrove::test
