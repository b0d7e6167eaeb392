/*
 * Gives screens their common plumbing: taking a panel under the canvas, finding its nodes by name,
 * and bringing taps and bus messages back to the screen. LoadPanel has to succeed first, since it
 * sets ThisPanel and fills UIObjects, which GetUIObject and BindClick read. The callbacks made
 * here hold the screen through a weak_ptr, so a shared_ptr must already own it; otherwise they do
 * nothing.
 */
#include "game/ui/UIBase.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/ui/UIEventManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPrefabMgr.h"

namespace pawtrove {

void UIBase::OnShow() {
    if (engine::Node* panel = ThisPanel.Get()) panel->SetActive(true);
}

void UIBase::OnHide() {
    if (engine::Node* panel = ThisPanel.Get()) panel->SetActive(false);
}

void UIBase::OnDestroy() {
    if (engine::Node* panel = ThisPanel.Get()) panel->Destroy();
}

void UIBase::SendMsg(const std::string& msgType, const std::string& msgKey, std::any msgValue) {
    MessageMgr::SendMessage(msgType, MessageKeyValue{msgKey, std::move(msgValue)});
}

void UIBase::ReceiveMsg(const std::string& msgType, MessageDelegate receiveAct) {
    if (!receiveAct) return;
    // The bus never forgets a handler, but a destroyed screen must not be
    // called: hold the screen weakly and go quiet once it is gone.
    std::weak_ptr<UIBase> self = weak_from_this();
    // The locked pointer also keeps the screen from being freed while act runs, even if act makes
    // its owner let go of it.
    MessageMgr::AddMsgListener(msgType, [self, act = std::move(receiveAct)](const MessageKeyValue& kv) {
        if (auto alive = self.lock()) act(kv);
    });
}

void UIBase::SetUILayer(int layer) {
    if (engine::Node* panel = ThisPanel.Get()) panel->SetSiblingIndex(layer);
}

bool UIBase::LoadPanel(const std::string& uiTag, PanelSource source) {
    engine::Node* canvas = UIManager::Canvas.Get();
    if (!canvas) {
        engine::Log::Error("UIBase: no UI canvas for the panel of \"" + uiTag +
                           "\" (UIManager has no Target2DCanvas)");
        return false;
    }
    engine::Node* panel = nullptr;
    if (source == PanelSource::Template) {
        std::unique_ptr<engine::Node> tree = engine::Template::Instantiate("UIPrefab\\" + uiTag);
        if (!tree) return false;  // the template loader has said why
        panel = canvas->AddChild(std::move(tree));
    } else {
        UIPrefabMgr* store = UIPrefabMgr::Current();
        if (!store) {
            engine::Log::Error("UIBase: no UIPrefabMgr in the scene for the pre-placed panel \"" + uiTag +
                               "\"");
            return false;
        }
        panel = store->UseUIPrefabByTag(uiTag);
        if (!panel) return false;
        panel->SetParent(canvas);  // keeps the local layout
    }
    // Reached only with a panel in hand, so the failed paths above leave ThisPanel and UIObjects
    // as they were.
    ThisPanel = panel;
    // A panel without a UIAnalysis still counts as loaded, but UIObjects is not filled from it.
    if (auto* analysis = panel->GetComponent<UIAnalysis>())
        UIObjects = analysis->PanelAnalysis();
    else
        engine::Resources::LogOnce("UIBase: the panel of \"" + uiTag +
                                   "\" has no UIAnalysis; it names no nodes");
    return true;
}

engine::Node* UIBase::GetUIObject(const std::string& name) {
    auto it = UIObjects.find(name);
    // A listed name whose reference has gone null is treated like an unlisted one.
    engine::Node* node = it != UIObjects.end() ? it->second.Get() : nullptr;
    if (!node) {
        const engine::Node* panel = ThisPanel.Get();
        engine::Resources::LogOnce("UIBase: the panel \"" + (panel ? panel->Name() : std::string("?")) +
                                   "\" lists no node \"" + name + "\"");
    }
    return node;
}

engine::Node* UIBase::BindClick(const std::string& name) {
    engine::Node* node = GetUIObject(name);
    if (!node) return nullptr;
    std::weak_ptr<UIBase> self = weak_from_this();
    // Assigning replaces the node's earlier OnClick, so binding the same node twice still gives
    // one call per tap.
    UIEventManager::Get(node)->OnClick = [self](engine::Node* clicked) {
        if (auto alive = self.lock()) alive->OnClick(clicked);
    };
    return node;
}

std::function<void()> UIBase::PanelHider() {
    std::weak_ptr<UIBase> self = weak_from_this();
    // Copied now, to compare later: if shows is 3 and another show raises showCount_ to 4 before
    // the animation ends, the call returns and the panel stays active.
    const uint64_t shows = showCount_;
    return [self, shows] {
        auto screen = self.lock();
        if (!screen || screen->showCount_ != shows) return;
        if (engine::Node* panel = screen->ThisPanel.Get()) panel->SetActive(false);
    };
}

void UIBase::OnComponentsFocused() {
    // OnFocused must not add or remove entries in UIComponents, because the loop holds iterators
    // into that vector.
    for (auto& c : UIComponents)
        if (c && c->ComponentState) c->OnFocused();
}

void UIBase::OnComponentsRefocused() {
    for (auto& c : UIComponents)
        if (c && c->ComponentState) c->OnRefocused();
}

}  // namespace pawtrove
