/*
 * Checks how the game settles on its folder of level files: which places are looked at, when a
 * folder is refused and in what words, and how a run behaves on the answer. The fixture gives each
 * of its tests an empty scratch folder, where content folders are built with as many level files
 * as the case needs. The middle tests call findContentFolder directly with their own candidates,
 * so the machine's installed files play no part. The last two go through runGame without a window
 * and judge it by its exit status, its captured output and what it left on disk.
 */
#include "app/ContentFolder.hpp"

#include "app/Game.hpp"
#include "content/SourceContent.hpp"
#include "content/levels/LevelFiles.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace throng {
namespace {

namespace fs = std::filesystem;

// A scratch folder in which content folders are made whole, partial or not at all.
class ContentFolderTest : public ::testing::Test {
  protected:
    ContentFolderTest()
        : root_(fs::temp_directory_path() / ("throng-content-" + std::to_string(::getpid()))) {
        // A process that died before its destructor ran may have left a folder under the same
        // process id, so the path is emptied before use.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~ContentFolderTest() override { fs::remove_all(root_); }

    fs::path at(const std::string& name) const { return root_ / name; }
    // A content folder holding the level files 1 to `levels`.
    fs::path makeContent(const std::string& name, int levels = kLevelCount) const {
        fs::path folder = at(name);
        fs::create_directories(folder / "levels");
        // The files hold only "{}", which is enough here: the lookup accepts a folder by the level
        // files being there, not by what they contain.
        for (int n = 1; n <= levels; ++n) {
            std::ofstream(levelFilePath(folder, n)) << "{}";
        }
        return folder;
    }

  private:
    fs::path root_;
};

TEST(ContentFolderCandidates, BesideTheExecutableThenTheInstall) {
    const std::vector<fs::path> expected = {"/opt/game/games/content",
                                            "/opt/game/share/throng/content"};
    // For a program in /opt/game/games the first place is its own folder, the second is reached
    // from the parent, /opt/game, under share/throng.
    EXPECT_EQ(contentFolderCandidates("/opt/game/games"), expected);
    EXPECT_EQ(contentFolderCandidates(""), std::vector<fs::path>{})
        << "nothing is compiled in: without its own folder the game knows no place";
    // The build tree links the source's content beside each of its programs.
    EXPECT_EQ(contentFolderProblem(executableFolder() / "content"), "");
    std::string error;
    const auto found = findGameContent("", error);
    ASSERT_TRUE(found) << error;
    // Both sides are resolved because the build tree reaches the source's content through a link,
    // so the two paths can differ as text and still be one folder.
    EXPECT_EQ(fs::canonical(*found), fs::canonical(sourceContentFolder()));
}

TEST_F(ContentFolderTest, TheAskedFolderIsTheOnlyOneLookedAt) {
    const fs::path good = makeContent("good");
    std::ofstream(at("plain-file")) << "x";
    // One file short of a whole set: the last level is the missing one, which is why the expected
    // problem names level9.json.
    makeContent("eight-levels", kLevelCount - 1);
    fs::create_directories(at("empty"));
    struct Case {
        std::string asked;
        std::string problem; // empty: the folder is used
    };
    const std::vector<Case> cases = {
        {good.string(), ""},
        {at("missing").string(), "does not exist"},
        {at("plain-file").string(), "is not a folder"},
        {at("empty").string(), "has no levels/level1.json"},
        {at("eight-levels").string(), "has no levels/level9.json"},
    };
    for (const Case& c : cases) {
        std::string error;
        // A whole folder among the candidates must not stand in for the one asked for.
        const auto found = findContentFolder(c.asked, {good}, error);
        if (c.problem.empty()) {
            // An empty result compares unequal to any path, so a refused folder fails here without
            // being dereferenced.
            EXPECT_EQ(found, good) << c.asked;
            EXPECT_EQ(error, "");
        } else {
            EXPECT_FALSE(found) << c.asked;
            EXPECT_NE(error.find(c.problem), std::string::npos) << error;
            EXPECT_NE(error.find(c.asked), std::string::npos) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        }
    }
}

TEST_F(ContentFolderTest, ARelativeFolderIsMadeAbsoluteSoLaterLoadsStillFindIt) {
    const fs::path good = makeContent("good");
    const fs::path before = fs::current_path();
    fs::current_path(good.parent_path());
    std::string error;
    const auto found = findContentFolder("good", {}, error);
    // The working folder belongs to the whole process, so it is put back before the first
    // assertion that can leave the test early.
    fs::current_path(before);
    ASSERT_TRUE(found) << error;
    EXPECT_EQ(*found, good);
}

TEST_F(ContentFolderTest, TheFirstCandidateThatExistsIsUsedEvenWhenBroken) {
    const fs::path good = makeContent("installed");
    std::string error;
    // Nothing has been made at "beside" yet, so that candidate is passed over and the second one
    // is taken.
    EXPECT_EQ(findContentFolder("", {at("beside"), good}, error), good);

    // A modder's broken copy beside the executable is reported, not passed over silently.
    makeContent("beside", 3);
    // With levels 1 to 3 present the folder exists but is broken, and the first gap, level 4, is
    // the one named; the whole folder after it is not tried.
    EXPECT_FALSE(findContentFolder("", {at("beside"), good}, error));
    EXPECT_NE(error.find("has no levels/level4.json"), std::string::npos) << error;

    EXPECT_FALSE(findContentFolder("", {at("a"), at("b")}, error));
    // When no candidate exists, the error lists each place tried, in order and parted by a comma,
    // and then points to the option that names a folder.
    EXPECT_NE(error.find(at("a").string() + ", " + at("b").string()), std::string::npos) << error;
    EXPECT_NE(error.find("--content-dir"), std::string::npos) << error;
}

TEST_F(ContentFolderTest, TheGameWithoutItsContentSaysSoInOneLineAndExitsWithOne) {
    fs::create_directories(at("empty"));
    for (const fs::path& asked : {at("missing"), at("empty")}) {
        RunOptions options;
        options.headless = true;
        options.frames = 1;
        options.dataDir = at("data").string();
        options.contentDir = asked.string();
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        const int status = runGame(options);
        const std::string out = ::testing::internal::GetCapturedStdout();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1) << asked;
        EXPECT_TRUE(err.starts_with("throng: content folder " + asked.string())) << err;
        // Exactly one line break, the one that ends the message, shows that nothing else was
        // reported after it.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(out, "");
        // The data folder must not even be created, which holds only while the content is checked
        // before the save is set up.
        EXPECT_FALSE(fs::exists(at("data"))) << "the game started without its content";
    }
}

TEST_F(ContentFolderTest, TheGameReadsItsLevelsFromTheFolderAskedFor) {
    // A modder's copy of the level files, with one of them broken.
    const fs::path copy = at("copy");
    // The copy below makes "levels" itself but not the folders above it, so its parent has to
    // exist first.
    fs::create_directories(copy);
    fs::copy(sourceContentFolder() / "levels", copy / "levels");
    // The file stays in place, so the folder still passes the check for missing levels; the
    // failure can then only come from loading Level2, the scene this run starts in.
    std::ofstream(levelFilePath(copy, 2), std::ios::trunc) << "{ not json";
    RunOptions options;
    options.headless = true;
    options.frames = 3;
    options.scene = "Level2";
    options.dataDir = at("data").string();
    options.contentDir = copy.string();
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    const int status = runGame(options);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The broken copy is the one read: that level does not open and the run fails.
    EXPECT_EQ(status, 1) << err;
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find(levelFilePath(copy, 2).string()), std::string::npos) << err;
    EXPECT_NE(err.find("Level2 does not open"), std::string::npos) << err;
}

} // namespace
} // namespace throng
