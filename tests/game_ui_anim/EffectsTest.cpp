// The frame-driven effects: the pulse loop, the breathing hint marker, the
// constant rotation and the drag-to-turn area.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/ui/CoinAnimation.h"
#include "game/ui/ForcedScroll.h"
#include "game/ui/GridContent.h"
#include "game/ui/OnPanelDrag.h"
#include "game/ui/Rotator.h"
#include "game/ui/ScaleLoopAni.h"
#include "game/ui/TipItemAni.h"
#include "tests/game_ui_anim/AnimTestBed.h"

namespace pawtrove::test {
namespace {

using EffectsTest = AnimTestBed;

bool Near(engine::Vec3 a, engine::Vec3 b, float eps = 1e-3f) {
    return (a - b).Length() < eps;
}

ScaleLoopAni* PulsingNode(engine::Node* node) {
    node->localScale = {2, 2, 2};
    return node->AddComponent<ScaleLoopAni>();
}

TEST_F(EffectsTest, PulseGrowsTenPercentAndBackEverySevenTenthsAndRepeats) {
    engine::Node* button = CanvasNode("Button", {360, 640});
    ScaleLoopAni* pulse = PulsingNode(button);
    EXPECT_EQ(pulse->TrfScale, engine::Vec3(2, 2, 2));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        RunFor(0.35f);
        EXPECT_NEAR(button->localScale.x, 2.2f, 0.01f);
        RunFor(0.35f);
        EXPECT_NEAR(button->localScale.x, 2.0f, 0.01f);
    }
}

TEST_F(EffectsTest, PulseOnAnotherNodeSwitchedOffMidwayRestsAtItsOwnSize) {
    engine::Node* holder = CanvasNode("Holder", {0, 0});
    engine::Node* hand = CanvasNode("Hand", {10, 10});
    hand->localScale = {0.5f, 0.5f, 1};
    holder->SetActive(false);
    auto* pulse = holder->AddComponent<ScaleLoopAni>();
    pulse->TargetTrf = hand;
    holder->SetActive(true);
    RunFor(0.2f);
    ASSERT_GT(hand->localScale.x, 0.51f);
    pulse->SetAniState(false);
    EXPECT_EQ(hand->localScale, engine::Vec3(0.5f, 0.5f, 1));
    EXPECT_FALSE(pulse->IsPulsing());
    RunFor(1);
    EXPECT_EQ(hand->localScale, engine::Vec3(0.5f, 0.5f, 1));
    EXPECT_EQ(engine::TweenManager::Main().ActiveCount(), 0);

    pulse->SetAniState(true);
    RunFor(0.35f);
    EXPECT_NEAR(hand->localScale.x, 0.55f, 0.005f);
}

// The loop lives only while its node is in the scene and active: hidden or
// destroyed, nothing keeps running behind it.
TEST_F(EffectsTest, PulseStopsWhenItsNodeGoesInactiveOrIsDestroyed) {
    engine::Node* hidden = CanvasNode("Hidden", {0, 0});
    PulsingNode(hidden);
    engine::Node* destroyed = CanvasNode("Destroyed", {0, 0});
    PulsingNode(destroyed);
    RunFor(0.2f);
    EXPECT_EQ(engine::TweenManager::Main().ActiveCount(), 2);

    hidden->SetActive(false);
    const engine::Vec3 frozen = hidden->localScale;
    destroyed->Destroy();
    RunFor(1);
    EXPECT_EQ(engine::TweenManager::Main().ActiveCount(), 0);
    EXPECT_EQ(hidden->localScale, frozen);

    // Shown again, it starts over from its own size.
    hidden->SetActive(true);
    EXPECT_EQ(hidden->localScale, engine::Vec3(2, 2, 2));
    EXPECT_EQ(engine::TweenManager::Main().ActiveCount(), 1);
}

TEST_F(EffectsTest, HintMarkerBreathesFromNothingToFullSizeAndBackPerPhysicsStep) {
    engine::Node* marker = eng.GetScene().CreateNode("Tip");
    marker->SetActive(false);
    marker->localScale = {0.8f, 1, 0.8f};
    auto* mesh = marker->AddComponent<engine::MeshRenderer>();
    mesh->color = {0.2f, 0.4f, 0.6f, 1};
    auto* tip = marker->AddComponent<TipItemAni>();
    marker->SetActive(true);

    EXPECT_EQ(marker->localScale, engine::Vec3(0, 0, 0));
    // No board in this scene: the marker keeps its tint, half transparent.
    EXPECT_EQ(mesh->color, (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));

    // Steps of 0.02 up to full size, then down again: one second each way.
    std::vector<float> shares;
    for (int step = 0; step < 110; ++step) {
        tip->FixedUpdate();
        shares.push_back(tip->CurScale);
    }
    EXPECT_NEAR(shares[0], 0.02f, 1e-5f);
    const auto peak = std::find(shares.begin(), shares.end(), 1.0f) - shares.begin();
    EXPECT_NEAR(double(peak), 49, 1);
    const auto back = std::find(shares.begin() + peak, shares.end(), 0.0f) - shares.begin();
    EXPECT_NEAR(double(back), 99, 2);
    // Never past full size nor turned inside out, and up again from nothing.
    for (float v : shares) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 1);
    }
    ASSERT_LT(size_t(back) + 1, shares.size());
    EXPECT_NEAR(shares[size_t(back) + 1], 0.02f, 1e-5f);
    EXPECT_TRUE(Near(marker->localScale, engine::Vec3(0.8f, 1, 0.8f) * tip->CurScale));

    // Re-shown, it starts from nothing again.
    marker->SetActive(false);
    marker->SetActive(true);
    EXPECT_EQ(tip->CurScale, 0);
    EXPECT_EQ(marker->localScale, engine::Vec3(0, 0, 0));
}

