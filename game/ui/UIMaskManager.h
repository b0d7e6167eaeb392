#pragma once
// The full-screen touch blocker. Animations that must not be interrupted by
// taps (coins flying to the counter, the board revealing a claim) request it
// and cancel it when they end; requests are counted, so overlapping
// animations keep the blocker up until the last one ends.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Globals.h"
#include "engine/core/Node.h"

namespace pawtrove {

class UIMaskManager : public engine::Component, public engine::SceneOwned<UIMaskManager> {
  public:
    const char* TypeName() const override { return "UIMaskManager"; }

    // Set in the scene: the node that covers the screen and catches touches.
    engine::Ref<engine::Node> MaskObj;

    static inline engine::Ref<engine::Node> StaticMaskObj;
    static inline int32_t MaskRequestTime = 0;

    // At creation: no open request, blocker hidden.
    void Awake() override;

    // Shows the blocker and counts one request.
    static void RequestMask();
    // Counts one request off (never below 0); hides the blocker when this was
    // the last open request.
    static void CancelMask();
    // Drops every open request and hides the blocker (result screens, which
    // must take taps whatever animation was left running).
    static void ForceCancelMask();
};

}  // namespace pawtrove
