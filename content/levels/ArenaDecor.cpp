/*
 * Dresses the arena with scenery: ground stretching past the floor, trees around it, shaded
 * patches on it and small props between the things the match uses. The three builders walk rows or
 * grids of slots and ask varietyAt about each slot, with a different number for each question, to
 * decide whether it stays empty and how its content is shifted, sized or coloured. The answers are
 * read as shares from 0 to 1. Only the props are checked against the level's layout, through
 * keepsClear. Floor positions are Vec2, whose y is the world's z.
 */
#include "content/levels/ArenaDecor.hpp"

#include "content/levels/ArenaLooks.hpp"
#include "content/levels/Shapes.hpp"
#include "engine/core/Engine.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace throng {

namespace {

// The outskirts reach far enough that a camera backed far off still sees ground, not sky.
constexpr float kOutskirtsReach = 160.0f;
// Distance from the floor's edge to the line the tree slots lie on; each tree is then pushed
// further out from there.
constexpr float kFenceClearance = 2.5f;

// Whether a prop at `at` would stand in the way of anything the match uses: obstacles (with a
// margin), bridges, spawn points, food and pick-up spots.
bool keepsClear(Vec2 at, float margin, const LevelData& level) {
    // An axis-aligned box grown by `extra` on every side; a point blocks only if it is within on
    // both axes. With a margin of 0.8, an obstacle 4 wide keeps props 2.8 from its centre along x,
    // and water of the same size 3.4.
    const auto inside = [&](Vec2 centre, Vec2 size, float extra) {
        return std::abs(at.x - centre.x) < size.x * 0.5f + extra &&
               std::abs(at.y - centre.y) < size.y * 0.5f + extra;
    };
    for (const ObstacleData& o : level.obstacles) {
        // Water keeps its bank free too.
        if (inside(o.at, o.size, margin + (o.kind == ObstacleKind::Water ? 0.6f : 0.0f))) {
            return false;
        }
    }
    for (const BridgeData& b : level.bridges) {
        if (inside(b.at, b.size, margin)) {
            return false;
        }
    }
    // These distances are complete in themselves: `margin` widens obstacles and bridges only.
    const auto near = [&](Vec2 p, float r) { return glm::length(at - p) < r; };
    for (const CrowdPointData& c : level.crowds) {
        if (near(c.at, 3.0f)) {
            return false;
        }
    }
    for (Vec2 p : level.food.points) {
        if (near(p, 1.6f)) {
            return false;
        }
    }
    for (Vec2 p : level.bonus.points) {
        if (near(p, 1.8f)) {
            return false;
        }
    }
    // The food standing at the start must read as food, not as part of a bush.
    for (Vec2 p : level.standingFood) {
        if (near(p, 1.2f)) {
            return false;
        }
    }
    return true;
}

// `v` sets both the size, from 0.8 to 1.2, and the variant, so the two go together: a flower with
// v below 0.5 is smaller than 1.0 and takes colour 0, a larger one takes colour 2. The position
// goes into every piece through `base`; the holder itself is not moved.
void addProp(Engine& e, SceneObject& holder, const ArenaTheme& theme, Vec2 at, float v) {
    const auto& c = theme.propColors;
    const Vec3 base{at.x, 0.0f, at.y};
    const float size = 0.8f + 0.4f * v;
    // Returns the piece so that a style can turn it afterwards, as the leaves and the pebble do.
    auto shape = [&](const char* name, Mesh mesh, Vec3 offset, Vec3 scale, Color color) {
        return &addShape(e, holder, name, mesh, base + offset, scale, color);
    };
    switch (theme.props) {
    case PropStyle::Flowers:
        shape("Tuft", Mesh::Cone, Vec3{0.0f, 0.14f, 0.0f}, Vec3{0.5f, 0.28f, 0.5f} * size,
              scaled(theme.crowns[1], 1.05f));
        // The blooms' offsets grow with `size` too, so they keep their place on the tuft instead
        // of sinking into a large one.
        shape("Bloom", Mesh::Sphere, Vec3{0.12f, 0.3f, 0.05f} * size, Vec3{0.2f} * size,
              c[v < 0.5f ? 0 : 2]);
        shape("Bloom", Mesh::Sphere, Vec3{-0.1f, 0.26f, -0.08f} * size, Vec3{0.17f} * size, c[1]);
        break;
    case PropStyle::Ferns:
        if (v < 0.6f) {
            shape("Fern", Mesh::Cone, Vec3{0.0f, 0.22f, 0.0f}, Vec3{0.7f, 0.45f, 0.7f} * size,
                  c[0]);
        } else {
            shape("Stem", Mesh::Cylinder, Vec3{0.0f, 0.12f, 0.0f}, Vec3{0.12f, 0.24f, 0.12f}, c[2]);
            shape("Cap", Mesh::Sphere, Vec3{0.0f, 0.26f, 0.0f}, Vec3{0.36f, 0.18f, 0.36f} * size,
                  c[1]);
        }
        break;
    case PropStyle::Lanterns:
        // Offsets are to a piece's middle, so half its height stands it on the floor: the post is
        // 2.0 tall and sits at 1.0.
        shape("Post", Mesh::Cylinder, Vec3{0.0f, 1.0f, 0.0f}, Vec3{0.12f, 2.0f, 0.12f}, c[1]);
        shape("Lamp", Mesh::Sphere, Vec3{0.0f, 2.1f, 0.0f}, Vec3{0.38f}, c[v < 0.5f ? 0 : 2]);
        break;
    case PropStyle::SnowMounds:
        // Centred on the floor, so only the upper half of the mound shows. A sapling needs v above
        // 0.7 and therefore always stands on a mound of colour 1.
        shape("Mound", Mesh::Sphere, Vec3{0.0f, 0.0f, 0.0f}, Vec3{1.3f, 0.5f, 1.0f} * size,
              c[v < 0.5f ? 0 : 1]);
        if (v > 0.7f) {
            shape("Sapling", Mesh::Cone, Vec3{0.3f, 0.45f, 0.1f}, Vec3{0.5f, 0.9f, 0.5f}, c[2]);
        }
        break;
    case PropStyle::Shells:
        if (v < 0.55f) {
            shape("Shell", Mesh::Sphere, Vec3{0.0f, 0.04f, 0.0f}, Vec3{0.32f, 0.12f, 0.26f},
                  c[v < 0.3f ? 0 : 1]);
        } else {
            shape("Grass", Mesh::Cone, Vec3{0.0f, 0.25f, 0.0f}, Vec3{0.3f, 0.5f, 0.3f} * size,
                  c[2]);
            shape("Grass", Mesh::Cone, Vec3{0.18f, 0.18f, 0.1f}, Vec3{0.22f, 0.36f, 0.22f}, c[2]);
        }
        break;
    case PropStyle::Barrels:
        if (v < 0.6f) {
            shape("Barrel", Mesh::Cylinder, Vec3{0.0f, 0.4f, 0.0f}, Vec3{0.6f, 0.8f, 0.6f}, c[0]);
            shape("Hoop", Mesh::Cylinder, Vec3{0.0f, 0.55f, 0.0f}, Vec3{0.63f, 0.07f, 0.63f}, c[2]);
        } else {
            shape("Rope", Mesh::Ring, Vec3{0.0f, 0.02f, 0.0f}, Vec3{0.8f, 1.0f, 0.8f}, c[1]);
        }
        break;
    case PropStyle::Leaves:
        // Each leaf asks for its own share, and `t` drives both its place and its turn: t = 0.5
        // puts it on the spot itself, turned by 180 degrees. `v` plays no part in this style.
        for (int i = 0; i < 3; ++i) {
            const float t = varietyAt(at, static_cast<unsigned>(40 + i));
            SceneObject* leaf =
                shape("Leaf", Mesh::Plane, Vec3{0.5f * t - 0.25f, 0.01f, 0.4f * (1.0f - t) - 0.2f},
                      Vec3{0.32f, 1.0f, 0.22f}, c[static_cast<std::size_t>(i)]);
            leaf->transform().setLocalRotation(fromEulerDegrees(Vec3{0.0f, 360.0f * t, 0.0f}));
        }
        break;
    case PropStyle::Planters:
        shape("Planter", Mesh::Cube, Vec3{0.0f, 0.22f, 0.0f}, Vec3{0.9f, 0.44f, 0.5f}, c[0]);
        shape("Bloom", Mesh::Sphere, Vec3{-0.2f, 0.5f, 0.0f}, Vec3{0.3f}, c[1]);
        shape("Bloom", Mesh::Sphere, Vec3{0.2f, 0.5f, 0.0f}, Vec3{0.28f}, c[2]);
        break;
    case PropStyle::Stones: {
        SceneObject* stone = shape("Pebble", Mesh::Cube, Vec3{0.0f, 0.1f, 0.0f},
                                   Vec3{0.45f, 0.3f, 0.38f} * size, c[0]);
        stone->transform().setLocalRotation(fromEulerDegrees(Vec3{15.0f, 360.0f * v, 12.0f}));
        shape("Tuft", Mesh::Cone, Vec3{0.3f, 0.16f, 0.12f}, Vec3{0.3f, 0.32f, 0.3f}, c[1]);
        break;
    }
    }
}

} // namespace

