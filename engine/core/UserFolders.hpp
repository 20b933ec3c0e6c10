#pragma once
#include <filesystem>

namespace throng {

// A folder of the user's in the freedesktop.org layout: the folder that the environment
// variable `variable` names (XDG_DATA_HOME, XDG_STATE_HOME), or `underHome` inside $HOME when
// it is unset or empty ("." stands in for a missing $HOME).
std::filesystem::path userFolder(const char* variable, const std::filesystem::path& underHome);

} // namespace throng
