#include "content/catalogue/Figures.hpp"

#include "content/catalogue/Headgear.hpp"
#include "content/catalogue/Parts.hpp"
#include "crowd/AnimControl.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Animation.hpp"

namespace throng {

namespace {
constexpr int kMinionHeadgearParts = 3;
// The weapon points forward and a little up from a hanging hand.
constexpr float kWeaponTilt = 70.0f;

Mesh headMesh(const SkinLook& look) {
    return look.headgear == Headgear::Antennae ? Mesh::Cube : Mesh::Sphere;
}

void addEyes(Engine& engine, SceneObject& head, const HeadFrame& frame) {
    const float r = frame.radius;
    for (float side : {-1.0f, 1.0f}) {
        shape(engine, "Eye", head, Mesh::Sphere,
              frame.centre + Vec3{0.35f * side, 0.15f, 0.88f} * r, Vec3{0.22f * r},
              rgb(20, 20, 24));
    }
}

// Bones stay unrotated: the animator swings them about their own x axis.
SceneObject& limb(Engine& engine, const char* name, SceneObject& parent, Vec3 at, float length,
                  float thickness, Color color) {
    SceneObject& bone = pivot(engine, name, parent, at);
    shape(engine, "Mesh", bone, Mesh::Capsule, {0, -length * 0.5f, 0},
          {thickness, length, thickness}, color);
    return bone;
}
} // namespace

SceneObject& buildLeaderFigure(Engine& engine, const SkinLook& look) {
    const Proportions p = proportionsOf(look.build);
    const float legLength = 0.75f * p.height;
    const float legThickness = 0.2f * p.limbs;
    const float armLength = 0.6f * p.height;
    const float armThickness = 0.13f * p.limbs;
    const TorsoFrame torso{0.7f * p.height, 0.48f * p.width, 0.32f * p.width};
    const HeadFrame head{Vec3{0, 0.2f * p.head, 0}, 0.2f * p.head};

    SceneObject& root = engine.createObject(std::string(look.name) + "_Leader");
    root.add<Animator>();

    SceneObject& legs = pivot(engine, "Legs", root, {0, legLength, 0});
    const float hip = torso.width * 0.27f;
    for (const auto& [name, side] : {std::pair{"LegL", -1.0f}, std::pair{"LegR", 1.0f}}) {
        SceneObject& leg =
            limb(engine, name, legs, {hip * side, 0, 0}, legLength, legThickness, look.pants);
        shape(engine, "Foot", leg, Mesh::Cube, {0, -legLength + 0.04f, 0.05f},
              {legThickness * 1.1f, 0.08f, legThickness * 1.7f}, shade(look.pants, -0.5f));
    }

    SceneObject& body = pivot(engine, "Body", root, {0, legLength, 0});
    // Children in this order: the weapon point's path depends on it.
    SceneObject& headBone = pivot(engine, "Head", body, {0, torso.length * 0.95f, 0});
    const float shoulderY = torso.length * 0.85f;
    const float shoulderX = torso.width * 0.5f + armThickness * 0.45f;
    SceneObject& armL =
        limb(engine, "ArmL", body, {-shoulderX, shoulderY, 0}, armLength, armThickness, look.shirt);
    shape(engine, "Torso", body, Mesh::Capsule, {0, torso.length * 0.5f, 0},
          {torso.width, torso.length * 1.05f, torso.depth}, look.shirt);
    SceneObject& armR = pivot(engine, "ArmR", body, {shoulderX, shoulderY, 0});
    pivot(engine, "RightHand", armR, {0, -armLength, 0.02f}, {kWeaponTilt, 0, 0});
    shape(engine, "Mesh", armR, Mesh::Capsule, {0, -armLength * 0.5f, 0},
          {armThickness, armLength, armThickness}, look.shirt);
    for (SceneObject* arm : {&armL, &armR}) {
        shape(engine, "Hand", *arm, Mesh::Sphere, {0, -armLength, 0}, Vec3{armThickness * 1.2f},
              look.skin);
    }

    shape(engine, "Face", headBone, headMesh(look), head.centre, Vec3{head.radius * 2.0f},
          look.skin);
    if (!coversFace(look.headgear)) {
        addEyes(engine, headBone, head);
    }
    if (look.extra == Extra::Beard) {
        addBeard(engine, headBone, head, look.detail);
    }
    addHeadgear(engine, headBone, head, look, 100);
    addTorsoExtra(engine, body, torso, look);
    return root;
}

SceneObject& buildMinionFigure(Engine& engine, const SkinLook& look) {
    const Proportions p = proportionsOf(look.build);
    const float height = 0.8f * p.height;
    const float width = 0.4f * p.width;
    const HeadFrame head{Vec3{0, height + 0.15f * p.head, 0}, 0.17f * p.head};

    SceneObject& root = engine.createObject(std::string(look.name) + "_Minion");
    root.add<Animator>();
    // A minion is a body of its own that the crowd herds by velocity; minions bump into each
    // other but walk through everything else once they have touched it.
    root.setTag("Minion");
    root.add<Rigidbody>();
    root.add<SphereCollider>().setRadius(0.5f * width);
    auto& animation = root.add<AnimControl>();
    animation.RigidbodyObject = root.ref();
    animation.animating = root.ref();
    SceneObject& body = pivot(engine, "Body", root, Vec3{0.0f});
    shape(engine, "Mesh", body, Mesh::Capsule, {0, height * 0.5f, 0}, {width, height, width},
          look.shirt);
    // The head's joint is its centre, so it carries its own shape and its headgear hangs in
    // its unit space.
    SceneObject& headBone = shape(engine, "Head", body, headMesh(look), head.centre,
                                  Vec3{head.radius * 2.0f}, look.skin);
    addHeadgear(engine, headBone, HeadFrame{Vec3{0.0f}, 0.5f}, look, kMinionHeadgearParts);
    return root;
}

} // namespace throng
