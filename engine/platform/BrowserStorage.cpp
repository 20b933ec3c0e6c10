/*
 * Carries the save-lock query and the flush from C++ to the page's Module.throngSave object.
 */
#include "engine/platform/BrowserStorage.hpp"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

// The page's side, in JavaScript.
EM_JS(int, throngPageHoldsSaveLock, (),
      { return Module.throngSave && Module.throngSave.locked ? 1 : 0; });
// Without Module.throngSave the flush is skipped silently, while the lock query above answers 0,
// as for a tab without the lock.
EM_JS(void, throngPageFlushSave, (), {
    if (Module.throngSave) {
        Module.throngSave.flush();
    }
});

namespace throng::browser {

bool holdsSaveLock() {
    return throngPageHoldsSaveLock() != 0;
}

void flushSave() {
    throngPageFlushSave();
}

} // namespace throng::browser
#endif
