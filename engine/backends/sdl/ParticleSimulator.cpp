/*
 * Ages and moves particles on the CPU, drops expired ones and, while the effect emits, adds new
 * ones at a rate whose fraction carries over between steps.
 */
#include "engine/backends/sdl/ParticleSimulator.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Particle::Alpha() const {
    if (life <= 0) return 0;
    float t = age / life;
    float in = std::min(1.0f, t * 8.0f);
    // At 0.8 of its life a particle has faded to (1 - 0.8) / 0.4 = 0.5.
    float out = t > 0.6f ? std::max(0.0f, (1.0f - t) / 0.4f) : 1.0f;
    return in * out;
}

void ParticleSimulator::Step(float dt, bool emitting, Vec3 origin) {
    if (dt < 0) dt = 0;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        // Held at zero so that a step beyond 1.25 s stops a particle instead of reversing it.
        p.velocity = p.velocity * std::max(0.0f, 1.0f - 0.8f * dt);
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!emitting) {
        carry_ = 0;
        return;
    }
    carry_ += emissionRate * dt;
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    while (carry_ >= 1.0f) {
        carry_ -= 1.0f;
        // A full pool still pays off the debt, so no backlog bursts out later.
        if (particles_.size() >= maxParticles) continue;
        Particle p;
        Vec3 spread{unit(rng_), 0, unit(rng_)};
        p.position = origin + spread * 0.15f;
        p.velocity = Normalized(Vec3{spread.x * 0.7f, 1.0f, spread.z * 0.7f}) *
                     (startSpeed * (0.8f + 0.2f * unit(rng_)));
        p.life = lifetime * (0.85f + 0.15f * unit(rng_));
        p.size = startSize * (0.8f + 0.2f * unit(rng_));
        particles_.push_back(p);
    }
}

}  // namespace engine
