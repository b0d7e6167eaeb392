// The screen manager driven through its static operations on the fixture
// scene: life-cycle order, the stack by layer and the drawing order it gives,
// refocus, the per-frame walks, failures, the state dump and scripted taps.
#include <algorithm>

#include "game/ui/UIPrefabMgr.h"
#include "tests/game_ui/ScreenTestScene.h"

namespace pawtrove::test {
namespace {

using Calls = std::vector<std::string>;
using Stack = std::vector<std::string>;

TEST_F(ScreenTest, StartSceneWiresTheManagerAndOpensTheLoadingScreen) {
    EXPECT_EQ(bootCalls, (Calls{"UIFirstLoad:OnCreate", "UIFirstLoad:OnFocused"}));
    ASSERT_TRUE(UIManager::Current());
    EXPECT_TRUE(UIManager::Current()->MultiTouchEnabled);
    // The manager sets the device up: 60 frames a second, and the scene's
    // multi-touch switch.
    EXPECT_EQ(engine::Device::TargetFrameRate(), 60);
    EXPECT_TRUE(engine::Device::MultiTouchEnabled());
    EXPECT_EQ(UIManager::Canvas.Get(), canvas);
    EXPECT_EQ(UIManager::UICamera.Get(), sceneRoot->Find("UICamera"));
    EXPECT_TRUE(canvas->dontDestroyOnLoad);
    // A template panel hangs under the canvas, named like its identifier.
    ASSERT_TRUE(Panel(UITagType::UIFirstLoad));
    EXPECT_EQ(Panel(UITagType::UIFirstLoad)->Parent(), canvas);
    EXPECT_EQ(Panel(UITagType::UIFirstLoad)->Name(), "UIFirstLoad");
}

// One scripted session; each step lists every call the screens receive and
// the stack after it.
TEST_F(ScreenTest, LifeCycleCallsAndRefocusFollowOneFixedOrder) {
    enum class Op { Show, Hide, HideAll, Destroy };
    struct Step {
        Op op;
        const char* tag;
        Calls calls;
        Stack stack;
    };
    const char* Play = UITagType::UIPlay;
    const char* Unlock = UITagType::UIUnlock;
    const char* Setting = UITagType::UISetting;
    const std::vector<Step> steps = {
        // First show: created and focused, never OnShow.
        {Op::Show, Play, {"UIPlay:OnCreate", "UIPlay:OnFocused"}, {Play}},
        // Covering a screen tells it nothing.
        {Op::Show, Unlock, {"UIUnlock:OnCreate", "UIUnlock:OnFocused"}, {Unlock, Play}},
        // Shown again while shown: back on top of its layer, focus only.
        {Op::Show, Play, {"UIPlay:OnFocused"}, {Play, Unlock}},
        {Op::Show, Setting, {"UISetting:OnCreate", "UISetting:OnFocused"}, {Setting, Play, Unlock}},
        // Closing the top refocuses the one below.
        {Op::Hide,
         Setting,
         {"UISetting:OnLostFocus", "UISetting:OnHide", "UIPlay:OnRefocused"},
         {Play, Unlock}},
        {Op::Hide, Setting, {}, {Play, Unlock}},
        // Shown while hidden: OnShow, then focus.
        {Op::Show, Setting, {"UISetting:OnShow", "UISetting:OnFocused"}, {Setting, Play, Unlock}},
        // Closing the second of three refocuses nobody and leaves it listed...
        {Op::Hide, Play, {"UIPlay:OnLostFocus", "UIPlay:OnHide"}, {Setting, Play, Unlock}},
        // ...so closing the top then refocuses the hidden screen.
        {Op::Hide,
         Setting,
         {"UISetting:OnLostFocus", "UISetting:OnHide", "UIPlay:OnRefocused"},
         {Play, Unlock}},
        {Op::Show, Play, {"UIPlay:OnShow", "UIPlay:OnFocused"}, {Play, Unlock}},
        // A destroyed screen below the top leaves the stack, refocusing nobody.
        {Op::Destroy, Unlock, {"UIUnlock:OnLostFocus", "UIUnlock:OnDestroy"}, {Play}},
        // Shown again it is a new screen.
        {Op::Show, Unlock, {"UIUnlock:OnCreate", "UIUnlock:OnFocused"}, {Unlock, Play}},
        {Op::Destroy, Unlock, {"UIUnlock:OnLostFocus", "UIUnlock:OnDestroy", "UIPlay:OnRefocused"}, {Play}},
        // The last screen closes without refocusing anyone.
        {Op::Hide, Play, {"UIPlay:OnLostFocus", "UIPlay:OnHide"}, {}},
        {Op::Show, Play, {"UIPlay:OnShow", "UIPlay:OnFocused"}, {Play}},
        {Op::Show, Setting, {"UISetting:OnShow", "UISetting:OnFocused"}, {Setting, Play}},
        // HideAll: OnHide before OnLostFocus, in creation order, no refocus;
        // the hidden loading screen is left alone.
        {Op::HideAll,
         "",
         {"UIPlay:OnHide", "UIPlay:OnLostFocus", "UISetting:OnHide", "UISetting:OnLostFocus"},
         {}},
        {Op::HideAll, "", {}, {}},
        // Screens never shown are ignored.
        {Op::Hide, UITagType::UIRank, {}, {}},
        {Op::Destroy, UITagType::UIRank, {}, {}},
    };

    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i) + " " + s.tag);
        g_calls.clear();
        switch (s.op) {
            case Op::Show:
                UIManager::ShowUI(s.tag);
                break;
            case Op::Hide:
                UIManager::HideUI(s.tag);
                break;
            case Op::HideAll:
                UIManager::HideAll();
                break;
            case Op::Destroy:
                UIManager::DestroyUI(s.tag);
                break;
        }
        EXPECT_EQ(g_calls, s.calls);
        EXPECT_EQ(UIManager::UIStack, s.stack);
        EXPECT_EQ(UIManager::TopUI(), s.stack.empty() ? "None" : s.stack.front());
        // The panel of every created screen is active exactly while it is shown.
        for (const auto& [tag, screen] : UIManager::UIs) {
            ASSERT_TRUE(screen->ThisPanel) << tag;
            EXPECT_EQ(screen->ThisPanel->ActiveSelf(), UIManager::IsUIActiveByTag(tag)) << tag;
        }
    }
    EXPECT_FALSE(UIManager::IsUIActiveByTag(UITagType::UIRank));
    EXPECT_EQ(UIManager::GetUI(UITagType::UIRank), nullptr);
}

