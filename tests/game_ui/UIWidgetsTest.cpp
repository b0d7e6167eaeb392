// The small parts around the screen manager: the touch mask, the touch
// dispatcher with the board's input lock, the press effect of buttons, the
// sorting-order setter and the template fields of them all.
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIAnalysis.h"
#include "game/ui/UIButtonAnimation.h"
#include "game/ui/UIDepth.h"
#include "game/ui/UIEventManager.h"
#include "game/ui/UIMaskManager.h"
#include "game/ui/UIPrefabMgr.h"
#include "tests/game_ui/ScreenTestScene.h"

namespace pawtrove::test {
namespace {

using Calls = std::vector<std::string>;

// Samples the board's lock where the board would read it: in Update, after
// the frame's input and before its tweens.
struct LockProbe : engine::Component {
    const char* TypeName() const override { return "LockProbe"; }
    std::vector<bool> seen;
    void Update() override { seen.push_back(BottomUnit::LockInClickUI); }
};

engine::Vec2 ScreenCentre(engine::Node* node) {
    engine::Rect rect = engine::RectTransform::FrameOf(node).world;
    auto* canvas = node->GetComponentInParent<engine::Canvas>()->RootCanvas();
    return canvas->CanvasToScreen(rect.Center());
}

bool Near(engine::Vec3 a, engine::Vec3 b) {
    return (a - b).Length() < 1e-4f;
}

TEST_F(ScreenTest, MaskCountsRequestsAndBlocksTouchesWhileUp) {
    engine::Node* mask = sceneRoot->Find("MaskCanvas/Mask");
    ASSERT_TRUE(mask);
    EXPECT_EQ(UIMaskManager::StaticMaskObj.Get(), mask);
    EXPECT_EQ(UIMaskManager::MaskRequestTime, 0);
    EXPECT_FALSE(mask->ActiveSelf());  // active in the scene, hidden at creation

    enum class Op { Request, Cancel, Force };
    struct Step {
        Op op;
        int count;
        bool active;
    };
    const Step steps[] = {
        {Op::Request, 1, true}, {Op::Request, 2, true}, {Op::Cancel, 1, true},
        {Op::Cancel, 0, false}, {Op::Cancel, 0, false},  // never below zero
        {Op::Request, 1, true}, {Op::Request, 2, true}, {Op::Force, 0, false},
        {Op::Cancel, 0, false}, {Op::Request, 1, true},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        switch (steps[i].op) {
            case Op::Request:
                UIMaskManager::RequestMask();
                break;
            case Op::Cancel:
                UIMaskManager::CancelMask();
                break;
            case Op::Force:
                UIMaskManager::ForceCancelMask();
                break;
        }
        EXPECT_EQ(UIMaskManager::MaskRequestTime, steps[i].count);
        EXPECT_EQ(mask->ActiveSelf(), steps[i].active);
    }

    // While it is up, taps meant for a screen land on the mask.
    UIManager::ShowUI(UITagType::UIPlay);
    std::string why;
    EXPECT_FALSE(UIManager::TapByName("PlayBtn", why));
    EXPECT_EQ(why, "\"PlayBtn\" is covered: the tap hits \"Mask\"");
    UIMaskManager::ForceCancelMask();
    EXPECT_TRUE(UIManager::TapByName("PlayBtn", why)) << why;
}

// A press on a control locks the board for the whole touch: from the frame
// of the press to the frame of the release included, lifted by the tween
// update right after the release. The button animates on the same events.
TEST_F(ScreenTest, PressLocksTheBoardUntilTheTweenUpdateAfterRelease) {
    UIManager::ShowUI(UITagType::UIPlay);
    engine::Node* btn = Screen(UITagType::UIPlay)->UIObjects.at("PlayBtn").Get();
    ASSERT_TRUE(btn);
    UIEventManager* dispatcher = UIEventManager::Get(btn);
    EXPECT_EQ(UIEventManager::Get(btn), dispatcher);  // one per node
    Calls got;
    dispatcher->OnDown = [&](engine::Node* n) { got.push_back("down:" + n->Name()); };
    dispatcher->OnUp = [&](engine::Node* n) { got.push_back("up:" + n->Name()); };
    dispatcher->OnEnter = [&](engine::Node* n) { got.push_back("enter:" + n->Name()); };
    auto* probe = sceneRoot->CreateChild("Board")->AddComponent<LockProbe>();

    const engine::Vec2 at = ScreenCentre(btn);
    events.PointerDown(at);
    Frame();
    EXPECT_EQ(got, (Calls{"enter:PlayBtn", "down:PlayBtn"}));
    EXPECT_TRUE(BottomUnit::LockInClickUI);
    Frame(0.1f);
    EXPECT_TRUE(Near(btn->localScale, engine::Vec3{1.1f, 1.1f, 1.1f}));  // "Big" in the scene

    got.clear();
    g_calls.clear();
    events.PointerUp(at);
    Frame();
    EXPECT_EQ(got, (Calls{"up:PlayBtn"}));
    EXPECT_EQ(g_calls, (Calls{"UIPlay:OnClick:PlayBtn"}));
    EXPECT_FALSE(BottomUnit::LockInClickUI);
    Frame();
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, true, true, false}));
    Frame(0.1f);
    EXPECT_TRUE(Near(btn->localScale, engine::Vec3::One()));
}