TEST_F(EffectsTest, HintMarkerPaceFollowsThePhysicsClock) {
    engine::Node* marker = eng.GetScene().CreateNode("Tip");
    auto* tip = marker->AddComponent<TipItemAni>();
    RunFor(0.5f);  // 25 fixed steps of 0.02 s
    EXPECT_NEAR(tip->CurScale, 0.5f, 0.03f);
}

TEST_F(EffectsTest, RotatorTurnsBySpeedTimesFrameTimeAboutItsOwnAxes) {
    engine::Node* wheel = eng.GetScene().CreateNode("Wheel");
    auto* rotator = wheel->AddComponent<Rotator>();
    rotator->direction = {0, 0, -1};
    rotator->speed = 90;
    RunFor(2);
    EXPECT_NEAR(wheel->localEuler.z, -180, 0.01f);
    EXPECT_EQ(wheel->localEuler.x, 0);
    EXPECT_EQ(wheel->localEuler.y, 0);
}

// A turn about the node's own axes is its rotation followed by the turn;
// Euler angles that simply add would be wrong as soon as two axes mix.
TEST_F(EffectsTest, RotateLocalComposesWithTheCurrentRotation) {
    struct Case {
        engine::Vec3 start, turn;
    };
    for (const Case& c :
         {Case{{0, 0, 0}, {0, 30, 0}}, Case{{30, 0, 0}, {0, 45, 0}}, Case{{10, 20, 30}, {5, -15, 40}},
          Case{{0, 90, 0}, {60, 0, 0}}, Case{{80, 10, 0}, {20, 0, 0}}}) {
        engine::Node node;
        node.localEuler = c.start;
        RotateLocal(node, c.turn);
        const engine::Mat4 want = engine::Mat4::RotationEuler(c.start) * engine::Mat4::RotationEuler(c.turn);
        const engine::Mat4 got = engine::Mat4::RotationEuler(node.localEuler);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(got.m[i], want.m[i], 1e-4f) << "element " << i;
    }
}

