/*
 * Hands each line to the sink, if one is set, and separately keeps a copy while capturing is on.
 */
#include "engine/core/Log.hpp"

#include <algorithm>

namespace throng {

void Log::write(LogLevel level, std::string_view line) {
    if (sink_) {
        sink_(level, line);
    }
    if (capturing_) {
        captured_.emplace_back(line);
    }
}

bool Log::contains(std::string_view line) const {
    return std::find(captured_.begin(), captured_.end(), line) != captured_.end();
}

} // namespace throng
