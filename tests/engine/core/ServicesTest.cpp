/*
 * Exercises the engine's random numbers, rounding, clock, data folder and rotation maths, mostly
 * against worked values. The tests share no objects. Those that touch the disk each use their own
 * directory under the system's temporary folder, emptied before use and removed at the end. Their
 * writes go to a temporary name first and then take the real name by a rename, and
 * failWritesBeforeRename stops them between those two steps to show what a killed run leaves
 * behind.
 */
#include "engine/core/Clock.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Rounding.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace throng {
namespace {

// The whole-number draw from -2 to 3 can give five values, -2 to 2. With 20000 draws, missing
// either end by chance is practically impossible, so the two flags show that both ends can be
// reached. The float draws are only held within their bounds.
TEST(RandomRanges, WholeNumbersExcludeTheTopAndRealsIncludeBothEnds) {
    Random random(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        const int v = random.range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        sawLow |= v == -2;
        sawHigh |= v == 2;
        const float f = random.range(1.0f, 4.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 4.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range gives back its low end, and 0 to 1 leaves only 0 to draw.
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(0, 1), 0);
}

TEST(RandomRanges, ReseedingRepeatsTheSequence) {
    Random a(7), b(99);
    // b was seeded with 99, so matching a from the first draw shows that reseeding replaces the
    // state completely.
    b.reseed(7);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.next(), b.next());
    }
}

// A tie goes to the even side, so 2.5 falls to 2 while 3.5 rises to 4. Anything off the tie rounds
// to the nearest, as 2.5001 does to 3. For -0.5 either sign of zero would pass, since they compare
// equal.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, double> cases[] = {{0.5, 0},    {1.5, 2},    {2.5, 2},   {3.5, 4},
                                               {-2.5, -2},  {-0.5, 0},   {8.5, 8},   {9.5, 10},
                                               {2.4999, 2}, {2.5001, 3}, {-1.6, -2}, {7.0, 7}};
    for (auto [value, expected] : cases) {
        EXPECT_EQ(roundHalfEven(value), expected) << value;
    }
    // These values match one over the rate rounded half to even: 1/2 goes to 0, and so does 1/64.
    // A rate of 0 has no such quotient and must give 1.
    EXPECT_EQ(rateCountdown(1), 1.0f);
    EXPECT_EQ(rateCountdown(2), 0.0f);
    EXPECT_EQ(rateCountdown(64), 0.0f);
    EXPECT_EQ(rateCountdown(0), 1.0f);
}

TEST(ClockTicks, CountHundredNanosecondsSinceYearOne) {
    EXPECT_EQ(ticksOf(1, 1, 1), 0);
    EXPECT_EQ(ticksOf(1970, 1, 1), 621355968000000000LL);
    EXPECT_EQ(ticksOf(2026, 1, 1), Clock::kVirtualEpoch);
    // 2000 is a leap year, so the step from 28 February to 1 March passes the 29th and is two
    // days.
    EXPECT_EQ(ticksOf(2000, 3, 1) - ticksOf(2000, 2, 28),
              std::int64_t{2} * 86400 * Clock::kTicksPerSecond);

    Clock clock = Clock::virtualAt(Clock::kVirtualEpoch);
    clock.advance(1.5);
    EXPECT_EQ(clock.nowTicks(), Clock::kVirtualEpoch + 15'000'000);
    // The seed is the low 32 bits of the tick count; the cast drops the rest.
    EXPECT_EQ(clock.seedFromNow(), static_cast<std::uint32_t>(Clock::kVirtualEpoch + 15'000'000));
    // A third of a tick at a time still adds up.
    for (int i = 0; i < 3; ++i) {
        // At ten million ticks a second, each call adds a third of a tick. Cutting every call down
        // to whole ticks would add nothing, so the clock has to carry the fraction between calls.
        clock.advance(1.0 / 3.0 / 1e7);
    }
    EXPECT_EQ(clock.nowTicks(), Clock::kVirtualEpoch + 15'000'001);

    const std::int64_t now = Clock::system().nowTicks();
    // The real time is unknown here, so only a lower bound is checked, and the machine's date must
    // be past the start of 2024.
    EXPECT_GT(now, ticksOf(2024, 1, 1));
}