TEST_F(EffectsTest, PanelDragTurnsTheModelAgainstTheFingerWhileEnabled) {
    engine::Node* area = CanvasNode("DragArea", {360, 640}, {720, 600});
    area->AddComponent<engine::Image>();
    auto* drag = area->AddComponent<OnPanelDrag>();
    engine::Node* model = eng.GetScene().CreateNode("Model");
    drag->TarTrf = model;

    auto swipe = [&](float fromX, float toX) {
        const float y = 640;
        events.PointerDown({fromX, y});
        Frame();
        for (int i = 1; i <= 4; ++i) {
            events.PointerMove({fromX + (toX - fromX) * float(i) / 4, y});
            Frame();
        }
        events.PointerUp({toX, y});
        Frame();
    };
    // The turn counts from where the drag began: the first move past the
    // drag threshold (a quarter of each swipe here).
    OnPanelDrag::DragEnable = true;
    swipe(200, 300);  // dragged from 225 to 300
    EXPECT_NEAR(model->localEuler.y, -15, 1e-3f);
    swipe(400, 350);  // back from 387.5 to 350
    EXPECT_NEAR(model->localEuler.y, -7.5f, 1e-3f);

    OnPanelDrag::DragEnable = false;
    swipe(200, 500);
    EXPECT_NEAR(model->localEuler.y, -7.5f, 1e-3f);
    OnPanelDrag::DragEnable = true;
}

}  // namespace
}  // namespace pawtrove::test

namespace pawtrove::test {
namespace {

TEST_F(EffectsTest, TemplatesSetEveryWidgetsFields) {
    engine::LogCapture log;
    engine::Node* root = Instantiate("Widgets/AllWidgets", canvas);
    ASSERT_TRUE(root);
    auto* coins = root->Find("Coins")->GetComponent<CoinAnimation>();
    EXPECT_EQ(coins->AniCostType, CostType::Silver);
    EXPECT_EQ(coins->CostObj, "3DPrefab\\SilverObj");
    EXPECT_EQ(coins->TargetObjs.size(), 3u);
    EXPECT_EQ(root->Find("Diamonds")->GetComponent<CoinAnimation>()->AniCostType, CostType::Diamond);
    // An unknown kind is named in one line and keeps the default.
    EXPECT_EQ(root->Find("BadKind")->GetComponent<CoinAnimation>()->AniCostType, CostType::Coin);
    EXPECT_EQ(log.Count("AniCostType"), 1);

    engine::Node* hand = root->Find("Hand");
    auto* pulse = root->Find("Pulse")->GetComponent<ScaleLoopAni>();
    EXPECT_EQ(pulse->TargetTrf.Get(), hand);
    EXPECT_EQ(pulse->TrfScale, engine::Vec3(2, 2, 2));
    auto* spinner = root->Find("Spinner")->GetComponent<Rotator>();
    EXPECT_EQ(spinner->direction, engine::Vec3(0, 1, 0));
    EXPECT_EQ(spinner->speed, 45);
    EXPECT_FLOAT_EQ(root->Find("Tip")->GetComponent<TipItemAni>()->ScaleSpace, 0.05f);
    auto* pager = root->Find("Pager")->GetComponent<ForcedScroll>();
    EXPECT_EQ(pager->content.Get(), root->Find("Pager/Strip"));
    EXPECT_EQ(pager->WIDTH, 400);
    EXPECT_EQ(root->Find("Turn")->GetComponent<OnPanelDrag>()->TarTrf.Get(), hand);
    auto* grid = root->Find("Grid")->GetComponent<GridContent>();
    EXPECT_EQ(grid->UnlockType, UnlockType::Coin);
    EXPECT_EQ(grid->ItemPrefab, "Lists/PlainCell");
}

}  // namespace
}  // namespace pawtrove::test
