#pragma once
#include <cstddef>
#include <vector>

namespace throng {

// How loud a stretch of samples is: the loudest sample and the root mean square, as plain
// amplitudes (1 is full scale) and in decibels below full scale.
struct Levels {
    float peak = 0.0f;
    float rms = 0.0f;
    float peakDb() const;
    float rmsDb() const;
};

// Over `count` samples of `samples` from `first` on (all channels alike).
Levels measureLevels(const std::vector<float>& samples, std::size_t first = 0,
                     std::size_t count = static_cast<std::size_t>(-1));

} // namespace throng
