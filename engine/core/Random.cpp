#include "engine/core/Random.h"

#include "engine/core/Globals.h"

namespace engine {

namespace {
// xoshiro256** seeded through splitmix64: fast, good, and the same sequence
// on every platform (std::uniform_*_distribution is not).
struct State {
    uint64_t s[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                     0x2545F4914F6CDD1Dull};
};
Global<State> g_state{"engine::Random"};

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::Seed(uint64_t seed) {
    for (auto& s : g_state->s) s = SplitMix(seed);
}

uint64_t Random::Next() {
    uint64_t* s = g_state->s;
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    // Multiply-shift keeps the draw free of modulo bias for any span we use.
    unsigned __int128 m = (unsigned __int128)Next() * span;
    return int(int64_t(min) + int64_t(uint64_t(m >> 64)));
}

float Random::Value() {
    return float(Next() >> 40) / float((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace engine
