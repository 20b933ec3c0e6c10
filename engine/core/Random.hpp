#pragma once
#include <cstdint>

namespace throng {

// The engine's one seedable random generator (xorshift128). Every component draws from the
// same sequence, so a reseed changes what every later draw gives.
class Random {
  public:
    explicit Random(std::uint32_t seed = 1) { reseed(seed); }

    void reseed(std::uint32_t seed);

    // A whole number from a below b: one of a .. b-1. Gives a when b <= a.
    int range(int a, int b);
    // A real number from a to b, both ends included.
    float range(float a, float b);
    // A real number from 0 to 1, both ends included.
    float value();

    std::uint32_t next();

  private:
    std::uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};

} // namespace throng
