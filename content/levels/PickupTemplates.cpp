#include "content/levels/ArenaParts.hpp"
#include "content/levels/Shapes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"

#include <array>

namespace throng {

namespace {

struct PickupLook {
    const char* name;
    Mesh mesh;
    Vec3 scale;
    Color color;
};

// Each pick-up wears the colour of the glow its power later shows on the leader.
constexpr std::array kLooks{
    PickupLook{"Speed", Mesh::Cone, Vec3{0.7f, 0.9f, 0.7f}, Color{0.3f, 0.8f, 1.0f, 1.0f}},
    PickupLook{"Growth", Mesh::Cube, Vec3{0.7f}, Color{1.0f, 0.4f, 0.2f, 1.0f}},
    PickupLook{"Shrink", Mesh::Sphere, Vec3{0.75f}, Color{0.5f, 1.0f, 0.4f, 1.0f}},
    PickupLook{"Invisible", Mesh::Cylinder, Vec3{0.6f, 0.8f, 0.6f}, Color{0.8f, 0.8f, 1.0f, 0.6f}},
};

} // namespace

SceneObject& buildPickup(Engine& engine, int power) {
    const PickupLook& look = kLooks[static_cast<std::size_t>(power) % kLooks.size()];
    SceneObject& root = engine.createObject(std::string("Bonus") + look.name);
    auto& reach = root.add<SphereCollider>();
    reach.setRadius(0.8f);
    reach.setTrigger(true);
    addShape(engine, root, "Shape", look.mesh, Vec3{0.0f, 0.9f, 0.0f}, look.scale, look.color);
    SceneObject& halo = engine.createObject("Halo", &root);
    halo.transform().setLocalPosition(Vec3{0.0f, 0.03f, 0.0f});
    halo.transform().setLocalScale(Vec3{1.6f, 1.0f, 1.6f});
    auto& sprite = halo.add<SpriteRenderer>();
    sprite.sprite = Texture{"ui/ring"};
    sprite.color = Color{look.color.x, look.color.y, look.color.z, 0.8f};
    return root;
}

} // namespace throng
