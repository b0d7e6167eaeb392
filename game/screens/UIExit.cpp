/*
 * Builds the exit prompt from its template and turns its three buttons into quitting, opening the
 * store page or just closing. OnCreate loads the panel before binding, because OnClick works by
 * comparing the tapped node with the nodes bound there.
 */
#include "game/screens/UIExit.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "game/platform/MusicManager.h"
#include "game/screens/GameLinks.h"
#include "game/ui/AnimationUtility.h"
#include "game/ui/UILayer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

void UIExit::RegisterScreen() {
    UIScreenRegistry::Register<UIExit>(UITagType::UIExit);
}

void UIExit::OnCreate(const std::string& UITag) {
    // When the panel fails to load, the layer, the buttons and the messages are left alone.
    if (!LoadPanel(UITag, PanelSource::Template)) return;
    PanelLayer = int32_t(UILayer::High);
    BindUIObjects();
    ReceiveMessage();
}

void UIExit::BindUIObjects() {
    Root = GetUIObject("Root");
    Yes = BindClick("Yes");
    RateUs = BindClick("RateUs");
    Close = BindClick("Close");
}

void UIExit::OnHide() {
    MusicManager::Instance().PlayShotMusic("Close", 1);
    if (ThisPanel) ThisPanel->SetActive(false);
}

void UIExit::OnFocused() {
    MusicManager::Instance().PlayShotMusic("PopOpen", 2);
    if (engine::Node* root = Root.Get()) {
        // A second opening restarts the drop-in rather than racing the first.
        engine::TweenManager::Main().KillTarget(root);
        AnimationUtility::DownUpAnimation(root, kDropInTime);
    }
    OnComponentsFocused();
}

void UIExit::OnClick(engine::Node* node) {
    // A null node would otherwise equal an empty Yes reference and request a quit.
    if (!node) return;
    if (node == Yes.Get()) {
        if (engine::Application* app = engine::Application::Current())
            app->RequestQuit();
        else
            engine::Log::Info("UIExit: no application to quit");
    } else if (node == RateUs.Get()) {
        // The result is ignored, so the prompt closes even when the package id is unusable and no
        // store page opens.
        GameLinks::OpenStorePage();
        UIManager::HideUI(UITagType::UIExit);
    } else if (node == Close.Get()) {
        UIManager::HideUI(UITagType::UIExit);
    }
}

}  // namespace pawtrove
