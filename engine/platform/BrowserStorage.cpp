#include "engine/platform/BrowserStorage.hpp"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

// NOLINTBEGIN: the page's JavaScript, as Emscripten's macro takes it
EM_JS(int, throngPageHoldsSaveLock, (),
      { return Module.throngSave && Module.throngSave.locked ? 1 : 0; });
EM_JS(void, throngPageFlushSave, (), {
    if (Module.throngSave) {
        Module.throngSave.flush();
    }
});
// NOLINTEND

namespace throng::browser {

bool holdsSaveLock() {
    return throngPageHoldsSaveLock() != 0;
}

void flushSave() {
    throngPageFlushSave();
}

} // namespace throng::browser
#endif
