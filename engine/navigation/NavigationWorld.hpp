#pragma once
#include "engine/core/Math.hpp"
#include "engine/core/System.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace throng {

class Engine;
class NavAgent;

// The navigation backend: a mesh built with Recast when a scene has loaded, from every
// enabled Ground (the walkable floor) with the static solid colliders (obstacles: enabled,
// not triggers, on no Rigidbody) cut out of it; and the agents walking on it, moved after
// the frame ticks.
class NavigationWorld : public EngineSystem {
  public:
    struct Settings {
        float cellSize = 0.2f;
        float cellHeight = 0.1f;
        // Obstacles and floor edges are kept this far from the middle of every agent.
        float agentRadius = 0.5f;
        float agentHeight = 2.0f;
        float agentClimb = 0.4f;
        // How far from the mesh a point may lie and still find it.
        Vec3 searchExtents{2.0f, 4.0f, 2.0f};
        int maxCrowdAgents = 64;
        float maxCrowdAgentRadius = 4.0f;
    };

    // The mesh is built over a grid of cells; the build's memory grows with their count (about
    // 40 bytes a cell at its peak). A floor up to this many cells is built at the settings'
    // cell size, a larger one at the cell size that gives this many, so the largest floor a
    // level may have builds in the memory of the largest shipped one.
    static constexpr float kGridCellsMax = 512.0f * 512.0f;
    // The cell size a floor spanning `extent` (x and z) is built at.
    static float gridCellSize(const Settings& settings, Vec2 extent);

    explicit NavigationWorld(Engine& engine, Settings settings);
    explicit NavigationWorld(Engine& engine) : NavigationWorld(engine, Settings{}) {}
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    // Builds the mesh again from the scene as it stands and puts every agent back on it
    // (keeping their destinations). Done by itself after each scene load.
    void rebuild();
    bool hasMesh() const;
    std::size_t polygonCount() const;

    // Whether a point of the mesh lies within `maxDistance` of `point` (along the ground
    // plane, and within the search height).
    [[nodiscard]] bool isOnNavMesh(Vec3 point, float maxDistance = 0.1f) const;
    // The point of the mesh nearest `point`, within the search extents.
    [[nodiscard]] std::optional<Vec3> nearestPoint(Vec3 point) const;
    // The corners of the shortest walk from `from` to `to`, both ends included; none when
    // either end is off the mesh. Partial when `to` cannot be reached: it ends nearest to it.
    std::optional<std::vector<Vec3>> findPath(Vec3 from, Vec3 to) const;

    std::size_t agentCount() const;
    const Settings& settings() const { return settings_; }

    void afterFrameTicks(float dt) override;
    void sceneLoaded(std::string_view sceneName) override;

    struct Impl;

  private:
    friend class NavAgent;
    friend NavigationWorld& installNavigation(Engine& engine);
    void addAgent(NavAgent& agent);
    void removeAgent(NavAgent& agent);

    Settings settings_;
    std::unique_ptr<Impl> impl_;
};

// Adds the navigation backend to the engine (once; later calls return the same one). Agents
// that already exist join it, and the mesh is built from the scene as it stands.
NavigationWorld& installNavigation(Engine& engine);

} // namespace throng
