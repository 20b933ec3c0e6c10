#pragma once

namespace throng {

// Keeps every shared library loaded so far (the GL driver with its compiler and window-system
// libraries among them) in memory until the process ends. GL drivers are not made to be
// unloaded and loaded again inside one process, and tools that look at the process at exit
// (leak checkers, profilers) can then still name the code the memory belongs to.
void keepLoadedLibrariesResident();

} // namespace throng
