#pragma once
// The shape the collection's small pop-ups share: the body ("Root") drops
// in from below when the tip gains focus and the back key may close it only
// once it has landed (a back press during the entrance would otherwise
// close a tip the player never saw); it drops out again when the tip hides,
// and the panel is switched off when it is gone. On a short canvas (a
// tablet held sideways) the body is scaled down to stay clear of the edges
// and of the advert banner.
#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "game/ui/UIBase.h"

namespace pawtrove {

class DropTip : public UIBase {
  public:
    static constexpr float kDropTime = 0.35f;
    // Canvas units kept free above and below the body, the banner's among
    // them, and what a title ribbon adds above the body's own box.
    static constexpr float kEdgeRoom = 110;
    static constexpr float kRibbonRoom = 72;

    engine::Ref<engine::Node> Root;
    // Set when the drop-in has landed, cleared on every focus.
    bool EnableHideByBackKey = false;

  protected:
    // The common first steps of OnCreate: the template panel on `layer`,
    // the bound nodes, the bus listeners. False when there is no panel.
    bool CreateOn(const std::string& uiTag, UILayer layer);
    // Back key off, Root fitted to the canvas, then its drop-in; the back
    // key is on when it lands.
    void DropIn();
    // Root's scale: 1 where the body fits the canvas, less where it does not.
    void FitRoot();
    // The drop-out of Root, then the panel off and `gone` (unless the tip
    // was shown again meanwhile, which stops the drop-out).
    void DropOut(std::function<void()> gone = {});
    // True in the frame after the back key was pressed while it may close
    // the tip and `uiTag` was the top screen. The press is acted on a frame
    // late on purpose: the screens below read the same press in its own
    // frame and must still find this tip on top, or one press would close
    // the tip and act on the screen under it as well (the play screen would
    // open its exit prompt). Called once a frame from Update.
    bool BackKeyCloses(const std::string& uiTag);

  private:
    bool backPending_ = false;
};

}  // namespace pawtrove
