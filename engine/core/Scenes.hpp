#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace throng {

class Engine;

// Builds a scene's objects into the engine.
using SceneBuilder = std::function<void(Engine&)>;

// A background scene load. Progress climbs to 0.9 over a few frames and holds there while
// activation is held back; once allowed, the scene is swapped in at the start of the next
// frame and progress reads 1.
class SceneLoad {
  public:
    const std::string& sceneName() const { return scene_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowActivation = true;

  private:
    friend class Engine;
    explicit SceneLoad(std::string scene) : scene_(std::move(scene)) {}
    std::string scene_;
    float progress_ = 0.0f;
    bool done_ = false;
};

class SceneRegistry {
  public:
    void add(const std::string& name, SceneBuilder builder) {
        builders_[name] = std::move(builder);
    }
    bool has(const std::string& name) const { return builders_.count(name) != 0; }
    const SceneBuilder* find(const std::string& name) const {
        auto it = builders_.find(name);
        return it == builders_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& [name, builder] : builders_) {
            all.push_back(name);
        }
        return all;
    }

  private:
    std::unordered_map<std::string, SceneBuilder> builders_;
};

} // namespace throng
