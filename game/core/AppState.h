#pragma once
// The entry of the game: a component on the start scene that brings the
// process-wide managers up in a fixed order, keeps the persisted count of
// minutes played and drives the clock-based managers once a frame.
#include "engine/core/Component.h"
#include "engine/core/Globals.h"

namespace pawtrove {

class AppState : public engine::Component, public engine::SceneOwned<AppState> {
  public:
    const char* TypeName() const override { return "AppState"; }

    static int RecordedMinutes();
    static void SetRecordedMinutes(int v);

    float GamePassedTime = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool) override {}
    void OnApplicationFocus(bool) override {}

    // One frame's share of the minute counter (scaled seconds).
    void AddPlayTime(float seconds);
};

}  // namespace pawtrove