// Layer first, then the most recent; the stack fixes the drawing order: the
// panels take the last places among the canvas's children, top last.
TEST_F(ScreenTest, StackIsOrderedByLayerAndGivesTheDrawingOrder) {
    struct Step {
        const char* show;
        Stack stack;
    };
    const std::vector<Step> steps = {
        {"UIPlay", {"UIPlay"}},
        {"UIUnlock", {"UIUnlock", "UIPlay"}},
        {"UIUnlockTip", {"UIUnlockTip", "UIUnlock", "UIPlay"}},
        {"UIExit", {"UIExit", "UIUnlockTip", "UIUnlock", "UIPlay"}},
        // A Low screen shown last still stays below the Middle one.
        {"UISetting", {"UIExit", "UIUnlockTip", "UISetting", "UIUnlock", "UIPlay"}},
        {"UIPlay", {"UIExit", "UIUnlockTip", "UIPlay", "UISetting", "UIUnlock"}},
        // A screen without a layer goes under every Low one.
        {"UIIdleLand", {"UIExit", "UIUnlockTip", "UIPlay", "UISetting", "UIUnlock", "UIIdleLand"}},
        {"UIRank", {"UIExit", "UIRank", "UIUnlockTip", "UIPlay", "UISetting", "UIUnlock", "UIIdleLand"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string("show ") + s.show);
        UIManager::ShowUI(s.show);
        EXPECT_EQ(UIManager::UIStack, s.stack);
        EXPECT_EQ(UIManager::TopUI(), s.stack.front());
        std::vector<std::string> order = CanvasOrder();
        ASSERT_GE(order.size(), s.stack.size() + 2);
        Stack tail(order.end() - long(s.stack.size()), order.end());
        std::reverse(tail.begin(), tail.end());
        EXPECT_EQ(tail, s.stack);
        // The scene's own children of the canvas stay behind every screen.
        EXPECT_EQ(order[0], "Background");
        EXPECT_EQ(order[1], "PrePlaced");
    }
}

TEST_F(ScreenTest, WalksCallShownScreensInShowOrderAndSeeChangesMadeDuringTheWalk) {
    UIManager::ShowUI(UITagType::UIPlay);
    UIManager::ShowUI(UITagType::UIUnlock);
    UIManager::ShowUI(UITagType::UISetting);
    UIManager::ShowUI(UITagType::UIPlay);  // moves to the end of the walk
    UIManager::HideUI(UITagType::UISetting);
    EXPECT_EQ(UIManager::UITags, (Stack{"UIFirstLoad", "UIUnlock", "UISetting", "UIPlay"}));

    g_frames.clear();
    Frame(0.02f);  // one physics step, one frame
    EXPECT_EQ(g_frames,
              (Calls{"UIUnlock:FixedUpdate", "UIPlay:FixedUpdate", "UIUnlock:Update", "UIPlay:Update"}));

    g_frames.clear();
    Frame(0.04f);
    EXPECT_EQ(g_frames, (Calls{"UIUnlock:FixedUpdate", "UIPlay:FixedUpdate", "UIUnlock:FixedUpdate",
                               "UIPlay:FixedUpdate", "UIUnlock:Update", "UIPlay:Update"}));

    // A screen shown by an Update moves to the end and is reached in the
    // same walk, even one the walk had passed; one hidden by it drops out
    // before its turn.
    Screen(UITagType::UIUnlock)->onUpdate = [] {
        UIManager::ShowUI(UITagType::UIFirstLoad);
        UIManager::HideUI(UITagType::UIPlay);
    };
    g_frames.clear();
    Frame(0.0f);
    EXPECT_EQ(g_frames, (Calls{"UIUnlock:Update", "UIFirstLoad:Update"}));
}

TEST_F(ScreenTest, ScreensThatCannotAppearAreReportedAndLeaveNoTrace) {
    struct Case {
        const char* tag;
        const char* logged;
    };
    const Case cases[] = {
        // No class registered.
        {UITagType::UINickname, "no screen class is registered for \"UINickname\""},
        // A class, but no template file.
        {UITagType::UIRate, "\"UIRate\" has no panel"},
    };
    UIScreenRegistry::Remove(UITagType::UINickname);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        engine::LogCapture log;
        UIManager::ShowUI(c.tag);
        EXPECT_EQ(log.Count(c.logged), 1);
        EXPECT_EQ(UIManager::GetUI(c.tag), nullptr);
        EXPECT_FALSE(UIManager::IsUIActiveByTag(c.tag));
        EXPECT_EQ(UIManager::TopUI(), "None");
        EXPECT_TRUE(std::find(UIManager::UITags.begin(), UIManager::UITags.end(), c.tag) ==
                    UIManager::UITags.end());
    }

    // A pre-placed panel serves one screen once: destroyed, the screen
    // cannot be made again.
    UIManager::ShowUI(UITagType::UIPlay);
    UIManager::DestroyUI(UITagType::UIPlay);
    engine::LogCapture log;
    UIManager::ShowUI(UITagType::UIPlay);
    EXPECT_TRUE(log.Contains("no pre-placed panel \"UIPlay\""));
    EXPECT_EQ(UIManager::GetUI(UITagType::UIPlay), nullptr);

    // Only identifiers of the screen table can be registered.
    EXPECT_FALSE(
        UIScreenRegistry::Add("UIPlayy", [] { return std::make_shared<RecordingScreen>(ScreenTable()[0]); }));
    EXPECT_TRUE(log.Contains("\"UIPlayy\" is not a UITagType identifier"));
}

