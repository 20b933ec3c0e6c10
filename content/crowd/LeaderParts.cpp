#include "content/crowd/PlayerParts.hpp"
#include "crowd/GameController.hpp"
#include "crowd/PowerLook.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Animation.hpp"
#include "engine/scene/LookOnly.hpp"
#include "engine/scene/MeshRenderer.hpp"

namespace throng {

namespace {

// A looping fountain of sparks round the leader while a power acts, hidden until then: large
// and quick enough to read from far out, in the power's colour.
SceneObject& buildPowerEffect(Engine& engine, SceneObject& holder, const char* name, Color color) {
    SceneObject& effect = engine.createObject(name, &holder);
    effect.transform().setLocalPosition(Vec3{0.0f, 0.6f, 0.0f});
    auto& glow = effect.add<ParticleEffect>();
    glow.looping = true;
    glow.rate = 70.0f;
    glow.speed = 2.6f;
    glow.size = 0.3f;
    glow.particleLifetime = 0.9f;
    glow.color = color;
    effect.setActive(false);
    return effect;
}

// The leader's look while invisible: a pale, see-through figure that still walks.
SceneObject& buildInvisibleLook(Engine& engine, SceneObject& holder) {
    SceneObject& look = engine.createObject("InvisibleLook", &holder);
    look.add<Animator>();
    // Already pale and see-through: the crowd's ghostly tint would fade it to nothing.
    look.add<Tint>();
    const Color ghost{0.85f, 0.9f, 1.0f, 0.3f};
    SceneObject& bodyBone = engine.createObject("Body", &look);
    bodyBone.transform().setLocalPosition(Vec3{0.0f, 0.55f, 0.0f});
    SceneObject& torso = engine.createObject("Torso", &bodyBone);
    torso.transform().setLocalPosition(Vec3{0.0f, 0.25f, 0.0f});
    torso.transform().setLocalScale(Vec3{0.5f, 0.7f, 0.35f});
    auto& torsoShape = torso.add<MeshRenderer>();
    torsoShape.mesh = Mesh::Capsule;
    torsoShape.color = ghost;
    torsoShape.castShadow = false;
    SceneObject& head = engine.createObject("Head", &bodyBone);
    head.transform().setLocalPosition(Vec3{0.0f, 0.8f, 0.0f});
    head.transform().setLocalScale(Vec3{0.4f});
    auto& headShape = head.add<MeshRenderer>();
    headShape.mesh = Mesh::Sphere;
    headShape.color = ghost;
    headShape.castShadow = false;
    look.setActive(false);
    return look;
}

} // namespace

void buildLeaderChildren(Engine& engine, SceneObject& holder, GameController& controller) {
    SceneObject& point = engine.createObject("ModelPoint", &holder);
    controller.modelpoint = point.ref();
    controller.invis = buildInvisibleLook(engine, holder).ref();
    const std::array<const char*, 4> names{"SpeedEffect", "GrowthEffect", "ShrinkEffect",
                                           "InvisibilityEffect"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        controller.parts[i] = buildPowerEffect(engine, holder, names[i], powerColours()[i]).ref();
    }
    // The renderer lays a blob shadow under the leader's figure; this authored spot stays
    // where it was, with nothing to draw, so the leader shows one shadow and the arena holds
    // the same objects as ever.
    SceneObject& shadow = engine.createObject("Shadow", &holder);
    shadow.transform().setLocalPosition(Vec3{0.0f, 0.01f, 0.0f});
    shadow.transform().setLocalScale(Vec3{0.9f, 1.0f, 0.9f});
}

} // namespace throng
