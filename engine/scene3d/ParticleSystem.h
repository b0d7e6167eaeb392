#pragma once
// A particle effect. Headless it draws and emits nothing, but whether it
// plays and for how long is real and follows the game's scaled time
// (advanced in Update), so flows that wait on an effect behave as they will
// in the window.
//
// With playOnAwake it starts each time it goes live (the effect node being
// activated) and stops when it goes dead. A one-shot effect stops by itself
// after its duration; a looping one plays until stopped.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class ParticleSystem : public Component {
  public:
    const char* TypeName() const override { return "ParticleSystem"; }

    float duration = 5;  // seconds of one cycle
    bool loop = true;
    bool playOnAwake = true;
    float simulationSpeed = 1;

    // Starts the effect if it is live (node active, component enabled); one
    // that already plays goes on undisturbed (stop it first to restart it).
    // With children, the effects below this node too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool IsPlaying() const { return playing_; }
    // Seconds since it last started (kept after it stops).
    float PlayTime() const { return time_; }
    // Times it was started, for tests and the state dump.
    int64_t PlayCount() const { return playCount_; }

    // Moves a playing effect on by dt seconds (times simulationSpeed).
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void PlaySelf();
    bool playing_ = false;
    float time_ = 0;
    int64_t playCount_ = 0;
};

}  // namespace engine