SceneObject& addOutskirts(Engine& e, SceneObject& arena, const LevelData& level,
                          const ArenaTheme& theme) {
    // The reach is added on both sides: a floor 60 wide gives a plane 380 wide. It is laid
    // slightly below floor level so that the floor covers it.
    const Vec2 size = level.floorSize + Vec2{kOutskirtsReach * 2.0f};
    addShape(e, arena, "Outskirts", Mesh::Plane, Vec3{0.0f, -0.05f, 0.0f},
             Vec3{size.x, 1.0f, size.y}, theme.outskirts, false);

    // A loose row of trees all round, a few steps beyond the fences.
    SceneObject& trees = e.createObject("Backdrop", &arena);
    // The empty holder is still returned, so the caller gets a valid object for a theme without
    // trees.
    if (theme.backdrop == TreeStyle::None) {
        return trees;
    }
    const Vec2 half = level.floorSize * 0.5f + Vec2{kFenceClearance};
    constexpr float kSpacing = 5.5f;
    int index = 0;
    // Sides 0 and 1 run along x at the low and high z edge, sides 2 and 3 along z at the low and
    // high x edge.
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side < 2;
        // The extra 8 carries each row 4 past both corners. For a floor 60 wide, half.x is 32.5,
        // the length 73 and the count 13, so 14 slots run from -36.5 to 35.
        const float length = (alongX ? half.x : half.y) * 2.0f + 8.0f;
        const int count = static_cast<int>(length / kSpacing);
        for (int i = 0; i <= count; ++i) {
            const float along = -length * 0.5f + static_cast<float>(i) * kSpacing;
            const float sign = side % 2 == 0 ? -1.0f : 1.0f;
            const Vec2 slot = alongX ? Vec2{along, sign * half.y} : Vec2{sign * half.x, along};
            const float v = varietyAt(slot, 50);
            if (v < 0.2f) {
                continue;
            }
            // The push of 1 to 5 is always outward, so trees stand 3.5 to 7.5 beyond the floor's
            // edge. The shift along the row is at most 1 either way, which leaves neighbours at
            // least 3.5 apart.
            const float out = 1.0f + 4.0f * varietyAt(slot, 51);
            const float jitter = (varietyAt(slot, 52) - 0.5f) * 2.0f;
            const Vec2 at = alongX ? Vec2{slot.x + jitter, slot.y + sign * out}
                                   : Vec2{slot.x + sign * out, slot.y + jitter};
            SceneObject& tree = e.createObject("Tree" + std::to_string(index++), &trees);
            tree.transform().setPosition(Vec3{at.x, 0.0f, at.y});
            // Slots below 0.2 were skipped, so the two figures made from `v` run from 1.32 to 1.8
            // and from 4.0 to 6.0.
            addTreeLook(e, tree, theme.backdrop, at, 1.2f + 0.6f * v, 3.5f + 2.5f * v, theme);
        }
    }
    return trees;
}

