#pragma once
// Drives the store's in-app review: ask for a review flow, and when one is
// granted launch it; a launch that ends without error marks the player as
// having rated. Whether the store really shows its prompt is the store's
// business; the game only learns whether the flow ran.
#include "engine/core/Component.h"
#include "engine/core/Globals.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace pawtrove {

class GoogleRate : public engine::Component, public engine::SceneOwned<GoogleRate> {
  public:
    const char* TypeName() const override { return "GoogleRate"; }

    // Starts the request as a routine resumed once a frame.
    void OpenReview();

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine Review();
};

}  // namespace pawtrove
