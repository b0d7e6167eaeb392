#pragma once
// The shape the collection's small pop-ups share: the body ("Root") drops
// in from below (0.35 s) when the tip gains focus and the back key may close it only
// once it has landed (a back press during the entrance would otherwise
// close a tip the player never saw); it plays "Close" and drops out again
// when the tip hides, and the panel is switched off when it is gone. On a
// short canvas (a tablet held sideways) the body is scaled down to stay
// clear of the edges and of the advert banner.
//
// A tip names its identifier and layer once; its panel is the template
// "UIPrefab\<identifier>". It binds its own nodes (BindUIObjects, with
// "Root" bound here) and adds to the common steps through the hooks.
#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "game/ui/UIBase.h"

namespace pawtrove {

class DropTip : public UIBase {
  public:
    // `popSound`: "PopOpen" (volume 2) on every focus.
    DropTip(const char* uiTag, UILayer layer, bool popSound)
        : tag_(uiTag), layer_(layer), popSound_(popSound) {}

    engine::Ref<engine::Node> Root;
    // Set when the drop-in has landed, cleared on every focus.
    bool EnableHideByBackKey = false;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnHide() override;
    void Update() override;

  protected:
    // On every focus, before the drop-in.
    virtual void OnTipFocused() {}
    // When the drop-out has ended and the panel is off.
    virtual void OnGone() {}
    // The back key, pressed while it may close the tip (see BackKeyCloses).
    virtual void OnBackKey();

    // Back key off, Root fitted to the canvas, then its drop-in; the back
    // key is on when it lands.
    void DropIn();
    // Root's scale: 1 where the body fits the canvas, less where it does not.
    void FitRoot();
    // The drop-out of Root, then the panel off and OnGone (unless the tip
    // was shown again meanwhile, which stops the drop-out).
    void DropOut();
    // True in the frame after the back key was pressed while it may close
    // the tip and the tip was the top screen. The press is acted on a frame
    // late on purpose: the screens below read the same press in its own
    // frame and must still find this tip on top, or one press would close
    // the tip and act on the screen under it as well (the play screen would
    // open its exit prompt).
    bool BackKeyCloses();
    const char* Tag() const { return tag_; }

  private:
    const char* tag_;
    UILayer layer_;
    bool popSound_;
    bool backPending_ = false;
};

}  // namespace pawtrove
