#pragma once
#include "engine/core/Math.hpp"
#include "engine/scene/Texture.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace throng {

// What kind of thing blocks the way; it picks the look and the height of the block.
enum class ObstacleKind { Building, Wall, Water, Tree, Rock, Crate };

struct ObstacleData {
    ObstacleKind kind = ObstacleKind::Building;
    Vec2 at{0.0f};   // centre on the floor (x, z)
    Vec2 size{1.0f}; // extent along x and z
    float height = 0.0f;
};

// A deck over water: only a look, the gap under it is open floor.
struct BridgeData {
    Vec2 at{0.0f};
    Vec2 size{1.0f};
};

struct CrowdPointData {
    Vec2 at{0.0f};
    float yaw = 0.0f;  // degrees about the vertical axis
    std::string crowd; // the crowd template placed here
};

struct SpawnerGroupData {
    int spawn_time = 10;
    std::vector<Vec2> points;
};

// What a level file may hold. Every number outside its range is refused like a wrong type, so
// that the largest arena a file can ask for still loads in seconds (the navigation grid grows
// with the floor's area) and nothing a file holds overflows on its way into the game.
struct LevelLimits {
    static constexpr float kFloorMin = 10.0f;
    static constexpr float kFloorMax = 400.0f;
    // Obstacle and bridge sizes run up to the floor's own side along the same axis.
    static constexpr float kSizeMin = 0.1f;
    static constexpr float kHeightMin = 0.05f;
    static constexpr float kHeightMax = 100.0f;
    // Yaws and the light's angles, in degrees.
    static constexpr float kAngleMax = 360.0f;
    static constexpr std::size_t kObstaclesMax = 512;
    static constexpr std::size_t kBridgesMax = 128;
    static constexpr std::size_t kCrowdsMax = 10;
    static constexpr std::size_t kFoodPointsMax = 64;
    static constexpr std::size_t kBonusPointsMax = 16;
    static constexpr std::size_t kStandingFoodMax = 64;
    // A food spot's first wait is spawn_time - 10 .. + 2 and a pick-up's spawn_time - 5 .. + 5;
    // below these a spot could stay empty for the whole match.
    static constexpr int kFoodTimeMin = 10;
    static constexpr int kBonusTimeMin = 5;
    static constexpr int kSpawnTimeMax = 3600;
};

// One arena as its data file describes it. The floor is centred on the origin.
struct LevelData {
    Vec2 floorSize{40.0f};
    Color floorColor{0.45f, 0.62f, 0.38f, 1.0f};
    // The arena's palette and furniture shapes, by name (content/levels/ArenaThemes.cpp).
    std::string theme = "meadow";
    std::vector<ObstacleData> obstacles;
    std::vector<BridgeData> bridges;
    // The first point is the player's crowd's.
    std::vector<CrowdPointData> crowds;
    SpawnerGroupData food;
    // Food figures that stand in the arena from the first frame, one per point, so that a
    // crowd has something to eat before the spots' first batches come.
    std::vector<Vec2> standingFood;
    SpawnerGroupData bonus;
    Vec3 lightAngles{50.0f, -30.0f, 0.0f};
    Color lightColor{1.0f, 0.96f, 0.9f, 1.0f};
};

// Reads a level from the text of its file. On failure returns none and fills `error` with one
// line naming `fileName` and the field at fault.
std::optional<LevelData> parseLevel(std::string_view text, const std::string& fileName,
                                    std::string& error);

// The largest level file read: a file at every limit below, written out at length, is a few
// hundred KiB.
inline constexpr std::size_t kLevelFileCap = std::size_t{1} << 20;

// Reads and parses the file; a missing file (or one that is not a regular file, or is larger
// than kLevelFileCap) is an error like a broken one.
std::optional<LevelData> loadLevelFile(const std::string& path, std::string& error);

float defaultHeight(ObstacleKind kind);

} // namespace throng
