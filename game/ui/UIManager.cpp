#include "game/ui/UIManager.h"
#include "engine/core/Globals.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

namespace {

void Erase(std::vector<std::string>& list, const std::string& tag) {
    list.erase(std::remove(list.begin(), list.end(), tag), list.end());
}

nlohmann::ordered_json DumpNode(const engine::Node& node) {
    nlohmann::ordered_json j;
    j["name"] = node.Name();
    j["active"] = node.ActiveSelf();
    if (auto* text = node.GetComponent<engine::Text>()) j["text"] = text->text;
    if (auto* image = node.GetComponent<engine::Image>()) {
        if (!image->sprite.empty()) j["sprite"] = image->sprite;
        if (image->imageType == engine::ImageType::Filled) j["fill"] = image->fillAmount;
    }
    if (node.localScale != engine::Vec3::One())
        j["scale"] = {node.localScale.x, node.localScale.y, node.localScale.z};
    if (node.ChildCount() > 0) {
        auto& children = j["children"] = nlohmann::ordered_json::array();
        for (const auto& child : node.Children()) children.push_back(DumpNode(*child));
    }
    return j;
}

}  // namespace

std::shared_ptr<UIBase> UIManager::Find(const std::string& uiTag) {
    for (auto& [tag, screen] : UIs)
        if (tag == uiTag) return screen;
    return nullptr;
}

bool UIManager::Shown(const std::string& uiTag) {
    auto it = UIState.find(uiTag);
    return it != UIState.end() && it->second;
}

UIBase* UIManager::GetUI(const std::string& uiTag) {
    return Find(uiTag).get();
}

// Screens are held by a local shared_ptr across their calls: a call may
// destroy its own screen (DestroyUI from a tap) and must not free the object
// it is running in.

void UIManager::ShowUI(const std::string& UITag) {
    std::shared_ptr<UIBase> screen = Find(UITag);
    if (screen) {
        Erase(UITags, UITag);
        UITags.push_back(UITag);
    } else {
        screen = UIScreenRegistry::Create(UITag);
        if (!screen) {
            engine::Log::Error("UIManager.ShowUI: no screen class is registered for \"" + UITag + "\"");
            return;
        }
        screen->OnCreate(UITag);
        if (!screen->ThisPanel) {
            engine::Log::Error("UIManager.ShowUI: \"" + UITag +
                               "\" has no panel; the screen does not appear");
            return;
        }
        UIs.emplace_back(UITag, screen);
        UITags.push_back(UITag);
        UIState[UITag] = true;
    }
    ++screen->showCount_;
    SetUILayer(UITag);
    if (!Shown(UITag)) screen->OnShow();
    UIState[UITag] = true;
    screen->OnFocused();
}

void UIManager::SetUILayer(const std::string& UITag) {
    std::shared_ptr<UIBase> screen = Find(UITag);
    if (!screen) return;
    Erase(UIStack, UITag);
    auto at = std::find_if(UIStack.begin(), UIStack.end(), [&](const std::string& other) {
        std::shared_ptr<UIBase> s = Find(other);
        return s && s->PanelLayer <= screen->PanelLayer;
    });
    UIStack.insert(at, UITag);

    const int n = Canvas ? Canvas->ChildCount() : 0;
    for (size_t i = 0; i < UIStack.size(); ++i)
        if (std::shared_ptr<UIBase> s = Find(UIStack[i])) s->SetUILayer(n - 1 - int(i));
}

void UIManager::Refocus(const std::string& UITag) {
    if (UIStack.size() > 1) {
        // Only closing the top hands the focus down. A screen closed below
        // the top stays listed: TopUI does not change, and closing the top
        // later refocuses it. Whatever looks for shown screens skips it.
        if (UIStack.front() == UITag) {
            UIStack.erase(UIStack.begin());
            if (std::shared_ptr<UIBase> below = Find(UIStack.front())) below->OnRefocused();
        }
    } else {
        Erase(UIStack, UITag);
    }
}

void UIManager::HideUI(const std::string& UITag) {
    std::shared_ptr<UIBase> screen = Find(UITag);
    if (!screen || !Shown(UITag)) return;
    screen->OnLostFocus();
    screen->OnHide();
    UIState[UITag] = false;
    Refocus(UITag);
}

void UIManager::HideAll() {
    UIStack.clear();
    // A snapshot: a screen's OnHide may show or create another screen.
    auto screens = UIs;
    for (auto& [tag, screen] : screens) {
        if (!Shown(tag) || !Find(tag)) continue;
        screen->OnHide();
        screen->OnLostFocus();
        UIState[tag] = false;
    }
}

