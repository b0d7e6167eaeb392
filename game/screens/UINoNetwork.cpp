#include "game/screens/UINoNetwork.h"

#include "engine/device/Device.h"
#include "game/ui/UILayer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

void UINoNetwork::RegisterScreen() {
    UIScreenRegistry::Register<UINoNetwork>(UITagType::UINoNetwork);
}

void UINoNetwork::OnCreate(const std::string& UITag) {
    if (!LoadPanel(UITag, PanelSource::Template)) return;
    // The top layer: the notice covers the game, including the play screen
    // that the loading screen shows after it and any pop-up opened later,
    // so the board and buttons behind it take no taps until it goes.
    PanelLayer = int32_t(UILayer::High);
    BindUIObjects();
    ReceiveMessage();
}

void UINoNetwork::BindUIObjects() {
    Close = BindClick("Close");
}

void UINoNetwork::OnFocused() {
    OnComponentsFocused();
}

void UINoNetwork::Update() {
    if (engine::Device::InternetReachability() != engine::Reachability::NotReachable)
        UIManager::HideUI(UITagType::UINoNetwork);
}

void UINoNetwork::OnClick(engine::Node* node) {
    // The null test matters when the template has no Close button: its Ref is then empty and would
    // match a null node.
    if (node && node == Close.Get()) UIManager::HideUI(UITagType::UINoNetwork);
}

}  // namespace pawtrove
