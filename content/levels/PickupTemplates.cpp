#include "content/levels/ArenaParts.hpp"
#include "content/levels/Shapes.hpp"
#include "crowd/PowerLook.hpp"
#include "crowd/PowerUp.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/LookOnly.hpp"
#include "engine/scene/TextureLibrary.hpp"
#include "hud/TargetIndicator.hpp"

#include <array>
#include <cmath>
#include <cstdint>

namespace throng {

namespace {

// Each pick-up wears the colour its power later paints the crowd in.
const Color kSpeedBlue = powerColours()[0];
const Color kGrowthRed = powerColours()[1];
const Color kShrinkGreen = powerColours()[2];
const Color kGhostLilac{Vec3{powerColours()[3]}, 0.75f};
const Color kDark{0.12f, 0.12f, 0.16f, 1.0f};

// A pick-up is drawn this much larger than the body that is touched, and stands in a column
// of light in its colour, so it can be seen, and told apart, from across the arena.
constexpr float kLookScale = 1.7f;
constexpr float kHaloScale = 1.3f;
constexpr float kBeamWidth = 1.1f;
constexpr float kBeamHeight = 7.0f;
constexpr float kBeamAlpha = 0.85f;
constexpr const char* kBeamTexture = "fx/beam";

constexpr std::array<const char*, 4> kNames{"Speed", "Growth", "Shrink", "Invisible"};

SceneObject& turned(SceneObject& shape, Vec3 degrees) {
    shape.transform().setLocalRotation(fromEulerDegrees(degrees));
    return shape;
}

// A winged boot: the crowd runs.
SceneObject& buildBoot(Engine& e, SceneObject& look) {
    SceneObject& shaft = addShape(e, look, "Shaft", Mesh::Cube, Vec3{0.0f, 0.22f, -0.08f},
                                  Vec3{0.34f, 0.6f, 0.34f}, kSpeedBlue);
    addShape(e, look, "Foot", Mesh::Cube, Vec3{0.0f, -0.13f, 0.1f}, Vec3{0.34f, 0.24f, 0.7f},
             kSpeedBlue);
    addShape(e, look, "Sole", Mesh::Cube, Vec3{0.0f, -0.28f, 0.1f}, Vec3{0.38f, 0.07f, 0.74f},
             kDark);
    for (float side : {-1.0f, 1.0f}) {
        turned(addShape(e, look, "Wing", Mesh::Cube, Vec3{side * 0.3f, 0.38f, -0.16f},
                        Vec3{0.32f, 0.05f, 0.16f}, Color{1.0f}),
               Vec3{0.0f, 0.0f, side * 35.0f});
    }
    return shaft;
}

// A flexed arm: the crowd grows and wins every fight.
SceneObject& buildArm(Engine& e, SceneObject& look) {
    SceneObject& upper =
        turned(addShape(e, look, "UpperArm", Mesh::Capsule, Vec3{-0.2f, -0.12f, 0.0f},
                        Vec3{0.26f, 0.65f, 0.26f}, kGrowthRed),
               Vec3{0.0f, 0.0f, 80.0f});
    addShape(e, look, "Biceps", Mesh::Sphere, Vec3{-0.2f, 0.0f, 0.0f}, Vec3{0.36f, 0.3f, 0.32f},
             kGrowthRed);
    turned(addShape(e, look, "Forearm", Mesh::Capsule, Vec3{0.12f, 0.12f, 0.0f},
                    Vec3{0.22f, 0.6f, 0.22f}, kGrowthRed),
           Vec3{0.0f, 0.0f, -15.0f});
    addShape(e, look, "Fist", Mesh::Sphere, Vec3{0.18f, 0.42f, 0.0f}, Vec3{0.28f}, kGrowthRed);
    return upper;
}

// An arrow pointing down at a small block: the crowd gets smaller and quicker.
SceneObject& buildShrinkArrow(Engine& e, SceneObject& look) {
    SceneObject& shaft = addShape(e, look, "Shaft", Mesh::Cylinder, Vec3{0.0f, 0.3f, 0.0f},
                                  Vec3{0.18f, 0.42f, 0.18f}, kShrinkGreen);
    turned(addShape(e, look, "Head", Mesh::Cone, Vec3{0.0f, -0.08f, 0.0f}, Vec3{0.5f, 0.36f, 0.5f},
                    kShrinkGreen),
           Vec3{180.0f, 0.0f, 0.0f});
    addShape(e, look, "Block", Mesh::Cube, Vec3{0.0f, -0.36f, 0.0f}, Vec3{0.2f}, Color{1.0f});
    return shaft;
}

// A little ghost: the AI crowds lose sight of the player.
SceneObject& buildGhost(Engine& e, SceneObject& look) {
    SceneObject& head = addShape(e, look, "Head", Mesh::Sphere, Vec3{0.0f, 0.18f, 0.0f}, Vec3{0.6f},
                                 kGhostLilac, false);
    addShape(e, look, "Robe", Mesh::Cylinder, Vec3{0.0f, -0.1f, 0.0f}, Vec3{0.6f, 0.5f, 0.6f},
             kGhostLilac, false);
    for (float x : {-0.2f, 0.0f, 0.2f}) {
        addShape(e, look, "Hem", Mesh::Sphere, Vec3{x, -0.36f, 0.0f}, Vec3{0.2f}, kGhostLilac,
                 false);
    }
    for (float side : {-1.0f, 1.0f}) {
        addShape(e, look, "Eye", Mesh::Sphere, Vec3{side * 0.11f, 0.24f, 0.27f},
                 Vec3{0.1f, 0.14f, 0.06f}, kDark, false);
    }
    return head;
}

SceneObject& buildLook(Engine& e, SceneObject& look, int power) {
    switch (power) {
    case 0:
        return buildBoot(e, look);
    case 1:
        return buildArm(e, look);
    case 2:
        return buildShrinkArrow(e, look);
    default:
        return buildGhost(e, look);
    }
}

Color colorOf(int power) {
    const std::array colors{kSpeedBlue, kGrowthRed, kShrinkGreen, kGhostLilac};
    return colors[static_cast<std::size_t>(power) % colors.size()];
}

// A white arrowhead with a dark rim on a clear ground, its tip at the top.
Pixels paintMarker() {
    constexpr int kSize = 64;
    Pixels pixels;
    pixels.resize(kSize, kSize, 0);
    const std::uint32_t fill = packRgba(1.0f, 1.0f, 1.0f, 1.0f);
    const std::uint32_t rim = packRgba(0.1f, 0.1f, 0.12f, 1.0f);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Half-width of the arrowhead at this row, widening from the tip down, with a
            // notch cut into its base.
            const float row = static_cast<float>(y) - 4.0f;
            const float half = row * 0.5f;
            const float off = std::abs(static_cast<float>(x) - 31.5f);
            const float notch = 44.0f + (off * 0.45f);
            if (row < 0.0f || off > half || static_cast<float>(y) > notch) {
                continue;
            }
            const bool edge =
                off > half - 4.0f || static_cast<float>(y) > notch - 4.0f || row < 6.0f;
            pixels.set(x, y, edge ? rim : fill);
        }
    }
    return pixels;
}

