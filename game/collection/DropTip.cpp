#include "game/collection/DropTip.h"

#include "engine/device/Device.h"
#include "engine/tween/TweenManager.h"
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

void DropTip::DropIn() {
    EnableHideByBackKey = false;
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

bool DropTip::BackKeyCloses(const std::string& uiTag) const {
    return EnableHideByBackKey && UIManager::TopUI() == uiTag && engine::Device::BackPressedThisFrame();
}

}  // namespace pawtrove
