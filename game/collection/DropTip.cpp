#include "game/collection/DropTip.h"

#include <algorithm>

#include "engine/device/Device.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/AnimationUtility.h"
#include "game/ui/UIManager.h"

namespace pawtrove {

bool DropTip::CreateOn(const std::string& uiTag, UILayer layer) {
    if (!LoadPanel(uiTag, PanelSource::Template)) return false;
    PanelLayer = int32_t(layer);
    BindUIObjects();
    ReceiveMessage();
    return true;
}

void DropTip::FitRoot() {
    engine::Node* root = Root.Get();
    engine::Node* canvasNode = UIManager::Canvas.Get();
    const auto* canvas = canvasNode ? canvasNode->GetComponent<engine::Canvas>() : nullptr;
    const auto* rect = root ? root->GetComponent<engine::RectTransform>() : nullptr;
    if (!canvas || !rect) return;
    const float room = canvas->Size().y - 2 * kEdgeRoom, tall = rect->sizeDelta.y + kRibbonRoom;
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

void DropTip::DropOut(std::function<void()> gone) {
    EnableHideByBackKey = false;
    backPending_ = false;
    engine::Node* root = Root.Get();
    if (root) engine::TweenManager::Main().KillTarget(root);
    std::function<void()> hidePanel = PanelHider();
    std::weak_ptr<UIBase> self = weak_from_this();
    AnimationUtility::UpDownAnimation(root, kDropTime, [self, hidePanel, gone] {
        hidePanel();
        auto alive = self.lock();
        engine::Node* panel = alive ? alive->ThisPanel.Get() : nullptr;
        // Shown again while dropping out, the tip stays and has not gone.
        if (gone && !(panel && panel->ActiveSelf())) gone();
    }).SetUpdate(true);
}

bool DropTip::BackKeyCloses(const std::string& uiTag) {
    if (backPending_) {
        backPending_ = false;
        return EnableHideByBackKey && UIManager::TopUI() == uiTag;
    }
    backPending_ =
        EnableHideByBackKey && UIManager::TopUI() == uiTag && engine::Device::BackPressedThisFrame();
    return false;
}

}  // namespace pawtrove