void addFloorPatches(Engine& e, SceneObject& arena, const LevelData& level) {
    SceneObject& patches = e.createObject("Patches", &arena);
    constexpr float kCell = 9.0f;
    const Vec2 half = level.floorSize * 0.5f;
    for (float x = -half.x + kCell * 0.5f; x < half.x; x += kCell) {
        for (float z = -half.y + kCell * 0.5f; z < half.y; z += kCell) {
            const Vec2 cell{x, z};
            const float v = varietyAt(cell, 60);
            if (v < 0.45f) {
                continue;
            }
            // Patches come out up to 6 by 5. The clamps below need a floor at least as large as
            // the patch, because std::clamp requires its lower bound not to exceed its upper one.
            const float w = std::min(2.5f + 3.5f * varietyAt(cell, 61), kCell);
            const float d = std::min(2.0f + 3.0f * varietyAt(cell, 62), kCell);
            // Kept inside the floor, turned only a little so no corner pokes over the edge.
            const Vec2 at{std::clamp(x + (varietyAt(cell, 63) - 0.5f) * 2.0f, -half.x + w * 0.5f,
                                     half.x - w * 0.5f),
                          std::clamp(z + (varietyAt(cell, 64) - 0.5f) * 2.0f, -half.y + d * 0.5f,
                                     half.y - d * 0.5f)};
            // Only shares from 0.45 up get here, so 0.72 splits them almost evenly between
            // slightly darker and slightly lighter than the floor.
            const float shade = v < 0.72f ? 0.965f : 1.035f;
            SceneObject& patch =
                addShape(e, patches, "Patch", Mesh::Plane, Vec3{at.x, 0.003f, at.y},
                         Vec3{w, 1.0f, d}, scaled(level.floorColor, shade), false);
            patch.transform().setLocalRotation(
                fromEulerDegrees(Vec3{0.0f, 30.0f * (varietyAt(cell, 65) - 0.5f), 0.0f}));
        }
    }
}