TEST(DataFolderFiles, LinesRoundTripAndEveryLineEndingSplits) {
    const auto dir = std::filesystem::temp_directory_path() / "throng-files-test";
    std::filesystem::remove_all(dir);
    DataFolder folder(dir);
    ASSERT_TRUE(folder.ensureExists());
    EXPECT_FALSE(folder.exists("/data.qv"));
    ASSERT_TRUE(folder.create("/data.qv"));
    // The name was created with a leading slash and is found without one: both mean the same file
    // inside the folder.
    EXPECT_TRUE(folder.exists("data.qv"));
    // An empty file has no lines, not one empty line.
    EXPECT_TRUE(folder.readAllLines("data.qv").empty());

    ASSERT_TRUE(folder.writeAllLines("data.qv", {"a", "", "c"}));
    EXPECT_EQ(folder.readAllLines("data.qv"), (std::vector<std::string>{"a", "", "c"}));
    {
        // Binary mode keeps the bytes as written. A carriage return followed by a newline must
        // count as one break, a lone carriage return as one too, and the last line counts without
        // any ending.
        std::ofstream raw(dir / "mixed", std::ios::binary);
        raw << "one\r\ntwo\rthree\nfour";
    }
    EXPECT_EQ(folder.readAllLines("mixed"),
              (std::vector<std::string>{"one", "two", "three", "four"}));

    folder.failWritesBeforeRename(true);
    EXPECT_FALSE(folder.writeAllLines("data.qv", {"lost"}));
    EXPECT_EQ(folder.readAllLines("data.qv"), (std::vector<std::string>{"a", "", "c"}));
    EXPECT_TRUE(folder.remove("data.qv"));
    std::filesystem::remove_all(dir);
}

// Names in the folder that a write of data.qv made or might have opened.
std::vector<std::string> temporariesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Matching the start of the name also finds temporary files that carry a further suffix.
        if (name.starts_with("data.qv.tmp")) {
            names.push_back(name);
        }
    }
    return names;
}

TEST(DataFolderFiles, AWriteNeverOpensWhatWasPlantedAtTheTemporaryName) {
    // The process id in the name keeps runs at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("throng-files-planted-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // The data folder sits one level down, so the victim file lies outside it but is still removed
    // with the rest.
    DataFolder folder(dir / "data");
    ASSERT_TRUE(folder.ensureExists());
    // Only the run that holds the folder clears what a killed write left.
    ASSERT_EQ(folder.claim(), DataFolder::Claim::Taken);
    const auto victim = dir / "victim.txt";
    std::ofstream(victim) << "keep\n";
    const auto planted = folder.path() / "data.qv.tmp";

    // A link to another file, a pipe that would block an open for writing, and a folder.
    std::filesystem::create_symlink(victim, planted);
    // A write that followed the link would put "1" into victim.txt, whose content is checked
    // below.
    ASSERT_TRUE(folder.writeAllLines("data.qv", {"1"}));
    // mkfifo fails if the name is taken, so its success also shows that the write before it
    // removed the link.
    ASSERT_EQ(::mkfifo(planted.c_str(), 0600), 0);
    ASSERT_TRUE(folder.writeAllLines("data.qv", {"2"}));
    std::filesystem::create_directory(planted);
    // With a file inside, the directory cannot be deleted by a plain remove, so the next write has
    // to manage without that name.
    std::ofstream(planted / "inside") << "x";
    ASSERT_TRUE(folder.writeAllLines("data.qv", {"3"}));

    EXPECT_EQ(folder.readAllLines("data.qv"), std::vector<std::string>{"3"});
    EXPECT_EQ(DataFolder(dir).readAllLines("victim.txt"), std::vector<std::string>{"keep"});
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "data.qv"));
    // The folder cannot go without emptying it, and is left alone.
    EXPECT_EQ(temporariesIn(folder.path()), std::vector<std::string>{"data.qv.tmp"});
    std::filesystem::remove_all(dir);
}

