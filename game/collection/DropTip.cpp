/*
 * Runs the entrance, the exit and the back key of a small pop-up whose body is the Root node.
 * Focus fits Root to the canvas and starts the drop-in, whose landing turns the back key on;
 * hiding starts the drop-out, whose end switches the panel off and calls OnGone. Both movements
 * act on the same node, so each first stops what is still running there. The back key is polled in
 * Update and passes through a one-frame delay held in backPending_.
 */
#include "game/collection/DropTip.h"

#include <algorithm>

#include "engine/device/Device.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/MusicManager.h"
#include "game/ui/AnimationUtility.h"
#include "game/ui/UIManager.h"

namespace pawtrove {

namespace {

constexpr float kDropTime = 0.35f;
// Canvas units kept free above and below the body, the banner's among
// them, and what a title ribbon adds above the body's own box.
constexpr float kEdgeRoom = 110;
constexpr float kRibbonRoom = 72;

}  // namespace

void DropTip::OnCreate(const std::string& UITag) {
    if (!LoadPanel(UITag, PanelSource::Template)) return;
    PanelLayer = int32_t(layer_);
    Root = GetUIObject("Root");
    BindUIObjects();
    ReceiveMessage();
}

void DropTip::OnFocused() {
    if (popSound_) MusicManager::Instance().PlayShotMusic("PopOpen", 2);
    OnTipFocused();
    DropIn();
    OnComponentsFocused();
}

void DropTip::OnHide() {
    MusicManager::Instance().PlayShotMusic("Close", 1);
    DropOut();
}

void DropTip::Update() {
    if (BackKeyCloses()) OnBackKey();
}

void DropTip::OnBackKey() {
    UIManager::HideUI(tag_);
}

void DropTip::FitRoot() {
    engine::Node* root = Root.Get();
    engine::Node* canvasNode = UIManager::Canvas.Get();
    const auto* canvas = canvasNode ? canvasNode->GetComponent<engine::Canvas>() : nullptr;
    const auto* rect = root ? root->GetComponent<engine::RectTransform>() : nullptr;
    if (!canvas || !rect) return;
    const float room = canvas->Size().y - 2 * kEdgeRoom, tall = rect->sizeDelta.y + kRibbonRoom;
    // On a canvas 750 high with a body of 900, room is 530 and tall is 972, so the scale is about
    // 0.55. A canvas of 1280 gives 1060 / 972, which is held at 1: the body is never enlarged, nor
    // shrunk below half.
    const float scale = std::clamp(room / tall, 0.5f, 1.0f);
    root->localScale = engine::Vec3(scale, scale, 1);
}

void DropTip::DropIn() {
    EnableHideByBackKey = false;
    backPending_ = false;
    FitRoot();
    engine::Node* root = Root.Get();
    // A drop-out still running from a quick close must not finish over the drop-in.
    if (root) engine::TweenManager::Main().KillTarget(root);
    std::weak_ptr<UIBase> self = weak_from_this();
    AnimationUtility::DownUpAnimation(root, kDropTime, [self] {
        if (auto alive = self.lock()) static_cast<DropTip&>(*alive).EnableHideByBackKey = true;
    }).SetUpdate(true);
}

void DropTip::DropOut() {
    EnableHideByBackKey = false;
    backPending_ = false;
    engine::Node* root = Root.Get();
    if (root) engine::TweenManager::Main().KillTarget(root);
    // Captured by value, so the panel is still dealt with when the tip object has gone before the
    // drop-out ends; only OnGone needs a living tip.
    std::function<void()> hidePanel = PanelHider();
    std::weak_ptr<UIBase> self = weak_from_this();
    AnimationUtility::UpDownAnimation(root, kDropTime, [self, hidePanel] {
        hidePanel();
        auto alive = std::static_pointer_cast<DropTip>(self.lock());
        engine::Node* panel = alive ? alive->ThisPanel.Get() : nullptr;
        // Shown again while dropping out, the tip stays and has not gone.
        if (alive && !(panel && panel->ActiveSelf())) alive->OnGone();
    }).SetUpdate(true);
}

bool DropTip::BackKeyCloses() {
    const bool mayClose = EnableHideByBackKey && UIManager::TopUI() == tag_;
    if (backPending_) {
        // mayClose was worked out anew for this frame, so a press in frame 10 is dropped in frame
        // 11 if another screen has come on top meanwhile.
        backPending_ = false;
        return mayClose;
    }
    backPending_ = mayClose && engine::Device::BackPressedThisFrame();
    return false;
}

}  // namespace pawtrove
