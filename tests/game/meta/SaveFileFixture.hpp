#pragma once
#include "engine/core/Engine.hpp"
#include "meta/SaveLoad.hpp"
#include "tests/game/support/TestWorld.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace throng::testing {

// A file's bytes as they are on disk, scrambled lines and all; empty when there is none.
inline std::string rawText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An engine whose data folder is a fresh directory of its own, with the save file pointed at
// it and the log captured.
class SaveFileTest : public ::testing::Test {
  protected:
    void SetUp() override { startEngine(dir_.path()); }
    void TearDown() override { engine_.reset(); }

    // The old engine is ended before the new one opens the folder, and capture starts before
    // UseFolder so that its messages are caught too.
    void startEngine(const std::filesystem::path& folder) {
        engine_.reset();
        engine_ = makeTestEngine(folder);
        engine_->log().capture(true);
        SaveLoadSystem::SaveLoad::UseFolder(*engine_);
    }

    Engine& engine() { return *engine_; }
    const std::filesystem::path& dir() const { return dir_.path(); }
    std::filesystem::path savePath() const { return dir_.path() / "data.qv"; }

    // The file's lines as stored, and unscrambled.
    std::vector<std::string> storedLines() const {
        return engine_->dataFolder().readAllLines("data.qv");
    }
    // EncryptDecrypt is its own inverse, so the same call serves here and in writePlain.
    std::vector<std::string> plainLines() const {
        std::vector<std::string> lines = storedLines();
        for (auto& line : lines) {
            line = SaveLoadSystem::SaveLoad::EncryptDecrypt(line);
        }
        return lines;
    }
    void writePlain(const std::vector<std::string>& lines) {
        std::vector<std::string> scrambled;
        for (const auto& line : lines) {
            scrambled.push_back(SaveLoadSystem::SaveLoad::EncryptDecrypt(line));
        }
        ASSERT_TRUE(engine_->dataFolder().writeAllLines("data.qv", scrambled));
    }
    // Counts lines, not occurrences: a line holding the text twice counts once.
    int logLinesWith(const std::string& part) const {
        int count = 0;
        for (const auto& line : engine_->log().captured()) {
            count += line.find(part) != std::string::npos;
        }
        return count;
    }

    // zeros(3) gives "0,0,0", and zeros(0) an empty string.
    static std::string zeros(int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += i == 0 ? "0" : ",0";
        }
        return text;
    }
    static std::vector<std::string> defaultLines() {
        return {"0", zeros(28), zeros(16), zeros(14), "1", "1", "1", "0", "0", "0", "0", "0", "0"};
    }

  private:
    // Declared before the engine so that it is destroyed after it.
    TestFolder dir_;
    std::unique_ptr<Engine> engine_;
};

} // namespace throng::testing