TEST(DataFolderFiles, ATemporaryFileLeftByAKilledWriteGoesAtTheNextWrite) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("throng-files-stray-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    DataFolder folder(dir);
    ASSERT_TRUE(folder.ensureExists());
    ASSERT_EQ(folder.claim(), DataFolder::Claim::Taken);
    ASSERT_TRUE(folder.writeAllLines("data.qv", {"old"}));
    EXPECT_TRUE(temporariesIn(dir).empty());

    // The switch stays on until it is turned off, so both writes below fail after making their
    // temporary file.
    folder.failWritesBeforeRename(true);
    EXPECT_FALSE(folder.writeAllLines("data.qv", {"lost"}));
    EXPECT_FALSE(folder.writeAllLines("data.qv", {"lost again"}));
    // The second write cleared the first one's leftover before leaving its own, which only its
    // owner may read.
    ASSERT_EQ(temporariesIn(dir).size(), 1u);
    const auto stray = dir / temporariesIn(dir).front();
    EXPECT_EQ(std::filesystem::status(stray).permissions() & std::filesystem::perms::others_all,
              std::filesystem::perms::none);

    folder.failWritesBeforeRename(false);
    // A write that completes clears the stray file and renames its own, so no temporary name
    // remains.
    ASSERT_TRUE(folder.writeAllLines("data.qv", {"new"}));
    EXPECT_TRUE(temporariesIn(dir).empty());
    EXPECT_EQ(folder.readAllLines("data.qv"), std::vector<std::string>{"new"});
    std::filesystem::remove_all(dir);
}

// A folder kept elsewhere as well (a browser page's IndexedDB) is told after every change
// that reached the files, and only then: a refused or failed write has nothing to pass on.
TEST(DataFolderFiles, TheAfterWriteHookHearsEveryChangeAndNoFailure) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("throng-files-hook-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    DataFolder folder(dir);
    ASSERT_TRUE(folder.ensureExists());
    int heard = 0;
    folder.setAfterWrite([&heard] { ++heard; });
    // The order matters, as steps use what earlier ones left: the copy is renamed, then removed,
    // and the second remove finds nothing. The step that stops saving comes last because writes
    // after it are refused.
    const struct {
        const char* what;
        std::function<bool()> change;
        bool succeeds;
    } steps[] = {
        {"create", [&] { return folder.create("data.qv"); }, true},
        {"write", [&] { return folder.writeAllLines("data.qv", {"1"}); }, true},
        {"copy", [&] { return folder.keepCopy("data.qv", "data.qv.bak"); }, true},
        {"rename", [&] { return folder.rename("data.qv.bak", "old.bak"); }, true},
        {"remove", [&] { return folder.remove("old.bak"); }, true},
        {"remove of nothing", [&] { return folder.remove("old.bak"); }, false},
        {"rename of nothing", [&] { return folder.rename("none", "other"); }, false},
        {"a write cut short",
         [&] {
             folder.failWritesBeforeRename(true);
             const bool ok = folder.writeAllLines("data.qv", {"2"});
             // Turned off again before returning, so that the next step's refusal can only come
             // from stopSaving.
             folder.failWritesBeforeRename(false);
             return ok;
         },
         false},
        {"a write after saving stopped",
         [&] {
             folder.stopSaving();
             return folder.writeAllLines("data.qv", {"3"});
         },
         false},
    };
    for (const auto& step : steps) {
        const int before = heard;
        EXPECT_EQ(step.change(), step.succeeds) << step.what;
        // Counting the difference for each step catches a doubled call as well as a missing one,
        // and names the step.
        EXPECT_EQ(heard - before, step.succeeds ? 1 : 0) << step.what;
    }
    std::filesystem::remove_all(dir);
}

TEST(TransformMath, LookRotationEulerAndLerp) {
    const Quat east = lookRotation({1, 0, 0});
    EXPECT_NEAR(glm::length(east * kForward - Vec3{1, 0, 0}), 0.0f, 1e-6f);
    const Vec3 euler = toEulerDegrees(east);
    EXPECT_NEAR(euler.y, 90.0f, 1e-3f);
    // Compares the directions the rotations give, not the angles, since different Euler angles can
    // describe the same rotation.
    EXPECT_NEAR(
        glm::length(fromEulerDegrees({30, 45, 10}) * kForward -
                    fromEulerDegrees(toEulerDegrees(fromEulerDegrees({30, 45, 10}))) * kForward),
        0.0f, 1e-5f);
    // A vector this short counts as having no direction and gives zero, not a unit vector along x.
    EXPECT_EQ(unit(Vec3{0.000001f, 0, 0}), Vec3{0.0f});
    // A fraction above 1 is held at 1, so 2.0 gives the end point and not 20.
    EXPECT_EQ(lerp(Vec3{0}, Vec3{10, 0, 0}, 2.0f), (Vec3{10, 0, 0}));
    // Halfway from no rotation to a 90 degree turn about y must be 45 degrees.
    const Quat half = lerp(Quat{1, 0, 0, 0}, east, 0.5f);
    EXPECT_NEAR(toEulerDegrees(half).y, 45.0f, 1e-3f);
}

} // namespace
} // namespace throng
