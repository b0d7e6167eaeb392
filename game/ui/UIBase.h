#pragma once
// The base of every 2D screen. A screen is a plain object that UIManager
// creates the first time its identifier is shown and keeps for the process;
// its panel (ThisPanel) is a node under the UI canvas. UIManager calls the
// life-cycle operations, always in this pattern:
//   first show          OnCreate, OnFocused   (the panel is active from its creation)
//   show while hidden   OnShow, OnFocused
//   show while shown    OnFocused             (after moving to the top of its layer)
//   hide                OnLostFocus, OnHide   (the screen below gets OnRefocused)
//   destroy             OnLostFocus, OnDestroy
// and Update / FixedUpdate once a frame / physics step while shown.
//
// Every screen follows one shape: OnCreate gets the panel (LoadPanel), sets
// PanelLayer, binds its nodes by name from UIObjects (BindUIObjects, with
// BindClick for the ones that take taps, all routed to OnClick(node)) and
// registers its bus listeners (ReceiveMessage). OnShow activates the panel,
// OnHide deactivates it, OnDestroy destroys it.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "game/core/MessageMgr.h"
#include "game/ui/UIAnalysis.h"
#include "game/ui/UIComponentBase.h"
#include "game/ui/UILayer.h"

namespace pawtrove {

class UIBase : public std::enable_shared_from_this<UIBase> {
  public:
    virtual ~UIBase() = default;

    // The screen's root node, a child of UIManager::Canvas.
    engine::Ref<engine::Node> ThisPanel;
    // One of the UILayer values, or 0 for a screen that sets none.
    int32_t PanelLayer = 0;

    // OnCreate and OnFocused are each screen's own. The rest default to the
    // common shape: nothing per frame, no bus listeners, OnShow / OnHide
    // (de)activate the panel, OnDestroy destroys it, OnRefocused passes the
    // step on to the sub-components; a screen overrides only what it adds.
    virtual void OnCreate(const std::string& UITag) = 0;
    virtual void OnFocused() = 0;
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnShow();
    virtual void OnRefocused() { OnComponentsRefocused(); }
    virtual void OnLostFocus() {}
    virtual void OnHide();
    virtual void OnDestroy();
    virtual void ReceiveMessage() {}

    // Sends a message on the bus with the key and value wrapped together.
    void SendMsg(const std::string& msgType, const std::string& msgKey, std::any msgValue = {});
    // Listens on the bus for the life of this screen: once the screen object
    // is gone (DestroyUI) its handler is silent instead of calling into it.
    void ReceiveMsg(const std::string& msgType, MessageDelegate receiveAct);
    // Moves ThisPanel to that position among the canvas's children (its
    // drawing position); nothing while there is no panel.
    void SetUILayer(int layer);

    // Name -> node of the panel, from its UIAnalysis.
    UIObjectMap UIObjects;
    // Sub-components that receive the focus steps (see UIComponentBase).
    std::vector<std::unique_ptr<UIComponentBase>> UIComponents;

    // Looks the screen's nodes up in UIObjects; called from OnCreate.
    virtual void BindUIObjects() {}
    virtual void BindUIComponent() {}
    // Every tap of a node bound with BindClick; compare the node's name.
    virtual void OnClick(engine::Node* node) {}

  protected:
    enum class PanelSource { Template, PrePlaced };

    // The first steps of every OnCreate: takes the panel (the template
    // "UIPrefab\<uiTag>", or the pre-placed panel of that name), makes it
    // ThisPanel under UIManager::Canvas keeping its local layout, and fills
    // UIObjects from the panel's UIAnalysis. False, with ThisPanel left
    // empty, when there is no panel; UIManager then drops the screen.
    bool LoadPanel(const std::string& uiTag, PanelSource source);
    // The node of that name in UIObjects; nullptr (logged once) when the
    // panel does not list it.
    engine::Node* GetUIObject(const std::string& name);
    // GetUIObject, and its taps go to OnClick (through a UIEventManager).
    engine::Node* BindClick(const std::string& name);
    // Forward the focus steps to the sub-components whose state is on.
    void OnComponentsFocused();
    void OnComponentsRefocused();

    // For an OnHide that closes with an animation: the returned call
    // deactivates the panel, now or when the animation ends, unless the
    // screen has been shown again in between. It goes by the screen's own
    // count of shows, not by UIManager's state, which still says "shown"
    // while OnHide runs (the screen is marked hidden after it returns), so a
    // panel hidden at once would otherwise stay on the screen, off the stack.
    std::function<void()> PanelHider();

  private:
    friend class UIManager;
    // Raised by UIManager::ShowUI on every show.
    uint64_t showCount_ = 0;
};

}  // namespace pawtrove
