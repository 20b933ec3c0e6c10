/*
 * Turns the shop's JSON file into three lists of item kinds, or into none at all. Loading reads
 * the text under a size cap and hands it to the parser, which checks each list in full; the first
 * fault ends the work with a one-line error. The fallback builds lists of the same lengths without
 * any file.
 */
#include "content/shop/ShopItems.hpp"

#include "engine/core/FileRead.hpp"

#include <nlohmann/json.hpp>

namespace throng {

namespace {
using json = nlohmann::json;

// These lengths bind both the file and the fallback; after changing one, a file with the old
// length is rejected.
constexpr int kSkins = 28;
constexpr int kEffects = 14;
constexpr int kWeapons = 16;

bool readList(const json& root, const char* field, int count, std::vector<ItemKind>& out,
              const std::string& fileName, std::string& error) {
    const auto fail = [&](const std::string& why) {
        error = fileName + ": \"" + field + "\" " + why;
        return false;
    };
    // contains() has to come first: on a const json, operator[] with a missing key is undefined.
    if (!root.contains(field) || !root[field].is_array()) {
        return fail("must be a list of " + std::to_string(count) + " item kinds");
    }
    const json& list = root[field];
    if (list.size() != static_cast<std::size_t>(count)) {
        return fail("has " + std::to_string(list.size()) + " entries; it needs " +
                    std::to_string(count));
    }
    out.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = "entry " + std::to_string(i);
        if (!list[i].is_string()) {
            return fail(at + " must be a text \"0\" to \"4\"");
        }
        const std::string kind = list[i].get<std::string>();
        // "" and "10" fail on length, "5" on range.
        if (kind.size() != 1 || kind[0] < '0' || kind[0] > '4') {
            return fail(at + " is \"" + kind + "\"; kinds are \"0\" to \"4\"");
        }
        if (i == 0 && kind != "0") {
            return fail("entry 0 must be \"0\": the first item is always owned");
        }
        // '3' - '0' gives 3, so ItemKind's values must follow the digits used in the file.
        out.push_back(static_cast<ItemKind>(kind[0] - '0'));
    }
    return true;
}
} // namespace

std::filesystem::path shopItemsFilePath(const std::filesystem::path& contentFolder) {
    return contentFolder / "shop" / "items.json";
}

std::optional<ShopItemKinds> parseShopItems(std::string_view text, const std::string& fileName,
                                            std::string& error) {
    // The false turns exceptions off; broken text comes back as a discarded value instead.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = fileName + ": not a JSON object";
        return std::nullopt;
    }
    ShopItemKinds kinds;
    // The || stops at the first bad list, so its message is not overwritten. Lists already filled
    // are dropped with `kinds`.
    if (!readList(root, "skins", kSkins, kinds.skins, fileName, error) ||
        !readList(root, "effects", kEffects, kinds.effects, fileName, error) ||
        !readList(root, "weapons", kWeapons, kinds.weapons, fileName, error)) {
        return std::nullopt;
    }
    return kinds;
}

std::optional<ShopItemKinds> loadShopItemsFile(const std::string& path, std::string& error) {
    const FileText read = readFileCapped(path, kShopFileCap);
    if (!read.text) {
        error = read.error;
        return std::nullopt;
    }
    return parseShopItems(*read.text, path, error);
}

ShopItemKinds fallbackShopItems() {
    const auto priced = [](int count) {
        std::vector<ItemKind> kinds(static_cast<std::size_t>(count), ItemKind::Coins);
        // Needs a count of at least 1.
        kinds[0] = ItemKind::Free;
        return kinds;
    };
    // Filled by position: swapping two lists would still compile.
    return {priced(kSkins), priced(kEffects), priced(kWeapons)};
}

} // namespace throng
