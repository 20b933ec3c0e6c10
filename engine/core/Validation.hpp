#pragma once
// When the fast paths' validators run: in the builds that check THRONG_ASSERT, on one frame in
// `kValidationPeriod`, chosen by the frame's number alone. A validator recomputes what a fast
// path skipped and asserts that the two agree; it only reads (no draw from the generator, no
// write), so a checked build plays the same match as any other.

#include <cstdint>

namespace throng {

#ifdef THRONG_ASSERTS
inline constexpr bool kValidates = true;
#else
inline constexpr bool kValidates = false;
#endif

// Often enough that a whole match checks each path many times, seldom enough that the full
// recomputations do not slow the test runs much.
inline constexpr std::uint64_t kValidationPeriod = 16;

constexpr bool validatesFrame(std::uint64_t frame) {
    return kValidates && frame % kValidationPeriod == kValidationPeriod - 1;
}

} // namespace throng