TEST_F(ScreenTest, PrePlacedPanelsMoveUnderTheCanvasKeepingTheirLocalLayout) {
    UIPrefabMgr* store = UIPrefabMgr::Current();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->ContainUITag("UIPlay"));
    EXPECT_TRUE(store->ContainUITag("UIFailed"));
    engine::Node* placed = store->PreLoadUIs.at("UIPlay").Get();
    ASSERT_TRUE(placed);
    EXPECT_FALSE(placed->ActiveSelf());

    UIManager::ShowUI(UITagType::UIPlay);
    EXPECT_EQ(Panel(UITagType::UIPlay), placed);
    EXPECT_EQ(placed->Parent(), canvas);
    EXPECT_TRUE(placed->ActiveInHierarchy());
    EXPECT_EQ(placed->localPosition, engine::Vec3{});  // not the store's offset
    EXPECT_FALSE(store->ContainUITag("UIPlay"));
    EXPECT_EQ(store->UseUIPrefabByTag("UIPlay"), nullptr);
    // Its nodes were bound by name.
    EXPECT_EQ(Screen(UITagType::UIPlay)->UIObjects.count("PlayBtn"), 1u);
}

// A destroyed screen is gone for good: its panel goes at the end of the
// frame and its bus handler falls silent, while the screen made anew in its
// place listens once.
TEST_F(ScreenTest, DestroyedScreenFallsSilentAndIsMadeAnew) {
    UIManager::ShowUI(UITagType::UIUnlock);
    engine::Ref<engine::Node> oldPanel = Panel(UITagType::UIUnlock);
    UIManager::DestroyUI(UITagType::UIUnlock);
    Frame();
    EXPECT_FALSE(oldPanel);

    UIManager::ShowUI(UITagType::UIUnlock);
    ASSERT_TRUE(Panel(UITagType::UIUnlock));
    g_calls.clear();
    MessageMgr::SendMessage("TestPing", MessageKeyValue{"Hello", {}});
    // The hidden loading screen still listens; the old UIUnlock does not.
    EXPECT_EQ(g_calls, (Calls{"UIFirstLoad:Ping:Hello", "UIUnlock:Ping:Hello"}));

    // A screen may destroy itself from its own Update; it lives until the call returns.
    Screen(UITagType::UIUnlock)->onUpdate = [] { UIManager::DestroyUI(UITagType::UIUnlock); };
    g_calls.clear();
    g_frames.clear();
    Frame(0);
    EXPECT_EQ(g_calls, (Calls{"UIUnlock:OnLostFocus", "UIUnlock:OnDestroy"}));
    EXPECT_EQ(g_frames, (Calls{"UIUnlock:Update"}));
    EXPECT_EQ(UIManager::GetUI(UITagType::UIUnlock), nullptr);

    // Screens talk through the bus with SendMsg.
    UIManager::ShowUI(UITagType::UISetting);
    g_calls.clear();
    Screen(UITagType::UISetting)->SendMsg("TestPing", "FromSetting", 3);
    EXPECT_EQ(g_calls, (Calls{"UIFirstLoad:Ping:FromSetting", "UISetting:Ping:FromSetting"}));
}

