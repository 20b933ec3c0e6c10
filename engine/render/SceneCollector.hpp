#pragma once
#include "engine/render/FigurePoser.hpp"
#include "engine/render/RenderList.hpp"
#include "engine/scene/Visibility.hpp"

#include <typeinfo>
#include <unordered_map>

namespace throng {

class Component;
class Engine;
class ParticleEffect;
class SceneObject;

// Walks the scene once per frame from the top-level objects down, working out world matrices
// on the way (each object's placement costs one multiply), posing figures as it meets their
// animators, and sorting what the main camera sees into a RenderList. Needs no GL, so it is
// tested and benchmarked without a window.
class SceneCollector {
  public:
    void collect(Engine& engine, RenderList& out);
    const FigurePoser& poser() const { return poser_; }

  private:
    enum class Kind { Other, Mesh, Sprite, Particles, Animator, Light };
    Kind kindOf(const Component& component);
    void visit(SceneObject& object, const Mat4& parentWorld, RenderList& out);
    void addParticles(const ParticleEffect& effect, Vec3 origin, RenderList& out) const;

    FigurePoser poser_;
    ViewVolume volume_;
    bool lightFound_ = false;
    std::uint64_t frames_ = 0;
    std::unordered_map<const std::type_info*, Kind> kinds_;
};

} // namespace throng
