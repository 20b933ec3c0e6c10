// A fixture that plays Level1 (or another scene) headless with a data folder of its own, which goes
// with it, so a test never touches a player's save or another test's.
#pragma once

#include "app/Game.hpp"
#include "meta/SaveLoad.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <utility>

namespace throng {

class HeadlessLevelTest : public ::testing::Test {
  protected:
    // `scene` is where the game goes after the menu's first frame; none stays in the menu.
    explicit HeadlessLevelTest(const std::string& folder, std::string scene = "Level1")
        : data_(std::filesystem::temp_directory_path() /
                ("throng-" + folder + "-" + std::to_string(::getpid()))),
          scene_(std::move(scene)), game_(options()) {
        EXPECT_TRUE(game_.start());
    }
    ~HeadlessLevelTest() override {
        SaveLoadSystem::SaveLoad::ForgetFolder();
        std::filesystem::remove_all(data_);
    }
    RunOptions options() const {
        RunOptions o;
        o.headless = true;
        o.scene = scene_;
        o.dataDir = data_.string();
        return o;
    }

    std::filesystem::path data_;
    std::string scene_;
    Game game_;
};

} // namespace throng
