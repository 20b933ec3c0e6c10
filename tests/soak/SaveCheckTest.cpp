// The long runs' idea of a whole save file: the usual thirteen lines, or fourteen once the
// low-detail switch was used, and nothing else passes.
#include "tests/soak/SaveCheck.hpp"

#include <gtest/gtest.h>

namespace throng::testing {
namespace {

using SaveLoadSystem::SaveLoad;

std::string marks(int count) {
    std::string text = "0";
    for (int i = 1; i < count; ++i) {
        text += ",1";
    }
    return text;
}

// A whole file as plain text, the way a fresh start writes it.
std::vector<std::string> plainWholeFile() {
    std::vector<std::string> lines(SaveLoadSystem::SaveLine::Count, "0");
    lines[1] = marks(SaveLoad::kSkinCount);
    lines[2] = marks(SaveLoad::kWeaponCount);
    lines[3] = marks(SaveLoad::kEffectCount);
    lines[0] = "120";
    return lines;
}

std::vector<std::string> stored(std::vector<std::string> plain) {
    for (std::string& line : plain) {
        line = SaveLoad::EncryptDecrypt(line);
    }
    return plain;
}

TEST(WholeSaveFile, TakesTheLowDetailLineOnlyAsAFlagAfterTheUsualLines) {
    struct Case {
        const char* what;
        std::vector<std::string> extra; // lines after the usual thirteen
        bool whole;
    };
    const Case cases[] = {
        {"the usual lines", {}, true},
        {"low detail switched on", {"1"}, true},
        {"low detail switched back off", {"0"}, true},
        {"a low-detail line that is no flag", {"2"}, false},
        {"a low-detail line that is no number", {"x"}, false},
        {"a line past the low-detail one", {"1", "0"}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> plain = plainWholeFile();
        plain.insert(plain.end(), c.extra.begin(), c.extra.end());
        EXPECT_EQ(wholeSaveFault(stored(plain)).empty(), c.whole) << c.what;
    }
}

TEST(WholeSaveFile, NamesAShortFileAndABrokenUsualLine) {
    std::vector<std::string> shortFile = plainWholeFile();
    shortFile.pop_back();
    EXPECT_EQ(wholeSaveFault(stored(shortFile)), "the save file has 12 lines");

    std::vector<std::string> badSkins = plainWholeFile();
    badSkins[1] = marks(SaveLoad::kSkinCount - 1);
    badSkins.push_back("1");
    EXPECT_EQ(wholeSaveFault(stored(badSkins)).rfind("save line 1 ", 0), 0u);
}

} // namespace
} // namespace throng::testing
