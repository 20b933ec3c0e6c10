#pragma once
#include "app/Replay.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace throng {

// Reads a replay. None, with `error` naming the line and the fault in one sentence, when the
// text is not a replay of this format or breaks one of its rules.
std::optional<Replay> parseReplay(std::string_view text, std::string& error);
std::optional<Replay> readReplayFile(const std::string& path, std::string& error);

} // namespace throng
