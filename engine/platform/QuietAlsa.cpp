#include "engine/platform/QuietAlsa.hpp"

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace throng {

#if defined(__linux__)
namespace {
// The shape of ALSA's snd_lib_error_handler_t, declared here so that the game needs neither
// ALSA's headers nor a link against it: SDL may load it itself at run time.
extern "C" void dropAlsaError(const char*, int, const char*, int, const char*, ...) {}
using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);
} // namespace

void silenceAlsaErrors() {
    // Never closed: the handler must stay in place while SDL holds the library.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) {
        return;
    }
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
    auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) {
        set(dropAlsaError);
    }
}
#else
void silenceAlsaErrors() {}
#endif

} // namespace throng
