#pragma once
// THRONG_ASSERT(cond, message): a contract the code relies on, checked in the test builds.
//
// The test presets define THRONG_ASSERTS; there a broken contract prints where it broke, the
// condition and why it matters, and stops the program, so the test that reached it fails at
// the fault rather than frames later. The release build compiles the check away: the condition
// is never evaluated, so it must not change anything (no draws, no writes).

#ifdef THRONG_ASSERTS

namespace throng::detail {
[[noreturn]] void assertFailed(const char* condition, const char* message, const char* file,
                               int line) noexcept;
} // namespace throng::detail

#define THRONG_ASSERT(cond, message)                                                               \
    ((cond) ? static_cast<void>(0)                                                                 \
            : ::throng::detail::assertFailed(#cond, message, __FILE__, __LINE__))

#else

// Unevaluated, so the names in it still count as used and nothing runs.
#define THRONG_ASSERT(cond, message) static_cast<void>(sizeof(!(cond)))

#endif
