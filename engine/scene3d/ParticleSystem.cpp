/*
 * Tracks whether an effect plays and for how long. Play, or OnEnable with playOnAwake, starts the
 * clock through PlaySelf; Update moves it on through Advance until Stop, OnDisable or a one-shot's
 * duration ends it.
 */
#include "engine/scene3d/ParticleSystem.h"

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace engine {

namespace {

template <class F>
void ForEachBelow(ParticleSystem& self, bool withChildren, F&& fn) {
    if (!withChildren || !self.GetNode()) {
        fn(self);
        return;
    }
    std::vector<ParticleSystem*> all;
    self.GetNode()->GetComponentsInChildren(all);
    for (ParticleSystem* p : all) fn(*p);
}

}  // namespace

void ParticleSystem::PlaySelf() {
    if (playing_) return;
    playing_ = true;
    time_ = 0;
    ++playCount_;
}

void ParticleSystem::Play(bool withChildren) {
    // Only live effects start: one on a hidden node waits to be shown.
    ForEachBelow(*this, withChildren, [](ParticleSystem& p) {
        if (p.IsActiveAndEnabled()) p.PlaySelf();
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEachBelow(*this, withChildren, [](ParticleSystem& p) { p.playing_ = false; });
}

void ParticleSystem::Advance(float dt) {
    if (!playing_ || !(dt > 0) || !std::isfinite(dt)) return;
    // An unusable speed freezes the clock while the effect still counts as playing.
    const float speed = std::isfinite(simulationSpeed) && simulationSpeed > 0 ? simulationSpeed : 0;
    time_ += dt * speed;
    // With duration 5 and speed 2, a one-shot ends after 2.5 seconds of dt.
    if (!loop && time_ >= duration) playing_ = false;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    // PlaySelf ignores a playing effect, so clearing this lets the next OnEnable restart it.
    playing_ = false;
}

void ParticleSystem::Update() {
    Advance(engine::Time::DeltaTime());
}

}  // namespace engine
