#pragma once
// Only for programs that link throng_source_content (tests, benchmarks, fuzzers): the game
// itself is never told where its source tree lies.
#include <filesystem>

namespace throng {

// The content folder of the source tree this build came from.
inline std::filesystem::path sourceContentFolder() {
    return THRONG_SOURCE_CONTENT_DIR;
}

} // namespace throng
