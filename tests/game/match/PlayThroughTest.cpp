// A whole seeded play-through the way `throng --headless --autoplay --matches 3` plays it: the
// menu's play button, the match, the results, the bonus video, the wheel, and back to the
// menu, three times. Its lines, hashes included, are stored: every build on
// every compiler must print them. A commit that changes how the game plays on purpose updates
// them and says why; any other change is a fault in determinism.
#include "app/Game.hpp"
#include "app/Options.hpp"
#include "meta/SaveLoad.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace throng::testing {
namespace {

const std::vector<std::string> kStoredPlayThrough = {
    "result=victory place=1 ganks=4 coins=87 level=Level2 ring=5.4 alive=46.0 "
    "hash=82485da8d9f687a8",
    "result=timeout place=2 ganks=2 coins=105 level=Level3 ring=5.4 alive=180.0 "
    "hash=b283bf6f11b39da0",
    "result=victory place=1 ganks=4 coins=55 level=Level3 ring=5.4 alive=24.2 "
    "hash=63cb32c2df1f4e15",
    "summary matches=3 victories=2 coins=12 ganks=10 wins_saved=2",
};

std::vector<std::string> playThrough(const std::string& dataDir) {
    const char* argv[] = {"throng",       "--headless", "--autoplay",   "--matches", "3",
                          "--seed",       "3",          "--frame-time", "0.1",       "--data-dir",
                          dataDir.c_str()};
    const ParseResult parsed = parseCommandLine(static_cast<int>(std::size(argv)), argv);
    EXPECT_FALSE(parsed.exitCode);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(runGame(parsed.options), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    SaveLoadSystem::SaveLoad::ForgetFolder();
    std::vector<std::string> lines;
    std::istringstream stream(out);
    // Every line of standard output: nothing but the results and the summary may go there.
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(PlayThrough, ASeededRunThroughEveryScreenPrintsTheStoredLines) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("throng-playthrough-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    EXPECT_EQ(playThrough(dir.string()), kStoredPlayThrough);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace throng::testing