void UIManager::DestroyUI(const std::string& UITag) {
    std::shared_ptr<UIBase> screen = Find(UITag);
    if (!screen) return;
    screen->OnLostFocus();
    screen->OnDestroy();
    UIs.erase(std::remove_if(UIs.begin(), UIs.end(), [&](const auto& e) { return e.first == UITag; }),
              UIs.end());
    UIState.erase(UITag);
    Erase(UITags, UITag);
    Refocus(UITag);
    // Unlike a hidden screen, a destroyed one has nothing left to stand for
    // in the stack: leaving it there would make TopUI name a screen that
    // does not exist.
    Erase(UIStack, UITag);
}

bool UIManager::IsUIActiveByTag(const std::string& uiTag) {
    return Find(uiTag) && Shown(uiTag);
}

std::string UIManager::TopUI() {
    return UIStack.empty() ? std::string("None") : UIStack.front();
}

void UIManager::Awake() {
    Claim(this);
    // The game holds 60 frames a second, and with MultiTouchEnabled off (the
    // start scene's choice) only the first finger on the screen acts, so a
    // second finger cannot press a button while the first claims a cell.
    engine::Device::SetTargetFrameRate(60);
    engine::Device::SetMultiTouchEnabled(MultiTouchEnabled);
    Canvas = Target2DCanvas;
    UICamera = ShowCamera;
    GetNode()->dontDestroyOnLoad = true;
}

void UIManager::Start() {
    ShowUI(UITagType::UIFirstLoad);
}

// Walk by index, re-reading the length each step: screens shown or hidden by
// an Update take effect in this same walk as far as the index reaches them.

void UIManager::Update() {
    for (size_t i = 0; i < UITags.size(); ++i) {
        const std::string tag = UITags[i];
        if (!Shown(tag)) continue;
        if (std::shared_ptr<UIBase> screen = Find(tag)) screen->Update();
    }
}

void UIManager::FixedUpdate() {
    for (size_t i = 0; i < UITags.size(); ++i) {
        const std::string tag = UITags[i];
        if (!Shown(tag)) continue;
        if (std::shared_ptr<UIBase> screen = Find(tag)) screen->FixedUpdate();
    }
}

nlohmann::ordered_json UIManager::DumpStack() {
    nlohmann::ordered_json stack = nlohmann::ordered_json::array();
    for (const auto& tag : UIStack) stack.push_back(tag);
    return stack;
}

nlohmann::ordered_json UIManager::DumpScreens() {
    nlohmann::ordered_json screens = nlohmann::ordered_json::object();
    for (const auto& [tag, screen] : UIs) {
        const engine::Node* panel = screen->ThisPanel.Get();
        screens[tag] = panel ? DumpNode(*panel) : nlohmann::ordered_json();
    }
    return screens;
}

bool UIManager::TapByName(const std::string& name, std::string& why) {
    engine::Node* target = nullptr;
    std::string inactiveIn;
    for (const auto& tag : UIStack) {
        if (!Shown(tag)) continue;
        std::shared_ptr<UIBase> screen = Find(tag);
        engine::Node* panel = screen ? screen->ThisPanel.Get() : nullptr;
        if (!panel) continue;
        engine::Node* found = engine::FindNodeByName(panel, name);
        if (found && found->ActiveInHierarchy()) {
            target = found;
            break;
        }
        if (found && inactiveIn.empty()) inactiveIn = tag;
    }
    if (!target) {
        why = inactiveIn.empty() ? "no shown screen has a node \"" + name + "\""
                                 : "\"" + name + "\" in " + inactiveIn + " is not active";
        return false;
    }
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) {
        why = "there is no event system to deliver the tap";
        return false;
    }
    engine::EventSystem::TapResult result = events->TapNode(target);
    if (result.reached) return true;
    if (engine::Node* hit = result.hit.Get())
        why = "\"" + name + "\" is covered: the tap hits \"" + hit->Name() + "\"";
    else
        why = "\"" + name + "\" cannot be hit: no raycast target at its centre";
    return false;
}

namespace {
// The screen tables start empty in a fresh process; the screens in them go
// without a call, as when the process ends.
const bool kJoined = engine::Globals::Join("pawtrove::UIManager screens", [] {
    UIManager::UIs.clear();
    UIManager::UIState.clear();
    UIManager::UITags.clear();
    UIManager::UIStack.clear();
    UIManager::Canvas.Reset();
    UIManager::UICamera.Reset();
});
}  // namespace

}  // namespace pawtrove