SceneObject& addProps(Engine& e, SceneObject& arena, const LevelData& level,
                      const ArenaTheme& theme) {
    SceneObject& props = e.createObject("Props", &arena);
    constexpr float kCell = 5.0f;
    // The share of cells that try for a prop; tall lanterns are spread about half as densely as
    // the other styles.
    const float density = theme.props == PropStyle::Lanterns ? 0.12f : 0.22f;
    const Vec2 half = level.floorSize * 0.5f - Vec2{1.0f};
    for (float x = -half.x + kCell * 0.5f; x < half.x; x += kCell) {
        for (float z = -half.y + kCell * 0.5f; z < half.y; z += kCell) {
            const Vec2 cell{x, z};
            if (varietyAt(cell, 70) > density) {
                continue;
            }
            // The shift is at most 2 either way in a cell of 5, so a prop stays within its own
            // cell and at least 1 from a prop in the next.
            const Vec2 at{x + (varietyAt(cell, 71) - 0.5f) * kCell * 0.8f,
                          z + (varietyAt(cell, 72) - 0.5f) * kCell * 0.8f};
            // The shift can carry a prop past the border, which lies 1 inside the floor's edge. A
            // refused spot is not tried again, so a crowded level ends up with fewer props.
            if (std::abs(at.x) > half.x || std::abs(at.y) > half.y ||
                !keepsClear(at, 0.8f, level)) {
                continue;
            }
            SceneObject& prop = e.createObject("Prop", &props);
            // A fresh share is needed here: the one tested against `density` is at most 0.22 by
            // now and would give only small props of the first variants.
            addProp(e, prop, theme, at, varietyAt(cell, 73));
        }
    }
    return props;
}

} // namespace throng
