#include "arena/AutoDestroy.hpp"
#include "content/Scenes.hpp"
#include "content/crowd/CrowdLooks.hpp"
#include "content/crowd/PlayerTemplate.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Animation.hpp"
#include "engine/scene/MeshRenderer.hpp"

namespace throng {

namespace {

// A minion's own small ring, lying just above the floor under its feet.
SceneObject& buildMiniCircle(Engine& engine) {
    SceneObject& ring = engine.createObject("MiniCircle");
    ring.transform().setLocalPosition(Vec3{0.0f, 0.03f, 0.0f});
    ring.transform().setLocalScale(Vec3{0.9f, 1.0f, 0.9f});
    auto& sprite = ring.add<SpriteRenderer>();
    sprite.sprite = Texture{"ui/ring"};
    sprite.color = Color{0.3f, 0.85f, 1.0f, 0.8f};
    return ring;
}

// A short puff where a minion appears; it takes itself away once the last spark is gone.
SceneObject& buildSpawnEffect(Engine& engine) {
    SceneObject& puff = engine.createObject("SpawnEffect");
    auto& sparks = puff.add<ParticleEffect>();
    // Dense and quick: a burst, not a trickle, so it reads on a figure a few pixels tall. How
    // long it lasts (and so when it takes itself away) stays as it was.
    sparks.duration = 0.25f;
    sparks.particleLifetime = 0.45f;
    sparks.looping = false;
    sparks.rate = 140.0f;
    sparks.speed = 3.5f;
    sparks.size = 0.2f;
    sparks.color = Color{1.0f, 1.0f, 1.0f, 0.9f};
    puff.add<AutoDestroy>();
    return puff;
}

} // namespace

void registerCrowdTemplates(Engine& engine) {
    engine.templates().add("PlayerPrefab/Player", buildPlayerCrowd);
    engine.templates().add("MiniCircle", buildMiniCircle);
    engine.templates().add("SpawnEffect", buildSpawnEffect);
    registerCrowdTextures(engine);
}

} // namespace throng
