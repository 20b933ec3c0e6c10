#pragma once
// The pieces the game's test arenas are made of: a data folder of the test's own, an engine on
// it with the backends the test needs, a catalogue of plain test figures, the floor, the game
// manager, the leaderboard, and the small things tests put into an arena.

#include "engine/core/Engine.hpp"
#include "engine/scene/Texture.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace throng {
class GameManager;
class PlayerList;
} // namespace throng

namespace throng::testing {

inline constexpr float kTick = 1.0f / 60.0f;

// An empty folder named after the running test and this process, so that parallel test runs
// never share a save file. It is removed with the object.
class TestFolder {
  public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

enum class Backends { None, Physics, PhysicsAndNavigation };

// An engine whose data folder is `dataFolder`, with `backends` installed.
std::unique_ptr<Engine> makeTestEngine(const std::filesystem::path& dataFolder,
                                       Backends backends = Backends::None);

// A skin of the test catalogue: the name of its leader figure and its icon.
struct TestSkin {
    std::string leader;
    std::string icon;
    // The colour the skin gives its crowd, if it gives one.
    std::optional<Color> colour = std::nullopt;
};

// The test catalogue: "test/<leader>" for each skin, a figure whose right hand sits where the
// catalogue's does; "test/Minion", a minion body with an animator; "test/Aura", an aura with
// one child; and "test/Sword".
void registerTestCatalogue(Engine& engine, const std::vector<TestSkin>& skins);

// To be called inside a build. A "Floor" ground of the given half extents.
SceneObject& addFloor(Engine& engine, Vec2 halfExtents);
// The "GameManager" with the test catalogue's `skins` (one test minion each), its aura and
// sword, and `timeLeft` on the match clock.
GameManager& addGameManager(Engine& engine, const std::vector<TestSkin>& skins, float timeLeft);
// The "TopManager" and its leaderboard.
PlayerList& addLeaderboard(Engine& engine);

// A food figure tagged "Food" under `container`, standing still at `at`.
SceneObject& addFoodFigure(Engine& engine, SceneObject& container, Vec3 at);
// `count` plain objects under `container` and in `list`: minions that count as heads only.
void addPlainMinions(Engine& engine, SceneObject& container, std::vector<Ref<SceneObject>>& list,
                     int count);

// Frames of `dt` until `seconds` of game time have passed.
void runSeconds(Engine& engine, float seconds, float dt = kTick);

} // namespace throng::testing