TEST_F(ScreenTest, ButtonPressScalesOnUnscaledTimeAndSnapsBackWhenDisabled) {
    struct Case {
        BtnScaleType type;
        float factor;
    };
    const Case cases[] = {{BtnScaleType::Small, 0.9f}, {BtnScaleType::Big, 1.1f}, {BtnScaleType::None, 1.1f}};
    eng.SetTimeScale(0);  // a paused game still animates its buttons
    engine::PointerEventData data;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        auto tree = std::make_unique<engine::Node>("Btn");
        engine::Node* label = tree->CreateChild("Label");
        label->localScale = {2, 2, 1};
        auto* anim = tree->AddComponent<UIButtonAnimation>();
        anim->BtnScale = c.type;
        anim->TarTrf = label;
        engine::Node* btn = canvas->AddChild(std::move(tree));
        const engine::Vec3 ori{2, 2, 1};
        EXPECT_EQ(anim->OriScale, ori);

        anim->OnPointerDown(data);
        Frame(0.05f);
        // Half-way there: moved off the start, not yet at the end.
        const float mid = label->localScale.x;
        EXPECT_GT(std::abs(mid - 2), 0.02f) << mid;
        EXPECT_GT(std::abs(mid - 2 * c.factor), 0.02f) << mid;
        Frame(0.05f);
        EXPECT_TRUE(Near(label->localScale, ori * c.factor));
        EXPECT_EQ(btn->localScale, engine::Vec3::One());  // only the target scales

        anim->OnPointerUp(data);
        Frame(0.1f);
        EXPECT_TRUE(Near(label->localScale, ori));

        // Disabled mid-press: back at once, and the tween does not resume.
        anim->OnPointerDown(data);
        Frame(0.05f);
        anim->SetEnabled(false);
        EXPECT_EQ(label->localScale, ori);
        Frame(0.1f);
        EXPECT_EQ(label->localScale, ori);

        // Kill stops where it is.
        anim->SetEnabled(true);
        anim->OnPointerDown(data);
        Frame(0.05f);
        anim->Kill();
        const engine::Vec3 stopped = label->localScale;
        Frame(0.1f);
        EXPECT_EQ(label->localScale, stopped);
        btn->Destroy();
        Frame(0);
    }
}

