/*
 * Steps four words of state: reseed() fills them from one seed and next() moves them on. Each
 * range() or value() draws once, except a whole-number range with b <= a, which draws nothing and
 * leaves the sequence where it was.
 */
#include "engine/core/Random.hpp"

namespace throng {

void Random::reseed(std::uint32_t seed) {
    // Spread the seed over the four words so that nearby seeds give unrelated sequences.
    auto mix = [](std::uint32_t v) {
        v ^= v >> 16;
        v *= 0x7feb352dU;
        v ^= v >> 15;
        v *= 0x846ca68bU;
        v ^= v >> 16;
        return v;
    };
    x_ = mix(seed);
    y_ = mix(x_ ^ 0x9e3779b9U);
    z_ = mix(y_ ^ 0x85ebca6bU);
    w_ = mix(z_ ^ 0xc2b2ae35U);
    // From four zero words next() would give 0 for ever.
    if ((x_ | y_ | z_ | w_) == 0) {
        w_ = 1;
    }
}

std::uint32_t Random::next() {
    std::uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

int Random::range(int a, int b) {
    if (b <= a) {
        return a;
    }
    // Subtracted in 64 bits, since -2000000000 to 2000000000 spans more than an int holds.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(a + static_cast<std::int64_t>(next() % span));
}

float Random::value() {
    return static_cast<float>(static_cast<double>(next()) / 4294967295.0);
}

float Random::range(float a, float b) {
    return static_cast<float>(a + (static_cast<double>(b) - a) * value());
}

} // namespace throng
