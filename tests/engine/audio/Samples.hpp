#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

namespace throng::testing {

inline constexpr int kRate = 22050;

// The loudest sample, either channel.
inline float peak(const std::vector<float>& samples) {
    float p = 0.0f;
    for (float s : samples) {
        p = std::max(p, std::abs(s));
    }
    return p;
}

} // namespace throng::testing
