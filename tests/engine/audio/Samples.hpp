#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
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

// The largest change from one sample to the next.
inline float largestStep(const std::vector<float>& samples) {
    float step = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        step = std::max(step, std::abs(samples[i] - samples[i - 1]));
    }
    return step;
}

} // namespace throng::testing
