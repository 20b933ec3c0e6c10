#pragma once

namespace throng {

// The shop's three pages of cosmetics, and the kind of item the figure wears; None is no page.
enum class ItemType { None = 0, Skin = 1, Effect = 2, Weapon = 3 };

// How a cosmetic item is gained. The shop's data file (shop/items.json) writes these as the
// texts "0" to "4", in this order; they are read into this once, when the file is.
enum class ItemKind {
    Free,  // owned from the start
    Ganks, // unlocked by the player's ganks
    Wins,  // unlocked by wins
    Ads,   // unlocked by rewarded videos watched
    Coins, // bought with coins
};

} // namespace throng
