#pragma once
// What "a whole save file" means to the long runs: thirteen lines, each a number or a list of
// ownership marks of the right length, and a fourteenth, the low-detail switch (0 or 1), once
// the player has used it.
#include "meta/SaveLoad.hpp"

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace throng::testing {

// The first thing wrong with the file's stored lines, or an empty text.
inline std::string wholeSaveFault(const std::vector<std::string>& lines) {
    using SaveLoadSystem::SaveLoad;
    namespace SaveLine = SaveLoadSystem::SaveLine;
    const auto count = static_cast<std::size_t>(SaveLine::Count);
    if (lines.size() != count && lines.size() != count + 1) {
        return "the save file has " + std::to_string(lines.size()) + " lines";
    }
    static const std::regex number(R"(-?\d+)");
    static const std::regex marks(R"(\d+(,\d+)*)");
    static const std::regex flag(R"([01])");
    const std::size_t listSizes[] = {SaveLoad::kSkinCount, SaveLoad::kWeaponCount,
                                     SaveLoad::kEffectCount};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string text = SaveLoad::EncryptDecrypt(lines[i]);
        bool fine = false;
        if (i >= 1 && i <= 3) {
            const auto entries =
                static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1u;
            fine = std::regex_match(text, marks) && entries == listSizes[i - 1];
        } else if (i == static_cast<std::size_t>(SaveLine::LowDetail)) {
            fine = std::regex_match(text, flag);
        } else {
            fine = std::regex_match(text, number);
        }
        if (!fine) {
            return "save line " + std::to_string(i) + " reads \"" + text + "\"";
        }
    }
    return {};
}

} // namespace throng::testing
