// The real game, headless, killed outright at random moments a few hundred times, the save
// file read after each kill: it is always the file from before the run or one a whole write
// made, never torn or empty, and a killed write's temporary file never outlives the next run.
// The backup beside it is never torn either, and in every fourth round a second copy runs on
// the same folder at the same time: the lock keeps it from writing, so no counter goes down,
// and a killed run's lock never outlives it.
#include "engine/core/Files.hpp"
#include "tests/soak/SaveCheck.hpp"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace throng::testing {
namespace {

namespace fs = std::filesystem;
using SaveLoadSystem::SaveLine::Ads;
using SaveLoadSystem::SaveLine::LowDetail;
using SaveLoadSystem::SaveLine::PlayerGanks;
using SaveLoadSystem::SaveLine::Wins;

constexpr int kKills = 300;
// Every other run starts from an outdated file and is killed within its first fifth of a
// second, around the start-up's reset of the file; the others are killed anywhere in their
// first 1.2 s, where the quicker matches end and pay out.
constexpr double kStartWindow = 0.2;
constexpr double kMatchWindow = 1.2;

class Folder {
  public:
    Folder() : path_(fs::temp_directory_path() / ("throng-kill-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Folder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

std::optional<std::string> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) {
        lines.push_back(current); // a torn last line counts as one
    }
    return lines;
}

std::vector<std::string> strayTemporaries(const fs::path& folder,
                                          const std::string& of = "data.qv") {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(of + ".tmp")) {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

// Starts a headless bot run of the real executable: one match of `level`, or with `matches`
// that many through the menu; its output goes to `out` and `err`, or nowhere.
pid_t startGame(const fs::path& data, int level, unsigned seed, int matches = 0,
                const std::string& out = "/dev/null", const std::string& err = "/dev/null") {
    const std::string scene = "Level" + std::to_string(level);
    const std::string seedText = std::to_string(seed);
    const std::string matchesText = std::to_string(matches);
    const std::string dir = data.string();
    std::vector<const char*> argv = {THRONG_BINARY, "--headless",     "--autoplay",
                                     "--seed",      seedText.c_str(), "--frame-time",
                                     "0.1",         "--data-dir",     dir.c_str()};
    if (matches > 0) {
        argv.insert(argv.end(), {"--matches", matchesText.c_str()});
    } else {
        argv.insert(argv.end(), {"--scene", scene.c_str()});
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, THRONG_BINARY, &actions, nullptr,
                                   const_cast<char* const*>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// Waits for the child; its exit status, or -signal when a signal ended it.
int reap(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

int counter(const std::vector<std::string>& lines, int line) {
    return std::stoi(
        SaveLoadSystem::SaveLoad::EncryptDecrypt(lines[static_cast<std::size_t>(line)]));
}

// A skins line one short: the next start resets the file, so the reset's write is killed too.
std::string outdatedSave() {
    std::string text;
    std::string skins = "0";
    for (int i = 1; i < 27; ++i) {
        skins += ",0";
    }
    for (const std::string& line : {std::string("40"), skins}) {
        text += SaveLoadSystem::SaveLoad::EncryptDecrypt(line) + "\n";
    }
    return text;
}

TEST(KilledMidRun, TheSaveFileIsAlwaysTheOldOrANewWholeOne) {
    Folder data;
    const fs::path save = data.path() / "data.qv";

    // One run to the end: a first whole file.
    const pid_t first = startGame(data.path(), 1, 1);
    ASSERT_GT(first, 0);
    ASSERT_EQ(reap(first), 0);
    ASSERT_TRUE(bytesOf(save));
    ASSERT_EQ(wholeSaveFault(linesOf(*bytesOf(save))), "");

    const auto began = std::chrono::steady_clock::now();
    std::mt19937 random(20240601u);
    int killed = 0, finished = 0, midWrite = 0, resets = 0;
    std::string lastStray;
    for (int round = 0; round < kKills; ++round) {
        const bool reset = round % 2 == 0;
        if (reset) {
            std::ofstream(save, std::ios::binary | std::ios::trunc) << outdatedSave();
            ++resets;
        } else if (round % 4 == 1 && linesOf(bytesOf(save).value_or("")).size() == LowDetail) {
            // A player who turned low detail on: the switch's line follows the usual ones.
            std::ofstream(save, std::ios::binary | std::ios::app)
                << SaveLoadSystem::SaveLoad::EncryptDecrypt("1") << "\n";
        }
        const std::optional<std::string> before = bytesOf(save);
        const pid_t pid =
            startGame(data.path(), 1 + round % 3, 1000u + static_cast<unsigned>(round));
        ASSERT_GT(pid, 0);
        const pid_t second =
            round % 4 == 3 ? startGame(data.path(), 1, 5000u + static_cast<unsigned>(round)) : -1;
        std::uniform_real_distribution<double> moment(0.0, reset ? kStartWindow : kMatchWindow);
        std::this_thread::sleep_for(std::chrono::duration<double>(moment(random)));
        ::kill(pid, SIGKILL);
        if (second > 0) {
            ::kill(second, SIGKILL);
            const int secondStatus = reap(second);
            ASSERT_TRUE(secondStatus == 0 || secondStatus == -SIGKILL) << "round " << round;
        }
        const int status = reap(pid);
        if (status == -SIGKILL) {
            ++killed;
        } else {
            ASSERT_EQ(status, 0) << "round " << round << ": a run that ended by itself failed";
            ++finished;
        }

        const std::optional<std::string> after = bytesOf(save);
        ASSERT_TRUE(after) << "round " << round << ": the save file is gone";
        const std::vector<std::string> strays = strayTemporaries(data.path());
        EXPECT_LE(strays.size(), 1u) << "round " << round << ": temporary files pile up";
        EXPECT_LE(strayTemporaries(data.path(), "data.qv.backup").size(), 1u) << "round " << round;
        if (const std::optional<std::string> backup = bytesOf(data.path() / "data.qv.backup")) {
            ASSERT_EQ(wholeSaveFault(linesOf(*backup)), "") << "round " << round << ": the backup";
        }
        if (!strays.empty() && strays.front() != lastStray) {
            ++midWrite;
            lastStray = strays.front();
        }
        if (after == before) {
            continue; // the old file, byte for byte
        }
        const std::vector<std::string> lines = linesOf(*after);
        ASSERT_EQ(wholeSaveFault(lines), "")
            << "round " << round << ", killed at status " << status;
        // Counters only ever grow: a whole new file never loses one (a reset starts them again).
        const std::vector<std::string> old = linesOf(before.value_or(""));
        if (wholeSaveFault(old).empty()) {
            for (int line : {PlayerGanks, Wins, Ads}) {
                EXPECT_GE(counter(lines, line), counter(old, line))
                    << "round " << round << ", save line " << line;
            }
            // Nor the low-detail switch: a rewrite keeps the line past the usual ones.
            if (old.size() > LowDetail) {
                ASSERT_EQ(lines.size(), old.size()) << "round " << round;
                EXPECT_EQ(lines[LowDetail], old[LowDetail]) << "round " << round;
            }
        }
    }

    // The next run that writes clears what a killed write left behind.
    const pid_t last = startGame(data.path(), 1, 7);
    ASSERT_GT(last, 0);
    EXPECT_EQ(reap(last), 0);
    EXPECT_EQ(strayTemporaries(data.path()), std::vector<std::string>{});
    EXPECT_EQ(strayTemporaries(data.path(), "data.qv.backup"), std::vector<std::string>{});
    EXPECT_EQ(wholeSaveFault(linesOf(bytesOf(save).value_or(""))), "");
    // No killed run still holds the folder.
    DataFolder folder(data.path());
    EXPECT_EQ(folder.claim(), DataFolder::Claim::Taken);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("kills: %d killed, %d ran to their end, %d killed mid-write, %d resets, %.1f s\n",
                killed, finished, midWrite, resets, seconds);
}

// The sum of `field=N` over the lines of `text` that begin with `start`.
int sumOf(const std::string& text, const std::string& start, const std::string& field) {
    int sum = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find(" " + field + "=");
        if (line.starts_with(start) && at != std::string::npos) {
            sum += std::atoi(line.c_str() + at + field.size() + 2);
        }
    }
    return sum;
}

// Two copies of the game playing whole matches on one data folder at once: one says, once,
// that its progress will not be saved; the other's progress is all there, none of it lost to
// the first one's writes.
TEST(TwoCopiesOnOneFolder, OneSaysSoAndTheOthersProgressIsAllSaved) {
    Folder data;
    const fs::path out[] = {data.path() / "a.out", data.path() / "b.out"};
    const fs::path err[] = {data.path() / "a.err", data.path() / "b.err"};
    fs::create_directories(data.path() / "save");
    pid_t pids[2];
    for (int i = 0; i < 2; ++i) {
        pids[i] = startGame(data.path() / "save", 1, 11u + static_cast<unsigned>(i), 2,
                            out[i].string(), err[i].string());
        ASSERT_GT(pids[i], 0);
    }
    for (pid_t pid : pids) {
        EXPECT_EQ(reap(pid), 0);
    }
    const std::string line = "throng: another copy of the game is using the data folder " +
                             (data.path() / "save").string() +
                             "; this copy's progress will not be saved";
    int unsaved = -1;
    for (int i = 0; i < 2; ++i) {
        const std::string said = bytesOf(err[i]).value_or("");
        std::size_t count = 0;
        for (std::size_t at = said.find(line); at != std::string::npos;
             at = said.find(line, at + 1)) {
            ++count;
        }
        EXPECT_LE(count, 1u) << said;
        if (count == 1) {
            EXPECT_EQ(unsaved, -1) << "only one copy is refused";
            unsaved = i;
        }
    }
    ASSERT_NE(unsaved, -1) << "the second copy said nothing";
    const std::string saver = bytesOf(out[1 - unsaved]).value_or("");
    const std::vector<std::string> lines =
        linesOf(bytesOf(data.path() / "save" / "data.qv").value_or(""));
    ASSERT_EQ(wholeSaveFault(lines), "");
    EXPECT_EQ(counter(lines, PlayerGanks), sumOf(saver, "result=", "ganks")) << saver;
    EXPECT_EQ(counter(lines, Wins), sumOf(saver, "summary", "victories")) << saver;
}

} // namespace
} // namespace throng::testing
