#pragma once
// The least figure over a benchmark's repetitions, reported beside Google Benchmark's median
// (`--benchmark_repetitions=N`): on a shared machine the other work only ever adds time, so the
// least of several rounds is the nearest to what the code itself costs, and the median says
// how far a round usually strays from it. Applied to every counter, ratios included.
#include <algorithm>
#include <vector>

namespace throng::bench {

inline double leastOf(const std::vector<double>& rounds) {
    return rounds.empty() ? 0.0 : *std::min_element(rounds.begin(), rounds.end());
}

} // namespace throng::bench
