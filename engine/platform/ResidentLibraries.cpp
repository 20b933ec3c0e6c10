#include "engine/platform/ResidentLibraries.hpp"

#if defined(__linux__)
#include <cstddef>
#include <dlfcn.h>
#include <link.h>
#endif

namespace throng {

#if defined(__linux__)
namespace {
int pin(dl_phdr_info* info, std::size_t, void*) {
    if (info->dlpi_name && info->dlpi_name[0]) {
        // Takes no new reference to anything not loaded; marks what is loaded as resident.
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}
} // namespace

void keepLoadedLibrariesResident() {
    dl_iterate_phdr(pin, nullptr);
}
#else
void keepLoadedLibrariesResident() {}
#endif

} // namespace throng
