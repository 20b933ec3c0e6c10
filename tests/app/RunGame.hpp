/*
 * Lets a test play a whole run and then look at its exit status, its text and its files. A test
 * makes a Scratch, writes input into it, passes the paths to runWith as arguments and checks the
 * RunResult. The folder goes when the Scratch does.
 */
#pragma once
// The game run in this process from a command line, its two output streams captured, and a
// folder of the test's own for what the run writes.
#include "app/Game.hpp"
#include "app/Options.hpp"
#include "meta/SaveLoad.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace throng {

class Scratch {
  public:
    explicit Scratch(const std::string& label)
        : path_(std::filesystem::temp_directory_path() /
                ("throng-run-test-" + label + "-" + std::to_string(::getpid()))) {
        // Process ids come round again, so a folder left by an earlier process could hold old
        // files.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~Scratch() { std::filesystem::remove_all(path_); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

inline void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

struct RunResult {
    int status = 0;
    std::string out;
    std::string err;
};

inline RunResult runWith(std::vector<std::string> args) {
    args.insert(args.begin(), "throng");
    std::vector<const char*> argv;
    // argv points into these strings, so args must not change from here on.
    for (const std::string& a : args) {
        argv.push_back(a.c_str());
    }
    const ParseResult parsed = parseCommandLine(static_cast<int>(argv.size()), argv.data());
    if (parsed.exitCode) {
        return {*parsed.exitCode, "", "bad options"};
    }
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    RunResult run;
    run.status = runGame(parsed.options);
    run.out = ::testing::internal::GetCapturedStdout();
    run.err = ::testing::internal::GetCapturedStderr();
    // Drops the folder this run saved to, so that the next run in the same process does not
    // inherit it.
    SaveLoadSystem::SaveLoad::ForgetFolder();
    return run;
}

} // namespace throng
