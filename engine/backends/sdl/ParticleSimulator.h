#pragma once
// A small CPU particle simulation for one playing ParticleSystem: sparks
// rise from the effect's position, spread, slow down, shrink and fade. The
// window renderer draws them as camera-facing quads.
//
// It has its own seeded generator, so drawing effects never touches the
// game's one random stream (headless and window runs draw the same game).
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float life = 1;
    float size = 0.2f;
    // 0..1: grows in quickly, fades out over the last part of its life.
    float Alpha() const;
};

class ParticleSimulator {
  public:
    explicit ParticleSimulator(uint32_t seed = 1) : rng_(seed) {}

    float emissionRate = 24;  // particles a second while emitting
    float lifetime = 0.9f;    // seconds
    float startSpeed = 1.6f;  // units a second
    float startSize = 0.22f;
    float gravity = -1.2f;  // units a second², along world y
    size_t maxParticles = 256;

    // Ages and moves the particles by dt, drops dead ones and, while
    // `emitting`, adds new ones at `origin` at emissionRate.
    void Step(float dt, bool emitting, Vec3 origin);
    const std::vector<Particle>& Particles() const { return particles_; }
    void Clear() {
        particles_.clear();
        carry_ = 0;
    }

  private:
    std::minstd_rand rng_;
    std::vector<Particle> particles_;
    float carry_ = 0;  // fraction of a particle owed from the last step
};

}  // namespace engine
