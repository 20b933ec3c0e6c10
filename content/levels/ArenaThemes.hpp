#pragma once
#include "engine/scene/Texture.hpp"

#include <array>
#include <string_view>

namespace throng {

// How an arena's trees are drawn.
enum class TreeStyle { None, Round, Pine, SnowPine, Palm, Autumn };
// The small things strewn over the floor between the obstacles, which nothing walks into.
enum class PropStyle {
    Flowers,
    Ferns,
    Lanterns,
    SnowMounds,
    Shells,
    Barrels,
    Leaves,
    Planters,
    Stones
};

// One arena's palette: the sky, the ground around the floor, the water and the colours and
// shapes of its furniture. The floor's own colour is the level file's.
struct ArenaTheme {
    std::string_view name;
    Color sky;
    Color outskirts;
    Color bank;                 // the shallow edge around water
    Color water;                // open water; the rim and the shallows are lighter shades of it
    Color foam;                 // the light line where water meets its bank
    std::array<Color, 3> walls; // building fronts, one picked per building
    Color roof;
    Color stone; // walls and fences
    Color wallCap;
    Color rock;
    Color trunk;
    std::array<Color, 3> crowns;
    Color crate;
    TreeStyle trees;
    // What stands beyond the fences, seen past the floor's edge.
    TreeStyle backdrop;
    PropStyle props;
    std::array<Color, 3> propColors;
    Color windows{0.64f, 0.80f, 0.92f, 1.0f};
};

// The theme of this name, or none.
const ArenaTheme* findArenaTheme(std::string_view name);
// The theme a level without one of its own takes.
const ArenaTheme& defaultArenaTheme();

} // namespace throng
