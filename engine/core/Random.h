#pragma once
// The one random source of the game, seeded once (--seed) so that a run is
// repeatable. Everything that draws goes through here.
#include <cstdint>

namespace engine {

class Random {
  public:
    static void Seed(uint64_t seed);
    // Whole number in [min, max) (max exclusive); min when max <= min.
    static int Range(int min, int max);
    // Real number in [min, max] (both inclusive, as game tables expect).
    static float Range(float min, float max);
    // Real number in [0, 1].
    static float Value();
    static uint64_t Next();
};

}  // namespace engine
