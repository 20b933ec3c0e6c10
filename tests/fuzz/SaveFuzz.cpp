// Throws arbitrary bytes at the save file reader, the way a killed write, a bad card or a hand
// edit leaves the file: every read gives an answer, a save changes its own line and no other,
// and the start-up check always leaves a file whose skins list the shop can use.

#include "engine/core/Files.hpp"
#include "meta/SaveLoad.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using SaveLoadSystem::SaveLoad;
namespace fs = std::filesystem;

void check(bool fine) {
    if (!fine) {
        __builtin_trap();
    }
}

// A folder in memory where there is one: each input is written and rewritten many times.
// Made afresh for each input and removed after it (the fuzzer's exit skips destructors).
const throng::DataFolder& folder() {
    static const throng::DataFolder data(
        (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
        ("throng-save-fuzz-" + std::to_string(::getpid())));
    return data;
}

std::vector<int> allInts(std::size_t lines) {
    std::vector<int> values;
    for (std::size_t i = 0; i < lines; ++i) {
        values.push_back(SaveLoad::LoadInt(static_cast<int>(i)));
    }
    return values;
}

// Saves `value` on `line` and checks that it reads back there and nowhere else changed. A
// short file is first brought to the full layout; a line past that is appended.
void saveAndCheck(int line, int value) {
    const std::size_t before = folder().readAllLines("data.qv").size();
    const std::vector<int> old = allInts(before);
    SaveLoad::Save(line, std::to_string(value));
    const std::size_t after = folder().readAllLines("data.qv").size();
    const std::size_t layout =
        std::max(before, static_cast<std::size_t>(SaveLoadSystem::SaveLine::Count));
    const auto at = static_cast<std::size_t>(line) < layout ? static_cast<std::size_t>(line)
                                                            : layout; // appended
    check(after == std::max(layout, at + 1));
    check(SaveLoad::LoadInt(static_cast<int>(at)) == value);
    for (std::size_t i = 0; i < before; ++i) {
        check(i == at || SaveLoad::LoadInt(static_cast<int>(i)) == old[i]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const throng::DataFolder& dir = folder();
    fs::create_directories(dir.path());
    std::ofstream(dir.resolve("data.qv"), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    SaveLoad::UseFolder(dir, nullptr);

    for (int line = -1; line <= SaveLoadSystem::SaveLine::Count; ++line) {
        SaveLoad::LoadInt(line);
    }
    SaveLoad::LoadWeapons();
    SaveLoad::LoadEffects();
    check(SaveLoad::LoadIndex(SaveLoadSystem::SaveLine::ChosenSkin, SaveLoad::kSkinCount) <
          static_cast<std::size_t>(SaveLoad::kSkinCount));
    saveAndCheck(static_cast<int>(size % 16), static_cast<int>(size) - 7);

    // The start-up check: whatever the file held, the shop then reads 28 skin marks.
    SaveLoad::SetDefault();
    check(SaveLoad::LoadSkins().size() == static_cast<std::size_t>(SaveLoad::kSkinCount));
    saveAndCheck(SaveLoadSystem::SaveLine::Coins, 250);

    SaveLoad::ForgetFolder();
    std::error_code ec;
    fs::remove_all(dir.path(), ec);
    return 0;
}
