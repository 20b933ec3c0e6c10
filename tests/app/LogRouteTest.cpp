/*
 * Writes through LogRoute into a scratch folder on the real disk, with a string stream in place of
 * standard error, and then compares what each of the two received. The fixture clears the folder
 * around every test, because a route carries the log of one run over to the next. The default
 * folder depends on environment variables, so that test changes the process's environment through
 * a guard that puts it back.
 */
#include "app/LogRoute.hpp"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <unistd.h>
#include <utility>
#include <vector>

namespace throng {
namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A state folder of the test's own.
class LogRouteTest : public ::testing::Test {
  protected:
    LogRouteTest()
        : folder_(fs::temp_directory_path() / ("throng-log-" + std::to_string(::getpid()))) {
        // Leftovers go first as well: an old log would be moved to throng.log.1 by the next route.
        // The folder itself is not created here, so the route has to make it.
        fs::remove_all(folder_);
    }
    ~LogRouteTest() override { fs::remove_all(folder_); }

    fs::path folder_;
};

TEST_F(LogRouteTest, StandardErrorHearsProblemsAndTheFileEveryLine) {
    struct Case {
        bool verbose;
        std::string err;
    };
    for (const Case& c : {Case{false, "careful\nstop\nheadless run: 3 frames\n"},
                          Case{true, "s 1 m 1 v 1\ncareful\nstop\nheadless run: 3 frames\n"}}) {
        std::ostringstream err;
        {
            LogRoute route(folder_, c.verbose, err);
            EXPECT_EQ(route.file(), folder_ / "throng.log");
            route.write(LogLevel::Debug, "s 1 m 1 v 1");
            route.write(LogLevel::Warning, "careful");
            route.write(LogLevel::Error, "stop");
            route.report("headless run: 3 frames");
        }
        EXPECT_EQ(err.str(), c.err) << "verbose " << c.verbose;
        // Both cases leave the same four lines, Debug included, and the second does not append to
        // the first: each route starts a new file.
        EXPECT_EQ(fileText(folder_ / "throng.log"),
                  "s 1 m 1 v 1\ncareful\nstop\nheadless run: 3 frames\n");
    }
}

TEST_F(LogRouteTest, TheRunBeforeIsKeptAndTheOneBeforeThatGoes) {
    std::ostringstream err;
    for (const char* line : {"first run", "second run", "third run"}) {
        // The temporary route dies at the end of the statement, so each pass is one whole run,
        // closed before the next one opens the folder.
        LogRoute(folder_, false, err).write(LogLevel::Debug, line);
    }
    EXPECT_EQ(fileText(folder_ / "throng.log"), "third run\n");
    EXPECT_EQ(fileText(folder_ / "throng.log.1"), "second run\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(LogRouteTest, AFullFileSaysSoOnceAndTakesNoMore) {
    std::ostringstream err;
    LogRoute route(folder_, false, err);
    const std::string line(1023, 'x'); // a kibibyte with its line feed
    const std::uintmax_t lines = LogRoute::kCapBytes / 1024;
    for (std::uintmax_t i = 0; i < lines + 100; ++i) {
        route.write(LogLevel::Debug, line);
    }
    route.write(LogLevel::Warning, "late warning");
    const std::string text = fileText(folder_ / "throng.log");
    EXPECT_LE(text.size(), LogRoute::kCapBytes + 200);
    EXPECT_EQ(text.find("late warning"), std::string::npos);
    // The search starts at size() - 2 to step over the final line feed and stop at the one before
    // the last line.
    EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1),
              "log: the rest of this run's lines are not kept (the file is full at 4 MiB)\n");
    EXPECT_EQ(err.str(), "late warning\n") << "standard error still hears the problems";
}

TEST_F(LogRouteTest, AFolderThatCannotBeMadeIsOneWarningAndTheRunGoesOn) {
    // A plain file now has the folder's name, so no folder can be made beneath it.
    std::ofstream(folder_.string()) << "a file where the folder should be";
    std::ostringstream err;
    LogRoute route(folder_ / "throng", false, err);
    EXPECT_TRUE(route.file().empty());
    route.write(LogLevel::Debug, "quiet");
    route.write(LogLevel::Warning, "careful");
    const std::string said = err.str();
    EXPECT_TRUE(said.starts_with("log: cannot create the folder " + (folder_ / "throng").string()))
        << said;
    EXPECT_TRUE(said.ends_with("; this run keeps no log file\ncareful\n")) << said;
}

// Sets environment variables for one test and puts back what was there.
class Environment {
  public:
    void set(const char* name, const char* value) {
        const char* was = std::getenv(name);
        // The old value is copied before setenv, which may overwrite what getenv pointed to.
        kept_.emplace_back(name, was ? std::optional<std::string>(was) : std::nullopt);
        ::setenv(name, value, 1);
    }
    ~Environment() {
        // Newest first: when HOME was set twice, its first entry holds the original value and must
        // be put back last.
        for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
            if (it->second) {
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                ::unsetenv(it->first.c_str());
            }
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

TEST(LogRouteFolder, IsUnderXdgStateHomeOrTheHomesLocalState) {
    Environment env;
    env.set("XDG_STATE_HOME", "/srv/state");
    env.set("HOME", "/home/player");
    EXPECT_EQ(LogRoute::defaultFolder(), fs::path("/srv/state/throng"));
    env.set("XDG_STATE_HOME", "");
    EXPECT_EQ(LogRoute::defaultFolder(), fs::path("/home/player/.local/state/throng"));
    // A relative one would follow the working folder: ignored.
    env.set("XDG_STATE_HOME", "state");
    EXPECT_EQ(LogRoute::defaultFolder(), fs::path("/home/player/.local/state/throng"));
    // XDG_STATE_HOME is still the relative one, so no usable folder is left.
    env.set("HOME", "");
    EXPECT_FALSE(LogRoute::defaultFolder());
}

} // namespace
} // namespace throng
