#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace throng {

// A folder of the user's in the freedesktop.org layout: the folder that the environment
// variable `variable` names (XDG_DATA_HOME, XDG_STATE_HOME), or `underHome` inside $HOME when
// it is unset, empty or relative (a relative one would follow the working folder, as the XDG
// rules say it must not). None, with `why` filled, when $HOME is unset, empty or relative too.
[[nodiscard]] std::optional<std::filesystem::path>
userFolder(const char* variable, const std::filesystem::path& underHome,
           std::string* why = nullptr);

} // namespace throng