// A screen whose OnHide closes with an animation of `closeTime` seconds
// (0: none) and then lets the framework take its panel away.
class ClosingScreen : public RecordingScreen {
  public:
    ClosingScreen(ScreenInfo info, float closeTime) : RecordingScreen(info), closeTime_(closeTime) {}
    void OnHide() override {
        std::function<void()> hide = PanelHider();
        if (closeTime_ <= 0)
            hide();
        else
            engine::DelayedCall(closeTime_, hide);
    }

  private:
    float closeTime_;
};

TEST_F(ScreenTest, AClosedPanelGoesAtOnceOrAfterItsAnimationUnlessShownAgain) {
    struct Case {
        const char* what;
        float closeTime;
        bool showAgainMidway;
        bool activeAfterHide, activeAtEnd;
    };
    const Case cases[] = {
        {"closed at once", 0, false, false, false},
        {"after its animation", 0.3f, false, true, false},
        {"shown again while closing", 0.3f, true, true, true},
    };
    const char* tag = UITagType::UIUnlock;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIManager::DestroyUI(tag);
        UIScreenRegistry::Add(tag, [c] {
            return std::make_shared<ClosingScreen>(ScreenInfo{UITagType::UIUnlock, int(UILayer::Low), false},
                                                   c.closeTime);
        });
        UIManager::ShowUI(tag);
        Frame();
        UIManager::HideUI(tag);
        EXPECT_EQ(Panel(tag)->ActiveSelf(), c.activeAfterHide);
        for (int i = 0; i < 30; ++i) {
            Frame();
            if (c.showAgainMidway && i == 5) UIManager::ShowUI(tag);
        }
        EXPECT_EQ(Panel(tag)->ActiveSelf(), c.activeAtEnd);
        EXPECT_EQ(UIManager::IsUIActiveByTag(tag), c.showAgainMidway);
    }
}

