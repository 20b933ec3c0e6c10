#include "content/levels/LevelBuilder.hpp"

#include "arena/ArenaBounds.hpp"
#include "arena/BonusSpawner.hpp"
#include "arena/Spawner.hpp"
#include "arena/StartOfLevel.hpp"
#include "content/levels/ArenaDecor.hpp"
#include "content/levels/ArenaLooks.hpp"
#include "content/levels/ArenaParts.hpp"
#include "content/levels/ArenaThemes.hpp"
#include "content/levels/LevelData.hpp"
#include "content/levels/Shapes.hpp"
#include "dressing/ArenaSky.hpp"
#include "dressing/RealTimeLight.hpp"
#include "dressing/SightLineFade.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Ground.hpp"
#include "hud/PlayerList.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

namespace throng {

namespace {

constexpr float kFloorThickness = 0.2f;
constexpr float kFenceThickness = 1.0f;
// Water is drawn as a thin sheet but blocks like a low wall, so that navigation cuts it out
// rather than taking the sheet's top for floor.
constexpr float kWaterBlockHeight = 1.0f;

// Level data is flat: its y becomes the world's z, and the floor's surface is at height 0.
Vec3 onFloor(Vec2 at) {
    return Vec3{at.x, 0.0f, at.y};
}

Quat yawRotation(float degrees) {
    return fromEulerDegrees(Vec3{0.0f, degrees, 0.0f});
}

// A static solid block: a box collider without a rigid body, which navigation carves out.
void addObstacle(Engine& e, SceneObject& parent, const ObstacleData& o, int index,
                 const ArenaTheme& theme, const std::vector<ObstacleData>& water) {
    SceneObject& block = e.createObject("Obstacle" + std::to_string(index), &parent);
    block.transform().setPosition(onFloor(o.at));
    // Only water is raised, and only when lower than the minimum: 0.1 becomes 1, while 1.5 stays.
    // The look still receives the untouched data.
    const float blockHeight =
        o.kind == ObstacleKind::Water ? std::max(o.height, kWaterBlockHeight) : o.height;
    auto& box = block.add<BoxCollider>();
    box.size = Vec3{o.size.x, blockHeight, o.size.y};
    // The block's origin is on the floor, so the box is lifted by half its height to stand on it
    // rather than reach below.
    box.center = Vec3{0.0f, blockHeight * 0.5f, 0.0f};
    addObstacleLook(e, block, o, theme, water);
}

SceneObject& addFloor(Engine& e, SceneObject& arena, const LevelData& level,
                      const ArenaTheme& theme) {
    SceneObject& floor = e.createObject("Floor", &arena);
    // Ground takes half sizes: a floor of 40 by 30 gives 20 and 15.
    floor.add<Ground>().halfExtents = level.floorSize * 0.5f;
    floor.add<ArenaBounds>();
    // Lowered by half its thickness so that the top is exactly at 0, the height at which
    // everything else is placed.
    addShape(e, floor, "Surface", Mesh::Cube, Vec3{0.0f, -kFloorThickness * 0.5f, 0.0f},
             Vec3{level.floorSize.x, kFloorThickness, level.floorSize.y}, level.floorColor, false);

    // Fences just outside the floor keep pushed figures from walking off the edge.
    const Vec2 half = level.floorSize * 0.5f;
    const float t = kFenceThickness;
    // The inner faces lie on the floor's edge. For a floor of 40 by 30 the near and far fences are
    // 42 long at z = 15.5 either way, and the side ones 30 long at x = 20.5. The extra thickness
    // at both ends fills the corners, which would otherwise be open.
    const ObstacleData fences[] = {
        {ObstacleKind::Wall, Vec2{0.0f, -half.y - t * 0.5f}, Vec2{level.floorSize.x + 2 * t, t},
         1.2f},
        {ObstacleKind::Wall, Vec2{0.0f, half.y + t * 0.5f}, Vec2{level.floorSize.x + 2 * t, t},
         1.2f},
        {ObstacleKind::Wall, Vec2{-half.x - t * 0.5f, 0.0f}, Vec2{t, level.floorSize.y}, 1.2f},
        {ObstacleKind::Wall, Vec2{half.x + t * 0.5f, 0.0f}, Vec2{t, level.floorSize.y}, 1.2f},
    };
    SceneObject& fenceRoot = e.createObject("Fences", &arena);
    int index = 0;
    for (const ObstacleData& fence : fences) {
        // Fences are walls, and the water list matters only to water, so an empty one will do.
        addObstacle(e, fenceRoot, fence, index++, theme, {});
    }
    return fenceRoot;
}

void addBridges(Engine& e, SceneObject& arena, const LevelData& level) {
    SceneObject& bridges = e.createObject("Bridges", &arena);
    int index = 0;
    // A deck gets no collider and does not cancel one, so a crossing is open only where the
    // level's water blocks leave a gap.
    for (const BridgeData& b : level.bridges) {
        SceneObject& deck = e.createObject("Bridge" + std::to_string(index++), &bridges);
        deck.transform().setPosition(onFloor(b.at));
        addBridgeLook(e, deck, b);
    }
}

void addSpawnPoints(Engine& e, const LevelData& level, const std::string& sceneName) {
    SceneObject& mobSpawns = e.createObject("MobSpawns");
    auto& start = mobSpawns.add<StartOfLevel>();
    std::set<std::string> missing;
    int index = 0;
    for (const CrowdPointData& c : level.crowds) {
        SceneObject& point = e.createObject("Spawn" + std::to_string(index++), &mobSpawns);
        point.transform().setPositionAndRotation(onFloor(c.at), yawRotation(c.yaw));
        start.spawns.push_back(point.ref());
        // Points whose crowd has no template yet stay in the list, empty, so that a revive
        // may still use them.
        if (e.templates().has(c.crowd)) {
            start.players.push_back(Template{c.crowd});
        } else {
            start.players.push_back(Template{});
            missing.insert(c.crowd);
        }
    }
    for (const std::string& name : missing) {
        e.log().warn(sceneName + ": no template \"" + name + "\"; its spawn points stay empty");
    }
}

// Every spawner gets the same `levelFood` object, which must therefore exist before this is
// called.
void addFoodSpawners(Engine& e, const LevelData& level, SceneObject& levelFood) {
    SceneObject& group = e.createObject("FoodSpawners");
    int index = 0;
    for (Vec2 at : level.food.points) {
        SceneObject& spot = e.createObject("FoodSpawner" + std::to_string(index++), &group);
        spot.transform().setPosition(onFloor(at));
        auto& spawner = spot.add<Spawner>();
        spawner.spawn_time = level.food.spawn_time;
        spawner.human = Template{kFoodTemplate};
        spawner.food = levelFood.ref();
    }
}

// The food a level starts with: figures like the spots' own, standing where the level says.
void addStandingFood(Engine& e, const LevelData& level, SceneObject& levelFood) {
    for (Vec2 at : level.standingFood) {
        if (SceneObject* figure = e.instantiate(Template{kFoodTemplate}, &levelFood)) {
            figure->transform().setPosition(onFloor(at));
        }
    }
}

void addBonusSpawners(Engine& e, const LevelData& level) {
    SceneObject& group = e.createObject("BonusSpawners");
    int index = 0;
    for (Vec2 at : level.bonus.points) {
        SceneObject& spot = e.createObject("BonusSpawner" + std::to_string(index++), &group);
        spot.transform().setPosition(onFloor(at));
        auto& spawner = spot.add<BonusSpawner>();
        spawner.spawn_time = level.bonus.spawn_time;
        // Each spot lists all the pick-ups, in the order of the template table.
        for (const char* pickup : kPickupTemplates) {
            spawner.BonusList.push_back(Template{pickup});
        }
        // The spawner refers to its own object as the spawn point, so moving the spot moves both.
        spawner.spawn_point = spot.ref();
    }
}

} // namespace

void buildLevel(Engine& e, const LevelData& level, const std::string& sceneName) {
    SceneObject& light = e.createObject("Light");
    light.transform().setRotation(fromEulerDegrees(level.lightAngles));
    light.add<Light>().color = level.lightColor;
    // The level's angles hold until start-up; then the sun stands where the hour puts it.
    light.add<RealTimeLight>();

    const ArenaTheme* found = findArenaTheme(level.theme);
    const ArenaTheme& theme = found ? *found : defaultArenaTheme();
    std::vector<ObstacleData> water;
    std::copy_if(level.obstacles.begin(), level.obstacles.end(), std::back_inserter(water),
                 [](const ObstacleData& o) { return o.kind == ObstacleKind::Water; });

    SceneObject& arena = e.createObject("Arena");
    arena.add<ArenaSky>().color = theme.sky;
    SceneObject& backdrop = addOutskirts(e, arena, level, theme);
    SceneObject& fences = addFloor(e, arena, level, theme);
    addFloorPatches(e, arena, level);
    SceneObject& obstacles = e.createObject("Obstacles", &arena);
    int index = 0;
    for (const ObstacleData& o : level.obstacles) {
        addObstacle(e, obstacles, o, index++, theme, water);
    }
    addBridges(e, arena, level);
    SceneObject& props = addProps(e, arena, level, theme);
    // Whatever stands between the camera and the player's crowd fades out of the way.
    arena.add<SightLineFade>().roots = {obstacles.ref(), fences.ref(), props.ref(), backdrop.ref()};

    // Start-up runs in creation order: the crowds must stand before the leaderboard collects
    // them, and the spawners draw after the level start has reseeded the generator.
    addSpawnPoints(e, level, sceneName);
    e.createObject("TopManager").add<PlayerList>().leading = Sound{"leading"};
    SceneObject& levelFood = e.createObject("LevelFood");
    addFoodSpawners(e, level, levelFood);
    addStandingFood(e, level, levelFood);
    addBonusSpawners(e, level);
}

} // namespace throng
