/*
 * Looks a user's folder up in the environment anew at each call: the named variable wins, then
 * $HOME with the subfolder appended, and a null `why` skips the explanation.
 */
#include "engine/core/UserFolders.hpp"

#include <cstdlib>

namespace throng {

std::optional<std::filesystem::path>
userFolder(const char* variable, const std::filesystem::path& underHome, std::string* why) {
    const char* set = std::getenv(variable);
    if (set && *set && std::filesystem::path(set).is_absolute()) {
        return std::filesystem::path(set);
    }
    const char* home = std::getenv("HOME");
    if (home && *home && std::filesystem::path(home).is_absolute()) {
        return std::filesystem::path(home) / underHome;
    }
    // An empty value is reported as not set, like a missing one.
    if (why) {
        *why = std::string(home && *home ? "HOME is not an absolute path" : "HOME is not set") +
               " and " + variable + (set && *set ? " is not an absolute path" : " is not set");
    }
    return std::nullopt;
}

} // namespace throng