// White light, brightest in the middle of its width and at its foot, fading out to the sides
// and toward the top.
Pixels paintBeam() {
    constexpr int kWidth = 32;
    constexpr int kHeight = 128;
    Pixels pixels;
    pixels.resize(kWidth, kHeight, 0);
    for (int y = 0; y < kHeight; ++y) {
        // Row 0 is the picture's top.
        const float up = 1.0f - (static_cast<float>(y) + 0.5f) / kHeight;
        const float rise = std::pow(1.0f - up, 1.3f);
        for (int x = 0; x < kWidth; ++x) {
            const float across = std::abs((static_cast<float>(x) + 0.5f) / kWidth * 2.0f - 1.0f);
            const float core = 1.0f - across * across * across;
            pixels.set(x, y, packRgba(1.0f, 1.0f, 1.0f, core * rise));
        }
    }
    return pixels;
}

} // namespace

void registerPickupMarker(Engine& engine) {
    engine.textures().add(kPickupMarkerTexture, paintMarker);
    engine.textures().add(kBeamTexture, paintBeam);
}

SceneObject& buildPickup(Engine& engine, int power) {
    const std::size_t index = static_cast<std::size_t>(power) % kNames.size();
    SceneObject& root = engine.createObject(std::string("Bonus") + kNames[index]);
    root.add<PowerUp>().power = power;
    auto& reach = root.add<SphereCollider>();
    reach.setRadius(0.8f);
    reach.setTrigger(true);

    SceneObject& look = engine.createObject("Look", &root);
    look.transform().setLocalPosition(Vec3{0.0f, 1.0f, 0.0f});
    look.add<DrawScale>().scale = Vec3{kLookScale};
    SceneObject& body = buildLook(engine, look, static_cast<int>(index));
    // The marker shows where a pick-up stands while it is on screen.
    auto& marker = body.add<TargetIndicator>();
    marker.icon = Texture{kPickupMarkerTexture};
    marker.gooey.background = Color{0.0f, 0.0f, 0.0f, 0.0f};
    marker.gooey.tint = colorOf(static_cast<int>(index));

    // The pick-up bobs 0.3 below and above the ground; the halo rides high enough to stay over it.
    SceneObject& halo = engine.createObject("Halo", &root);
    halo.transform().setLocalPosition(Vec3{0.0f, 0.33f, 0.0f});
    halo.transform().setLocalScale(Vec3{1.6f, 1.0f, 1.6f});
    auto& sprite = halo.add<SpriteRenderer>();
    const Color tint = colorOf(static_cast<int>(index));
    sprite.sprite = Texture{"ui/ring"};
    sprite.color = Color{tint.x, tint.y, tint.z, 0.8f};
    halo.add<DrawScale>().scale = Vec3{kHaloScale, 1.0f, kHaloScale};
    auto& beam = root.add<Beacon>();
    beam.texture = Texture{kBeamTexture};
    beam.color = Color{tint.x, tint.y, tint.z, kBeamAlpha};
    beam.width = kBeamWidth;
    beam.height = kBeamHeight;
    return root;
}

} // namespace throng
