// Every file the game reads, put in place as something that is not a plain file of the right
// size: a pipe that would block a read for ever, a device that never ends, a folder, a file
// over its cap, a loop of links. Each reader says so in one line naming the file, and none of
// them hangs or swallows memory.
#include "app/ContentFolder.hpp"
#include "app/ReplayParser.hpp"
#include "content/SourceContent.hpp"
#include "content/levels/LevelData.hpp"
#include "content/levels/LevelFiles.hpp"
#include "content/shop/ShopItems.hpp"
#include "engine/core/Engine.hpp"
#include "meta/SaveLoad.hpp"
#include "tests/app/RunGame.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace throng {
namespace {

namespace fs = std::filesystem;

enum class Kind { Fifo, DevZero, Folder, OverCap, SymlinkLoop, Device };

struct FileKind {
    const char* label;
    Kind kind;
    // What the line says about it.
    const char* says;
};

void PrintTo(const FileKind& k, std::ostream* os) {
    *os << k.label;
}

// Puts a thing of `kind` at `path`; `cap` is the reader's cap, which an over-cap file passes.
void plant(const fs::path& path, Kind kind, std::size_t cap) {
    fs::create_directories(path.parent_path());
    std::error_code ec;
    fs::remove_all(path, ec);
    switch (kind) {
    case Kind::Fifo:
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
    case Kind::DevZero:
        fs::create_symlink("/dev/zero", path);
        break;
    case Kind::Folder:
        fs::create_directories(path / "inside");
        break;
    case Kind::OverCap:
        // Sparse: its size is what counts, and it costs no disk.
        std::ofstream(path).close();
        fs::resize_file(path, cap + 1);
        break;
    case Kind::SymlinkLoop:
        fs::create_symlink(path.filename(), path);
        break;
    case Kind::Device:
        fs::create_symlink("/dev/null", path);
        break;
    }
}

class FileKinds : public ::testing::TestWithParam<FileKind> {
  protected:
    Scratch scratch_{"kinds"};
    fs::path at(const std::string& name) const { return scratch_.file(name); }
};

TEST_P(FileKinds, TheSaveIsSetAsideAndTheGamePlaysOnWithTheDefaults) {
    const FileKind& k = GetParam();
    Engine::Options options;
    options.dataFolder = DataFolder(at("data"));
    Engine engine(std::move(options));
    engine.log().capture(true);
    plant(at("data/data.qv"), k.kind, DataFolder::kReadCap);
    SaveLoadSystem::SaveLoad::UseFolder(engine);
    SaveLoadSystem::SaveLoad::SetDefault();

    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(at("data/data.qv"))));
    EXPECT_EQ(SaveLoadSystem::SaveLoad::LoadInt(SaveLoadSystem::SaveLine::Sound), 1);
    EXPECT_TRUE(fs::exists(fs::symlink_status(at("data/data.qv.damaged"))));
    ASSERT_EQ(engine.log().captured().size(), 1u);
    const std::string& line = engine.log().captured().front();
    EXPECT_NE(line.find(at("data/data.qv").string()), std::string::npos) << line;
    EXPECT_NE(line.find(k.says), std::string::npos) << line;
    SaveLoadSystem::SaveLoad::ForgetFolder();
}

TEST_P(FileKinds, ALevelFileOpensNoArenaAndSaysWhy) {
    const FileKind& k = GetParam();
    plant(at("level1.json"), k.kind, kLevelFileCap);
    std::string error;
    EXPECT_FALSE(loadLevelFile(at("level1.json").string(), error));
    EXPECT_TRUE(error.starts_with("level file " + at("level1.json").string())) << error;
    EXPECT_NE(error.find(k.says), std::string::npos) << error;
}

TEST_P(FileKinds, TheShopFileIsRefusedInOneLine) {
    const FileKind& k = GetParam();
    plant(at("items.json"), k.kind, kShopFileCap);
    std::string error;
    EXPECT_FALSE(loadShopItemsFile(at("items.json").string(), error));
    EXPECT_NE(error.find(at("items.json").string()), std::string::npos) << error;
    EXPECT_NE(error.find(k.says), std::string::npos) << error;
}

TEST_P(FileKinds, AReplayIsRefusedInOneLine) {
    const FileKind& k = GetParam();
    plant(at("run.replay"), k.kind, kReplayFileCap);
    std::string error;
    EXPECT_FALSE(readReplayFile(at("run.replay").string(), error));
    EXPECT_NE(error.find(at("run.replay").string()), std::string::npos) << error;
    EXPECT_NE(error.find(k.says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

TEST_P(FileKinds, AContentFolderWithALevelOfThatKindIsRefused) {
    const FileKind& k = GetParam();
    const fs::path folder = at("content");
    fs::create_directories(folder / "levels");
    for (int number = 1; number <= kLevelCount; ++number) {
        fs::copy_file(levelFilePath(sourceContentFolder(), number), levelFilePath(folder, number));
    }
    plant(levelFilePath(folder, 4), k.kind, kLevelFileCap);
    if (k.kind == Kind::OverCap) {
        // Its size is the level's own business: the arena refuses it when it loads.
        EXPECT_EQ(contentFolderProblem(folder), "");
        return;
    }
    const std::string problem = contentFolderProblem(folder);
    EXPECT_NE(problem.find("levels/level4.json"), std::string::npos) << problem;
    // A device is a file of a kind, and a loop is no file at all.
    const char* says =
        k.kind == Kind::SymlinkLoop ? "Too many levels of symbolic links" : "is not a regular file";
    EXPECT_NE(problem.find(says), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FileKinds,
    ::testing::Values(FileKind{"Fifo", Kind::Fifo, "is a named pipe, not a regular file"},
                      FileKind{"DevZero", Kind::DevZero, "is a device, not a regular file"},
                      FileKind{"Folder", Kind::Folder, "is a folder, not a regular file"},
                      FileKind{"OverCap", Kind::OverCap, "is larger than its cap of"},
                      FileKind{"SymlinkLoop", Kind::SymlinkLoop, "is a loop of symbolic links"},
                      FileKind{"Device", Kind::Device, "is a device, not a regular file"}),
    [](const ::testing::TestParamInfo<FileKind>& info) { return info.param.label; });

TEST(ContentFolderKinds, ALoopOfLinksSaysSoRatherThanThatItIsMissing) {
    Scratch scratch("content-loop");
    const fs::path loop = scratch.file("loop");
    fs::create_symlink("loop", loop);
    const std::string problem = contentFolderProblem(loop);
    EXPECT_NE(problem.find("cannot be reached: Too many levels of symbolic links"),
              std::string::npos)
        << problem;
    const fs::path fifo = scratch.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_NE(contentFolderProblem(fifo).find("is not a folder"), std::string::npos);
}

TEST(CapsInLines, NameTheCapInKiBOrMiB) {
    std::string error;
    Scratch scratch("cap-line");
    plant(scratch.file("run.replay"), Kind::OverCap, kReplayFileCap);
    EXPECT_FALSE(readReplayFile(scratch.file("run.replay"), error));
    EXPECT_EQ(error, "cannot read the replay: " + scratch.file("run.replay") +
                         " is larger than its cap of 64 MiB");
    plant(scratch.file("level.json"), Kind::OverCap, kLevelFileCap);
    EXPECT_FALSE(loadLevelFile(scratch.file("level.json"), error));
    EXPECT_EQ(error,
              "level file " + scratch.file("level.json") + " is larger than its cap of 1 MiB");
}

} // namespace
} // namespace throng
