#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace throng {

// What the command line asked for.
struct RunOptions {
    bool headless = false;
    std::optional<long long> frames;
    float frameTime = 1.0f / 60.0f;
    std::string scene;
    std::string dataDir;
    std::uint32_t seed = 0;
    bool seedGiven = false;
};

struct ParseResult {
    // Set when the run should stop at once with this status (help, version, bad options).
    std::optional<int> exitCode;
    RunOptions options;
};

// Parses argv. Help and version print to standard output; a bad option prints one line and
// the usage to standard error and gives exit code 2.
ParseResult parseCommandLine(int argc, const char* const* argv);

} // namespace throng
