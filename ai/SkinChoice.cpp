/*
 * One pass over the catalogue builds two ascending lists, the unworn skins and all but the
 * player's; the first non-empty one is returned, with the whole catalogue as the last resort.
 */
#include "ai/SkinChoice.hpp"

#include <algorithm>

namespace throng {

std::vector<std::size_t> skinsToDrawFrom(std::size_t catalogue,
                                         const std::vector<std::size_t>& worn,
                                         std::optional<std::size_t> playerSkin) {
    std::vector<std::size_t> free;
    std::vector<std::size_t> allButPlayers;
    for (std::size_t skin = 0; skin < catalogue; ++skin) {
        // An empty `playerSkin` equals no index, so nothing is skipped then.
        if (skin == playerSkin) {
            continue;
        }
        allButPlayers.push_back(skin);
        if (std::find(worn.begin(), worn.end(), skin) == worn.end()) {
            free.push_back(skin);
        }
    }
    if (!free.empty()) {
        return free;
    }
    if (!allButPlayers.empty()) {
        return allButPlayers;
    }
    std::vector<std::size_t> all(catalogue);
    for (std::size_t skin = 0; skin < catalogue; ++skin) {
        all[skin] = skin;
    }
    return all;
}

} // namespace throng
