#pragma once
#include <cmath>

namespace throng {

// Nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4, -2.5 gives -2).
inline double roundHalfEven(double value) {
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff < 0.5) {
        return floor;
    }
    if (diff > 0.5) {
        return floor + 1.0;
    }
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

inline long long roundToInt(double value) {
    return static_cast<long long>(roundHalfEven(value));
}

// The whole-number quotient of 1 by a per-second rate: 1 for a rate of 1, 0 for 2 or more.
// A rate below 1 is treated as 1 so that a countdown never divides by zero.
inline float rateCountdown(int timesPerSecond) {
    return static_cast<float>(1 / (timesPerSecond < 1 ? 1 : timesPerSecond));
}

} // namespace throng
