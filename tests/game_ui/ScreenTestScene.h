#pragma once
// The test bed of the screen tests: a real engine with the fixture start
// scene (UI canvas with UIManager and pre-placed panels, a mask canvas in
// front), an event system, the main tween manager stepped in the frame's
// tween phase, and a recording screen registered under every identifier.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/device/Device.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRegistration.h"
#include "game/core/MessageMgr.h"
#include "game/puzzle/BottomUnit.h"
#include "game/ui/ScreenFramework.h"
#include "game/ui/UIBase.h"
#include "game/ui/UILayer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UITagType.h"
#include "tests/support/ScreenBed.h"

namespace pawtrove::test {

// Life-cycle calls as "UIPlay:OnCreate"; per-frame calls kept apart so a
// frame does not drown the life-cycle sequence.
inline std::vector<std::string> g_calls;
inline std::vector<std::string> g_frames;

struct ScreenInfo {
    const char* tag;
    int layer;
    bool prePlaced;
};

// Every identifier with the layer its screen sets and where its panel comes from.
inline const std::vector<ScreenInfo>& ScreenTable() {
    constexpr int Low = int(UILayer::Low), Middle = int(UILayer::Middle), High = int(UILayer::High);
    static const std::vector<ScreenInfo> table = {
        {UITagType::UIPlay, Low, true},
        {UITagType::UIFailed, Low, true},
        {UITagType::UICompleted, Low, true},
        {UITagType::UIFirstLoad, Low, false},
        {UITagType::UILanguage, Low, false},
        {UITagType::UISetting, Low, false},
        {UITagType::UIRate, Low, false},
        {UITagType::UIExit, High, false},
        {UITagType::UIPrivateTip, 0, false},
        {UITagType::UINoNetwork, High, false},
        {UITagType::UIUnlock, Low, false},
        {UITagType::UIUnlockTip, Middle, false},
        {UITagType::UILackKey, Low, false},
        {UITagType::UIMaxKeyTip, High, false},
        {UITagType::UISixRandomChest, Middle, false},
        {UITagType::UIIdleLand, 0, false},
        {UITagType::UINurturanceLoad, 0, false},
        {UITagType::UIGoZooTip, Low, false},
        {UITagType::UILackPet, Low, false},
        {UITagType::UIMoreCoins, Low, false},
        {UITagType::UICoinShop, Low, false},
        {UITagType::UILackCoinTip, Low, false},
        {UITagType::UIRank, Middle, false},
        {UITagType::UINickname, Middle, false},
        {UITagType::UISaveFailed, High, false},
    };
    return table;
}

// A screen of the common shape that records every call it receives.
class RecordingScreen : public UIBase {
  public:
    explicit RecordingScreen(ScreenInfo info) : info_(info) {}

    std::function<void()> onUpdate;  // extra work in Update, per test

    void Update() override {
        if (onUpdate) onUpdate();
        g_frames.push_back(Tag() + ":Update");  // reads the screen after the extra work
    }
    void FixedUpdate() override { g_frames.push_back(Tag() + ":FixedUpdate"); }
    void OnCreate(const std::string& UITag) override {
        Say("OnCreate");
        if (!LoadPanel(UITag, info_.prePlaced ? PanelSource::PrePlaced : PanelSource::Template)) return;
        PanelLayer = info_.layer;
        BindUIObjects();
        ReceiveMessage();
    }
    void OnShow() override {
        Say("OnShow");
        ThisPanel->SetActive(true);
    }
    void OnFocused() override { Say("OnFocused"); }
    void OnRefocused() override { Say("OnRefocused"); }
    void OnLostFocus() override { Say("OnLostFocus"); }
    void OnHide() override {
        Say("OnHide");
        ThisPanel->SetActive(false);
    }
    void OnDestroy() override {
        Say("OnDestroy");
        ThisPanel->Destroy();
    }
    void ReceiveMessage() override {
        ReceiveMsg("TestPing", [this](const MessageKeyValue& kv) { Say("Ping:" + kv.key); });
    }
    void BindUIObjects() override {
        for (const auto& [name, node] : UIObjects)
            if (name == "Close" || name.ends_with("Btn")) BindClick(name);
    }
    void OnClick(engine::Node* node) override { Say("OnClick:" + node->Name()); }

    std::string Tag() const { return info_.tag; }
    using UIBase::SendMsg;

  private:
    void Say(const std::string& what) { g_calls.push_back(Tag() + ":" + what); }
    ScreenInfo info_;
};

class ScreenTest : public ScreenBed {
  protected:
    void SetUp() override {
        engine::Globals::ResetAll();
        // What an earlier test's last steps recorded is not this test's start.
        g_calls.clear();
        g_frames.clear();
        engine::Paths::SetAssetsDir(PAWTROVE_TEST_DIR "/fixtures");
        engine::RegisterUiComponents();
        RegisterScreenFramework();
        UIScreenRegistry::Clear();
        for (const ScreenInfo& info : ScreenTable())
            UIScreenRegistry::Add(info.tag, [info] { return std::make_shared<RecordingScreen>(info); });

        // A device the screen manager has not set up yet.
        engine::Device::SetTargetFrameRate(0);
        engine::Device::SetMultiTouchEnabled(false);
        sceneRoot = AddScene("Scenes/ScreenTestScene");
        ASSERT_TRUE(sceneRoot);
        canvas = sceneRoot->Find("UIRoot");
        // The first frame opens the loading screen; the tests start from an empty stack.
        Frame(0);
        bootCalls = g_calls;
        UIManager::HideUI(UITagType::UIFirstLoad);
        g_calls.clear();
        g_frames.clear();
    }

    void TearDown() override { engine::Globals::ResetAll(); }

    static RecordingScreen* Screen(const std::string& tag) {
        return dynamic_cast<RecordingScreen*>(UIManager::GetUI(tag));
    }
    // Names of the canvas's children, in drawing order.
    std::vector<std::string> CanvasOrder() const {
        std::vector<std::string> names;
        for (const auto& child : canvas->Children()) names.push_back(child->Name());
        return names;
    }

    engine::Node* sceneRoot = nullptr;
    engine::Node* canvas = nullptr;
    std::vector<std::string> bootCalls;
};

}  // namespace pawtrove::test
