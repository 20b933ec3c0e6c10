/*
 * Measures the peak and root mean square of a stretch of samples and converts them to decibels.
 */
#include "engine/audio/Levels.hpp"

#include <algorithm>
#include <cmath>

namespace throng {

namespace {
float decibels(float amplitude) {
    // Silence gets a finite floor, since the logarithm of zero is minus infinity.
    return amplitude > 0.0f ? 20.0f * std::log10(amplitude) : -200.0f;
}
} // namespace

float Levels::peakDb() const {
    return decibels(peak);
}

float Levels::rmsDb() const {
    return decibels(rms);
}

Levels measureLevels(const std::vector<float>& samples, std::size_t first, std::size_t count) {
    Levels levels;
    // Clamped to the samples there are; a start past the end gives an empty stretch, which
    // measures as zero.
    const std::size_t end =
        first + std::min(count, samples.size() - std::min(first, samples.size()));
    double energy = 0.0;
    for (std::size_t i = first; i < end; ++i) {
        levels.peak = std::max(levels.peak, std::abs(samples[i]));
        energy += static_cast<double>(samples[i]) * samples[i];
    }
    if (end > first) {
        levels.rms = static_cast<float>(std::sqrt(energy / static_cast<double>(end - first)));
    }
    return levels;
}

} // namespace throng
