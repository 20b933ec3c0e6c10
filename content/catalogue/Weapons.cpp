/*
 * Builds a hand-held prop out of coloured primitives, chosen by item index. buildWeapon creates a
 * parentless root, enlarges it and lets build hang the parts under it; the caller places the
 * result. The name table and the cases of the switch share one numbering, so the two must change
 * together. The palette is filled during static initialisation by a function from another source
 * file, so no static initialiser elsewhere should build a weapon.
 */
#include "content/catalogue/Weapons.hpp"

#include "content/catalogue/Parts.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Animation.hpp"

namespace throng {

namespace {
const std::array<const char*, kWeaponCount> kNames = {
    "Club",  "Sword",  "Axe",    "Hammer", "Spear",     "Bat",      "Mace",  "Trident",
    "Staff", "Katana", "Dagger", "Scythe", "FryingPan", "Lollipop", "Torch", "Bone",
};

constexpr float kPropScale = 1.4f;

const Color kWood = rgb(140, 90, 50);
const Color kSteel = rgb(200, 205, 215);
const Color kIron = rgb(80, 82, 90);
const Color kGold = rgb(250, 200, 50);

void build(Engine& e, SceneObject& w, std::size_t index) {
    using M = Mesh;
    // Hangs a part straight from the root, so no part inherits another's scale. The reference it
    // returns lets a case add components, as the torch does.
    auto part = [&](const char* name, Mesh mesh, Vec3 at, Vec3 size, Color color,
                    Vec3 turn = Vec3{0.0f}) -> SceneObject& {
        return shape(e, name, w, mesh, at, size, color, turn);
    };
    switch (index) {
    case 0: // Club
        part("Handle", M::Cylinder, {0, 0.12f, 0}, {0.06f, 0.4f, 0.06f}, kWood);
        part("Head", M::Capsule, {0, 0.45f, 0}, {0.15f, 0.38f, 0.15f}, shade(kWood, -0.2f));
        break;
    case 1: // Sword
        part("Grip", M::Cylinder, {0, 0, 0}, {0.05f, 0.18f, 0.05f}, kWood);
        part("Guard", M::Cube, {0, 0.1f, 0}, {0.22f, 0.04f, 0.06f}, kGold);
        part("Blade", M::Cube, {0, 0.45f, 0}, {0.07f, 0.65f, 0.02f}, kSteel);
        break;
    case 2: // Axe
        part("Handle", M::Cylinder, {0, 0.22f, 0}, {0.05f, 0.6f, 0.05f}, kWood);
        part("Blade", M::Cube, {0.1f, 0.45f, 0}, {0.18f, 0.18f, 0.03f}, kSteel);
        break;
    case 3: // Hammer
        part("Handle", M::Cylinder, {0, 0.2f, 0}, {0.05f, 0.5f, 0.05f}, kWood);
        part("Head", M::Cube, {0, 0.48f, 0}, {0.3f, 0.15f, 0.15f}, kIron);
        break;
    case 4: // Spear
        part("Shaft", M::Cylinder, {0, 0.35f, 0}, {0.04f, 1.0f, 0.04f}, kWood);
        part("Tip", M::Cone, {0, 0.93f, 0}, {0.09f, 0.2f, 0.09f}, kSteel);
        break;
    case 5: // Bat
        part("Handle", M::Cylinder, {0, 0.05f, 0}, {0.04f, 0.25f, 0.04f}, rgb(220, 180, 120));
        part("Barrel", M::Capsule, {0, 0.4f, 0}, {0.09f, 0.5f, 0.09f}, rgb(220, 180, 120));
        break;
    case 6: // Mace
        part("Handle", M::Cylinder, {0, 0.18f, 0}, {0.05f, 0.45f, 0.05f}, kWood);
        part("Ball", M::Sphere, {0, 0.48f, 0}, {0.2f, 0.2f, 0.2f}, kIron);
        part("Spike", M::Cone, {0, 0.61f, 0}, {0.06f, 0.1f, 0.06f}, kSteel);
        // A turn of -90 degrees about z swings the cone's tip from +y to +x, so this spike points
        // out of the ball's side; the next one mirrors it.
        part("Spike", M::Cone, {0.12f, 0.48f, 0}, {0.06f, 0.1f, 0.06f}, kSteel, {0, 0, -90.0f});
        part("Spike", M::Cone, {-0.12f, 0.48f, 0}, {0.06f, 0.1f, 0.06f}, kSteel, {0, 0, 90.0f});
        break;
    case 7: // Trident
        part("Shaft", M::Cylinder, {0, 0.35f, 0}, {0.04f, 1.0f, 0.04f}, kGold);
        part("Bar", M::Cube, {0, 0.86f, 0}, {0.24f, 0.03f, 0.03f}, kGold);
        // The outer prongs at 0.1 stay within the bar, which reaches 0.12 to either side.
        for (float x : {-0.1f, 0.0f, 0.1f}) {
            part("Prong", M::Cone, {x, 0.95f, 0}, {0.04f, 0.16f, 0.04f}, kGold);
        }
        break;
    case 8: // Staff
        part("Shaft", M::Cylinder, {0, 0.3f, 0}, {0.05f, 0.9f, 0.05f}, shade(kWood, -0.3f));
        part("Orb", M::Sphere, {0, 0.8f, 0}, {0.16f, 0.16f, 0.16f}, rgb(90, 220, 255));
        break;
    case 9: // Katana
        part("Grip", M::Cylinder, {0, 0, 0}, {0.04f, 0.22f, 0.04f}, rgb(25, 25, 30));
        part("Guard", M::Cylinder, {0, 0.11f, 0}, {0.11f, 0.02f, 0.11f}, kGold);
        part("Blade", M::Cube, {0, 0.5f, 0}, {0.04f, 0.75f, 0.015f}, kSteel);
        break;
    case 10: // Dagger
        part("Grip", M::Cylinder, {0, 0, 0}, {0.04f, 0.12f, 0.04f}, rgb(60, 40, 30));
        part("Blade", M::Cube, {0, 0.17f, 0}, {0.05f, 0.24f, 0.015f}, kSteel);
        break;
    case 11: // Scythe
        part("Shaft", M::Cylinder, {0, 0.35f, 0}, {0.04f, 1.0f, 0.04f}, shade(kWood, -0.4f));
        // Turned -15 degrees about z, so the far end of the blade dips below the end at the shaft.
        part("Blade", M::Cube, {0.18f, 0.84f, 0}, {0.4f, 0.06f, 0.02f}, kSteel, {0, 0, -15.0f});
        break;
    case 12: // Frying pan
        part("Handle", M::Cube, {0, 0.1f, 0}, {0.04f, 0.28f, 0.03f}, rgb(25, 25, 30));
        // The quarter turn about x lays the cylinder's axis along z, so the flat of the pan faces
        // sideways from the handle rather than along it.
        part("Pan", M::Cylinder, {0, 0.36f, 0}, {0.28f, 0.04f, 0.28f}, kIron, {90.0f, 0, 0});
        break;
    case 13: // Lollipop
        part("Stick", M::Cylinder, {0, 0.18f, 0}, {0.025f, 0.45f, 0.025f}, rgb(250, 250, 250));
        part("Candy", M::Cylinder, {0, 0.46f, 0}, {0.24f, 0.05f, 0.24f}, rgb(255, 100, 180),
             {90.0f, 0, 0});
        break;
    case 14: { // Torch
        part("Handle", M::Cylinder, {0, 0.12f, 0}, {0.06f, 0.4f, 0.06f}, kWood);
        SceneObject& flame =
            part("Flame", M::Cone, {0, 0.4f, 0}, {0.12f, 0.18f, 0.12f}, rgb(255, 140, 30));
        // The fire sits on the flame cone itself, so it moves with the torch; looping keeps it
        // burning instead of ending after one run.
        ParticleEffect& fire = flame.add<ParticleEffect>();
        fire.looping = true;
        fire.rate = 18.0f;
        fire.speed = 0.8f;
        fire.size = 0.06f;
        fire.color = Color{1.0f, 0.6f, 0.15f, 1.0f};
        break;
    }
    case 15: // Bone
        part("Shaft", M::Cylinder, {0, 0.22f, 0}, {0.06f, 0.5f, 0.06f}, rgb(240, 235, 215));
        // The knobs sit at the shaft's two ends: 0.22 minus and plus half of 0.5 gives -0.03 and
        // 0.47.
        for (float y : {-0.03f, 0.47f}) {
            for (float x : {-0.04f, 0.04f}) {
                part("Knob", M::Sphere, {x, y, 0}, Vec3{0.09f}, rgb(240, 235, 215));
            }
        }
        break;
    default:
        break;
    }
}
} // namespace

const std::array<const char*, kWeaponCount>& weaponNames() {
    return kNames;
}

SceneObject& buildWeapon(Engine& engine, std::size_t index) {
    // The index must be below kWeaponCount, since operator[] reads the name without a range check.
    SceneObject& root = engine.createObject(kNames[index]);
    // Props read from across the arena only when they are a little larger than life.
    root.transform().setLocalScale(Vec3{kPropScale});
    build(engine, root, index);
    return root;
}

} // namespace throng
