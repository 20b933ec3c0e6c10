#pragma once
// The processor time this thread has used, in seconds. The benchmarks share a busy machine
// with other work: wall-clock time there counts the moments the thread waited for a core as
// well, which made the game and the bare engines beside it differ from run to run by more
// than the work they did. Processor time counts only the work.
#include <ctime>

namespace throng::bench {

inline double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace throng::bench
