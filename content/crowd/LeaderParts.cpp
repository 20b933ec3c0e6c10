#include "content/crowd/PlayerParts.hpp"
#include "crowd/GameController.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Animation.hpp"
#include "engine/scene/MeshRenderer.hpp"

namespace throng {

namespace {

// A looping glow around the leader while a power acts; hidden until then.
SceneObject& buildPowerEffect(Engine& engine, SceneObject& holder, const char* name, Color color) {
    SceneObject& effect = engine.createObject(name, &holder);
    effect.transform().setLocalPosition(Vec3{0.0f, 0.6f, 0.0f});
    auto& glow = effect.add<ParticleEffect>();
    glow.looping = true;
    glow.rate = 30.0f;
    glow.speed = 1.2f;
    glow.particleLifetime = 0.8f;
    glow.color = color;
    effect.setActive(false);
    return effect;
}

// The leader's look while invisible: a pale, see-through figure that still walks.
SceneObject& buildInvisibleLook(Engine& engine, SceneObject& holder) {
    SceneObject& look = engine.createObject("InvisibleLook", &holder);
    look.add<Animator>();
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
    controller.parts[0] =
        buildPowerEffect(engine, holder, "SpeedEffect", Color{0.3f, 0.8f, 1.0f, 1.0f}).ref();
    controller.parts[1] =
        buildPowerEffect(engine, holder, "GrowthEffect", Color{1.0f, 0.4f, 0.2f, 1.0f}).ref();
    controller.parts[2] =
        buildPowerEffect(engine, holder, "ShrinkEffect", Color{0.5f, 1.0f, 0.4f, 1.0f}).ref();
    controller.parts[3] =
        buildPowerEffect(engine, holder, "InvisibilityEffect", Color{0.8f, 0.8f, 1.0f, 0.6f}).ref();
    SceneObject& shadow = engine.createObject("Shadow", &holder);
    shadow.transform().setLocalPosition(Vec3{0.0f, 0.01f, 0.0f});
    shadow.transform().setLocalScale(Vec3{0.9f, 1.0f, 0.9f});
    auto& blot = shadow.add<SpriteRenderer>();
    blot.sprite = Texture{"ui/circle"};
    blot.color = Color{0.0f, 0.0f, 0.0f, 0.35f};
}

} // namespace throng
