#pragma once
// The screen manager. Screens are opened, hidden and ordered only through
// these static operations, by UITagType identifier:
//
// - A screen is created by the first ShowUI of its identifier and then kept
//   for the process (until DestroyUI).
// - UIStack lists the shown screens, index 0 on top, ordered by PanelLayer
//   (highest first) and, within a layer, most recently shown first. The
//   panels take the last places among the canvas's children in stack order,
//   so the top of the stack is drawn in front.
// - Every frame and physics step the shown screens get Update/FixedUpdate,
//   in UITags order (a screen moves to the end of UITags when it is shown).
//
// The component sits on the node that holds the 2D canvas and is reached as
// UIManager::Current(); its statics are process-wide, and a reset of the
// process state (engine::Globals) empties them without calling the screens.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Globals.h"
#include "engine/core/Node.h"
#include "game/ui/UIBase.h"

namespace pawtrove {

class UIManager : public engine::Component, public engine::SceneOwned<UIManager> {
  public:
    const char* TypeName() const override { return "UIManager"; }

    // Set in the scene.
    bool MultiTouchEnabled = false;
    engine::Ref<engine::Node> Target2DCanvas;  // parents every screen panel
    engine::Ref<engine::Node> ShowCamera;      // the camera that shows the canvas

    // Copies of the scene settings, for screens and the animation helpers.
    static inline engine::Ref<engine::Node> Canvas;
    static inline engine::Ref<engine::Node> UICamera;

    // Identifier -> screen, in order of creation.
    static inline std::vector<std::pair<std::string, std::shared_ptr<UIBase>>> UIs;
    // Identifier -> shown.
    static inline std::map<std::string, bool> UIState;
    // Order of the per-frame calls.
    static inline std::vector<std::string> UITags;
    // Shown screens, index 0 = top. A screen hidden while below the top
    // stays listed (see HideUI); a destroyed one never does.
    static inline std::vector<std::string> UIStack;

    // Creates the screen if needed, puts it on the stack, shows and focuses it.
    static void ShowUI(const std::string& UITag);
    // Loses focus and hides a shown screen. Closing the top of a stack of
    // two or more refocuses the new top; closing a screen below the top
    // refocuses nobody and leaves it listed in UIStack.
    static void HideUI(const std::string& UITag);
    // Hides every shown screen and empties the stack; nobody is refocused.
    static void HideAll();
    // Removes a screen for good (OnLostFocus, OnDestroy; the screen below
    // is refocused when it was the top); a later ShowUI creates it anew.
    static void DestroyUI(const std::string& UITag);
    static bool IsUIActiveByTag(const std::string& uiTag);
    // The identifier on top, or "None" for an empty stack.
    static std::string TopUI();
    // The screen object, nullptr when it has not been created.
    static UIBase* GetUI(const std::string& uiTag);

    // Engine hooks: creation, before the first frame, per frame, per physics step.
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // --- For the application: state dump and scripted taps ---------------
    // UIStack as it stands, top first (a screen hidden below the top is
    // still listed there until the top closes).
    static nlohmann::ordered_json DumpStack();
    // Identifier -> node tree of every created screen's panel: name, active
    // (the node's own flag), and where present text, fill (a Filled image),
    // scale (when not 1,1,1) and children; null for a panel that is gone.
    static nlohmann::ordered_json DumpScreens();
    // Taps the first active node of that name in the shown screens, top
    // screen first, through the event system at the node's centre, as a
    // finger would. False with the reason when no shown screen has it, or
    // when something in front of it takes the tap instead.
    static bool TapByName(const std::string& name, std::string& why);

  private:
    static std::shared_ptr<UIBase> Find(const std::string& uiTag);
    static bool Shown(const std::string& uiTag);
    // Places the identifier in UIStack by layer and reorders the panels.
    static void SetUILayer(const std::string& UITag);
    // After a screen closed: the screen below the top gets OnRefocused.
    static void Refocus(const std::string& UITag);
};

}  // namespace pawtrove