TEST_F(ScreenTest, DumpListsTheStackAndEveryCreatedScreensTree) {
    UIManager::ShowUI(UITagType::UIPlay);
    UIManager::ShowUI(UITagType::UISetting);
    UIManager::HideUI(UITagType::UIPlay);  // second of two: stays listed

    EXPECT_EQ(UIManager::DumpStack(), nlohmann::ordered_json({"UISetting", "UIPlay"}));
    nlohmann::ordered_json screens = UIManager::DumpScreens();
    ASSERT_TRUE(screens.contains("UIFirstLoad"));  // hidden screens are listed too
    EXPECT_EQ(screens["UIPlay"]["active"], false);

    const nlohmann::ordered_json& setting = screens["UISetting"];
    EXPECT_EQ(setting["name"], "UISetting");
    EXPECT_EQ(setting["active"], true);
    EXPECT_FALSE(setting.contains("scale"));
    const nlohmann::ordered_json& root = setting["children"][0];
    ASSERT_EQ(root["name"], "Root");
    EXPECT_FALSE(root.contains("fill"));  // a simple image has no fill
    std::map<std::string, nlohmann::ordered_json> byName;
    for (const auto& child : root["children"]) byName[child["name"]] = child;
    EXPECT_EQ(byName["Title"]["text"], "Settings");
    EXPECT_FLOAT_EQ(byName["Bar"]["fill"].get<float>(), 0.25f);
    EXPECT_EQ(byName["Icon"]["scale"], nlohmann::ordered_json({2.0, 2.0, 1.0}));
    EXPECT_EQ(byName["Hint"]["active"], false);
    EXPECT_FALSE(byName["Close"].contains("children"));
    EXPECT_FALSE(byName["Close"].contains("text"));
}

TEST_F(ScreenTest, TapByNameReachesTheTopScreensNodeThroughThePointerPath) {
    UIManager::ShowUI(UITagType::UIPlay);
    UIManager::ShowUI(UITagType::UIUnlock);
    std::string why;

    // Both screens have a "Close"; the top one is tapped.
    g_calls.clear();
    EXPECT_TRUE(UIManager::TapByName("Close", why)) << why;
    Frame();
    EXPECT_EQ(g_calls, (Calls{"UIUnlock:OnClick:Close"}));

    // The play button lies under the pop-up's window: the window takes the tap.
    g_calls.clear();
    EXPECT_FALSE(UIManager::TapByName("PlayBtn", why));
    EXPECT_EQ(why, "\"PlayBtn\" is covered: the tap hits \"Root\"");
    Frame();
    EXPECT_EQ(g_calls, Calls{});

    // Once the pop-up is hidden the button is in front.
    UIManager::HideUI(UITagType::UIUnlock);
    g_calls.clear();
    EXPECT_TRUE(UIManager::TapByName("PlayBtn", why)) << why;
    Frame();
    EXPECT_EQ(g_calls, (Calls{"UIPlay:OnClick:PlayBtn"}));

    // Hidden screens and inactive nodes are not tapped.
    EXPECT_FALSE(UIManager::TapByName("NextBtn", why));
    EXPECT_EQ(why, "no shown screen has a node \"NextBtn\"");
    UIManager::ShowUI(UITagType::UISetting);
    EXPECT_FALSE(UIManager::TapByName("Hint", why));
    EXPECT_EQ(why, "\"Hint\" in UISetting is not active");
}

}  // namespace
}  // namespace pawtrove::test
