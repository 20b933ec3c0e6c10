#pragma once
#include <functional>
#include <string>
#include <unordered_map>

namespace throng {

class Engine;
class SceneObject;

// An object template named by its resource path ("MiniCircle", "PlayerPrefab/Player").
// Components hold these as plain values; the engine's registry builds the copies.
struct Template {
    std::string path;
    bool valid() const { return !path.empty(); }
    bool operator==(const Template&) const = default;
};

// Builds one fresh copy of a template at the top of the scene, at the template's own
// placement, and returns its root. Fields set here are the template's authored values.
using TemplateBuilder = std::function<SceneObject&(Engine&)>;

class TemplateRegistry {
  public:
    void add(const std::string& path, TemplateBuilder builder) {
        builders_[path] = std::move(builder);
    }
    bool has(const std::string& path) const { return builders_.count(path) != 0; }
    const TemplateBuilder* find(const std::string& path) const {
        auto it = builders_.find(path);
        return it == builders_.end() ? nullptr : &it->second;
    }

  private:
    std::unordered_map<std::string, TemplateBuilder> builders_;
};

} // namespace throng
