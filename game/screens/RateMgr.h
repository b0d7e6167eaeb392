#pragma once
// When the game asks for a store rating: now and then after a won level, at
// least 90 seconds after the last time it asked (or after start), never on
// the first level and never again once the player has rated.
#include "engine/core/Component.h"
#include "engine/core/Globals.h"
#include "engine/core/Object.h"

namespace pawtrove {

class RateMgr : public engine::Component, public engine::SceneOwned<RateMgr> {
  public:
    static constexpr float kInterval = 90;  // seconds between two pop-ups

    const char* TypeName() const override { return "RateMgr"; }

    float PassedTime = 0;  // seconds since the last pop-up or since start

    // The completed-level screen asks when it gains focus.
    void Rate();
    bool EnableRate() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace pawtrove
