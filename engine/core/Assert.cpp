#include "engine/core/Assert.hpp"

#ifdef THRONG_ASSERTS

#include <cstdio>
#include <cstdlib>

namespace throng::detail {

// Straight to stderr and no further: the engine's log may be the very thing that broke.
void assertFailed(const char* condition, const char* message, const char* file, int line) noexcept {
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, condition, message);
    std::fflush(stderr);
    std::abort();
}

} // namespace throng::detail

#endif
