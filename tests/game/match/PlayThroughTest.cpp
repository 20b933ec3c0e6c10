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
    "result=victory place=1 ganks=5 coins=69 level=Level2 ring=3.4 alive=29.3 "
    "hash=05033a56ebf64b00",
    "result=victory place=1 ganks=5 coins=90 level=Level3 ring=3.7 alive=50.3 "
    "hash=aea4766aab065128",
    "result=victory place=1 ganks=4 coins=48 level=Level1 ring=3.7 alive=14.3 "
    "hash=eda14fb1656c04f8",
    "summary matches=3 victories=3 coins=34 ganks=14 wins_saved=3",
=======
    "result=victory place=1 ganks=4 coins=86 level=Level2 ring=5.6 alive=45.0 "
    "hash=78074d5e6844dba0",
    "result=defeat place=4 ganks=0 coins=17 level=Level1 ring=5.6 alive=26.2 hash=871a2af3c746c324",
    "result=victory place=1 ganks=5 coins=66 level=Level2 ring=5.6 alive=21.7 "
    "hash=52680303689475b0",
    "summary matches=3 victories=2 coins=48 ganks=9 wins_saved=2",
>>>>>>> 8fae323 (Levels start with food near every crowd and slower crowds early)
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
