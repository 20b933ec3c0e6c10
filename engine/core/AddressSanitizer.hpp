#pragma once

// THRONG_ASAN is defined when AddressSanitizer watches the heap, with g++ or clang: code that
// keeps its own memory hands it back to the heap then, and heap figures read differently.
#if defined(__SANITIZE_ADDRESS__)
#define THRONG_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define THRONG_ASAN 1
#endif
#endif