// A sub-canvas of a screen with its own sorting order is drawn and hit in
// front of the screens above it (and behind the mask, which sorts higher).
TEST_F(ScreenTest, DepthPutsASubCanvasInFrontOfHigherScreens) {
    UIManager::ShowUI(UITagType::UIPlay);
    UIManager::ShowUI(UITagType::UIExit);  // full-screen shade on top

    auto badgeTree = std::make_unique<engine::Node>("Badge");
    engine::RectTransform& badgeRect = engine::RectTransform::Ensure(*badgeTree);
    badgeRect.sizeDelta = {60, 60};
    badgeRect.anchoredPosition = {0, 300};  // clear of the play button
    badgeTree->AddComponent<engine::Image>();
    auto* depth = badgeTree->AddComponent<UIDepth>();
    depth->IsUI = true;
    depth->Order = 10;
    engine::Node* badge = Panel(UITagType::UIPlay)->AddChild(std::move(badgeTree));
    auto* sub = badge->GetComponent<engine::Canvas>();
    ASSERT_TRUE(sub);
    EXPECT_TRUE(sub->overrideSorting);
    EXPECT_EQ(sub->sortingOrder, 10);

    std::string why;
    EXPECT_TRUE(UIManager::TapByName("Badge", why)) << why;
    EXPECT_FALSE(UIManager::TapByName("PlayBtn", why));
    EXPECT_EQ(why, "\"PlayBtn\" is covered: the tap hits \"Root\"");  // the exit prompt's window
    UIMaskManager::RequestMask();
    EXPECT_FALSE(UIManager::TapByName("Badge", why));

    // Without 3D renderers to order, a non-UI depth says so once.
    engine::LogCapture log;
    auto plain = std::make_unique<engine::Node>("Effect");
    plain->AddComponent<UIDepth>()->Order = 3;
    sceneRoot->AddChild(std::move(plain));
    EXPECT_EQ(log.Count("UIDepth on \"Effect\""), 1);
}

TEST_F(ScreenTest, TemplatesSetTheFrameworkFieldsAndReportBadOnes) {
    const char* text = R"({
      "name": "Panel",
      "components": [
        {"type": "UIAnalysis", "Component": ["A", "Box/A", "Box", "Nope", 7]},
        {"type": "UIDepth", "Order": 12, "IsUI": true}
      ],
      "children": [
        {"name": "A", "components": [{"type": "UIButtonAnimation", "BtnScale": 1, "TarTrf": "Box"}]},
        {"name": "Box", "children": [
          {"name": "A", "components": [{"type": "UIButtonAnimation", "BtnScale": "Huge"}]}
        ]},
        {"name": "C", "components": [{"type": "UIButtonAnimation", "BtnScale": "None"}, {"type": "UIEventManager"}]}
      ]
    })";
    engine::LogCapture log;
    std::unique_ptr<engine::Node> tree = engine::Template::InstantiateFromText(text, "fixture:Panel");
    ASSERT_TRUE(tree);
    engine::Node* panel = tree.get();

    auto* depth = panel->GetComponent<UIDepth>();
    ASSERT_TRUE(depth);
    EXPECT_EQ(depth->Order, 12);
    EXPECT_TRUE(depth->IsUI);

    auto* a = panel->Find("A")->GetComponent<UIButtonAnimation>();
    EXPECT_EQ(a->BtnScale, BtnScaleType::Big);
    EXPECT_EQ(a->TarTrf.Get(), panel->Find("Box"));
    auto* boxA = panel->Find("Box/A")->GetComponent<UIButtonAnimation>();
    EXPECT_EQ(boxA->BtnScale, BtnScaleType::Small);  // the default stays
    EXPECT_TRUE(log.Contains("fixture:Panel: UIButtonAnimation \"BtnScale\" must be"));
    EXPECT_EQ(panel->Find("C")->GetComponent<UIButtonAnimation>()->BtnScale, BtnScaleType::None);
    EXPECT_TRUE(panel->Find("C")->GetComponent<UIEventManager>());

    // The analyser keeps list order: the first "A" wins the name, and
    // entries that name nothing are reported and skipped.
    EXPECT_TRUE(log.Contains("\"Component\" names no node \"Nope\""));
    EXPECT_TRUE(log.Contains("\"Component\" entry 4 is not a node path"));
    UIObjectMap map = panel->GetComponent<UIAnalysis>()->PanelAnalysis();
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at("A").Get(), panel->Find("A"));
    EXPECT_EQ(map.at("Box").Get(), panel->Find("Box"));
    EXPECT_TRUE(log.Contains("two listed nodes are named \"A\""));
}

}  // namespace
}  // namespace pawtrove::test
