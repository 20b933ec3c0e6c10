#include "engine/core/UserFolders.hpp"

#include <cstdlib>

namespace throng {

std::filesystem::path userFolder(const char* variable, const std::filesystem::path& underHome) {
    const char* set = std::getenv(variable);
    if (set && *set) {
        return set;
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / underHome;
}

} // namespace throng
