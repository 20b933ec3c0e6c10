/*
 * Builds each aura from one row of a look table: a full particle stream on the root, a thinner one
 * in the second colour on a child, and a tinted ring low at the feet. effectNames and buildEffect
 * read the same table, so a row's position is the item's index for both its name and its look.
 */
#include "content/catalogue/Effects.hpp"

#include "content/catalogue/Parts.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Animation.hpp"

namespace throng {

namespace {
struct EffectLook {
    const char* name;
    Color main;
    Color second;
    float rate;     // particles per second
    float speed;    // how fast they rise
    float size;     // particle size
    float lifetime; // seconds each lasts
};

// Reordering rows changes which effect an index stands for. A row too few still compiles, but
// leaves a null name that buildEffect cannot turn into a string.
const std::array<EffectLook, kEffectCount>& effectLooks() {
    static const std::array<EffectLook, kEffectCount> looks = {{
        {"Sparkle", rgb(255, 245, 180), rgb(255, 255, 255), 24, 0.8f, 0.08f, 0.9f},
        {"Flame", rgb(255, 120, 20), rgb(255, 220, 60), 50, 1.6f, 0.16f, 0.6f},
        {"Frost", rgb(150, 220, 255), rgb(240, 250, 255), 30, 0.6f, 0.12f, 1.2f},
        {"Toxic", rgb(120, 230, 40), rgb(60, 140, 20), 30, 0.9f, 0.18f, 1.0f},
        {"Hearts", rgb(255, 90, 150), rgb(255, 180, 210), 14, 0.7f, 0.2f, 1.4f},
        {"Lightning", rgb(250, 250, 120), rgb(140, 200, 255), 70, 3.0f, 0.06f, 0.25f},
        {"Shadow", rgb(70, 30, 110), rgb(20, 10, 30), 36, 0.5f, 0.25f, 1.1f},
        {"Bubbles", rgb(170, 230, 255), rgb(255, 255, 255), 12, 0.5f, 0.22f, 2.0f},
        {"Leaves", rgb(90, 180, 60), rgb(200, 160, 50), 16, 0.6f, 0.14f, 1.6f},
        {"Gold", rgb(255, 200, 40), rgb(255, 240, 150), 26, 1.2f, 0.1f, 0.9f},
        {"Rainbow", rgb(255, 60, 60), rgb(60, 120, 255), 40, 1.0f, 0.12f, 1.0f},
        {"Smoke", rgb(150, 150, 150), rgb(90, 90, 95), 20, 0.4f, 0.3f, 1.8f},
        {"Stars", rgb(255, 255, 255), rgb(255, 230, 120), 18, 1.4f, 0.1f, 1.2f},
        {"Lava", rgb(230, 50, 20), rgb(255, 150, 30), 34, 0.8f, 0.2f, 0.8f},
    }};
    return looks;
}

// rateShare thins out the stream and leaves speed, size and lifetime alone: Sparkle's 24 particles
// per second become 9.6 at a share of 0.4.
ParticleEffect& addStream(SceneObject& object, const EffectLook& look, Color color,
                          float rateShare) {
    ParticleEffect& stream = object.add<ParticleEffect>();
    stream.looping = true;
    stream.color = color;
    stream.rate = look.rate * rateShare;
    stream.speed = look.speed;
    stream.size = look.size;
    stream.particleLifetime = look.lifetime;
    return stream;
}
} // namespace

const std::array<const char*, kEffectCount>& effectNames() {
    static const std::array<const char*, kEffectCount> names = [] {
        std::array<const char*, kEffectCount> all{};
        for (std::size_t i = 0; i < kEffectCount; ++i) {
            all[i] = effectLooks()[i].name;
        }
        return all;
    }();
    return names;
}

// The index is used unchecked and must be below kEffectCount.
SceneObject& buildEffect(Engine& engine, std::size_t index) {
    const EffectLook& look = effectLooks()[index];
    SceneObject& root = engine.createObject(std::string(look.name) + "Aura");
    addStream(root, look, look.main, 1.0f);
    // Created before the glow so that it becomes child 0, the place the showcase expects.
    SceneObject& sparks = pivot(engine, "Sparks", root, {0, 0.3f, 0});
    addStream(sparks, look, look.second, 0.4f);
    SceneObject& glow = pivot(engine, "Glow", root, {0, 0.02f, 0});
    glow.transform().setLocalScale(Vec3{0.5f});
    SpriteRenderer& ring = glow.add<SpriteRenderer>();
    ring.sprite = Texture{"ui/ring"};
    // Takes the main colour's channels but sets its own alpha of 0.7.
    ring.color = Color{Vec3{look.main}, 0.7f};
    return root;
}

} // namespace throng
