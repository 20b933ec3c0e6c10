#pragma once
// What a test that opens a real window needs: whether there is a display, and Mesa's driver
// kept loaded for LeakSanitizer.
#include <cstdlib>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace throng::testing {

inline bool haveDisplay() {
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(v);
        if (value && *value) {
            return true;
        }
    }
    return false;
}

// Mesa unloads its driver when the last window closes, and LeakSanitizer then cannot name
// the library whose globals held the memory. Kept resident, the driver's memory stays
// reachable and anything left over is reported with the library's name (lsan.supp).
inline void keepGlDriversLoaded() {
    for (const char* lib : {"libGL.so.1", "libEGL.so.1", "libGLX_mesa.so.0", "libEGL_mesa.so.0",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                            "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"}) {
        dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
}

} // namespace throng::testing

// Skips the test without a display, unless the run was meant to have one (ctest's xvfb-run).
#define THRONG_NEED_DISPLAY()                                                                      \
    do {                                                                                           \
        if (!::throng::testing::haveDisplay()) {                                                   \
            if (std::getenv("THRONG_REQUIRE_DISPLAY")) {                                           \
                FAIL() << "this run was meant to have a display (xvfb-run)";                       \
            }                                                                                      \
            GTEST_SKIP() << "no display; ctest runs this under xvfb-run";                          \
        }                                                                                          \
        ::throng::testing::keepGlDriversLoaded();                                                  \
    } while (false)
