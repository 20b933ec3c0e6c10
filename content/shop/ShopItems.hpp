#pragma once
// How each cosmetic item is gained (meta/ItemKind: "0" free, "1" ganks, "2" wins, "3" ads
// quest, "4" coins), read from the shop's data file (shop/items.json in the content folder).

#include "meta/ItemKind.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace throng {

struct ShopItemKinds {
    std::vector<ItemKind> skins;
    std::vector<ItemKind> effects;
    std::vector<ItemKind> weapons;
};

// The file in the content folder `contentFolder`.
std::filesystem::path shopItemsFilePath(const std::filesystem::path& contentFolder);

// Reads the kinds from the text of the file: each list must have one kind per item of its
// type (28 skins, 14 effects, 16 weapons), each "0" to "4", item 0 "0". On failure returns none
// and fills `error` with one line naming `fileName` and the field at fault.
std::optional<ShopItemKinds> parseShopItems(std::string_view text, const std::string& fileName,
                                            std::string& error);
// The largest shop file read (the real one is under a KiB).
inline constexpr std::size_t kShopFileCap = std::size_t{64} * 1024;
std::optional<ShopItemKinds> loadShopItemsFile(const std::string& path, std::string& error);

// What the shop uses when the file cannot be read: every item but the first bought with coins.
ShopItemKinds fallbackShopItems();

} // namespace throng
