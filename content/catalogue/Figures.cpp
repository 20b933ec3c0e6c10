#include "content/catalogue/Figures.hpp"

#include "content/catalogue/Headgear.hpp"
#include "content/catalogue/Parts.hpp"
#include "crowd/AnimControl.hpp"
#include "crowd/CrowdColour.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Animation.hpp"
#include "engine/scene/LookOnly.hpp"

namespace throng {

namespace {
constexpr int kMinionHeadgearParts = 3;
// A minion is the leader in small, with a larger head for its size.
constexpr float kMinionScale = 0.6f;
constexpr float kMinionHead = 1.3f;
// The weapon stands up and a little forward from a hanging hand, so it rises clear of the
// figure's outline.
constexpr float kWeaponTilt = 30.0f;
constexpr float kWeaponSpread = 25.0f; // away from the body
// Far out, a figure a few pixels tall reads by its outline: from the camera's height a head
// drawn at its near size hides the body under it, and thin limbs fall between the pixels. So
// the head is drawn smaller there and the limbs and torso fuller, and a crowd reads as bodies
// in its skin's colours.
constexpr Vec3 kFarLimb{1.8f, 1.0f, 1.8f};
constexpr Vec3 kFarTorso{1.3f, 1.05f, 1.4f};
constexpr Vec3 kFarHead{0.65f};

void drawnFarAs(SceneObject& part, Vec3 farScale) {
    part.add<DrawScale>().farScale = farScale;
}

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
    drawnFarAs(shape(engine, "Mesh", bone, Mesh::Capsule, {0, -length * 0.5f, 0},
                     {thickness, length, thickness}, color),
               kFarLimb);
    return bone;
}

// One build for leaders and their minions, so a minion is the leader's look in small: the
// same colours, limbs and headgear, with fewer parts.
struct FigureSize {
    float scale = 1.0f;   // on the regular leader's measures
    float head = 1.0f;    // head on top of that: small figures read by their heads
    bool detailed = true; // eyes, hands, feet, the torso extra, every headgear part
};

void buildFigure(Engine& engine, SceneObject& root, const SkinLook& look, const FigureSize& size) {
    const Proportions p = proportionsOf(look.build);
    const float k = size.scale;
    const float legLength = 0.75f * p.height * k;
    const float legThickness = 0.2f * p.limbs * k;
    const float armLength = 0.6f * p.height * k;
    const float armThickness = 0.13f * p.limbs * k;
    const TorsoFrame torso{0.7f * p.height * k, 0.48f * p.width * k, 0.32f * p.width * k};
    const float headRadius = 0.2f * p.head * k * size.head;

    // A leader's legs hang from one pivot; a minion's straight from its root, one part fewer
    // on each of hundreds of figures. Either way they sit at hip height.
    SceneObject& legs = size.detailed ? pivot(engine, "Legs", root, {0, legLength, 0}) : root;
    const float legY = size.detailed ? 0.0f : legLength;
    const float hip = torso.width * 0.27f;
    for (const auto& [name, side] : {std::pair{"LegL", -1.0f}, std::pair{"LegR", 1.0f}}) {
        SceneObject& leg =
            limb(engine, name, legs, {hip * side, legY, 0}, legLength, legThickness, look.pants);
        if (size.detailed) {
            shape(engine, "Foot", leg, Mesh::Cube, {0, -legLength + 0.04f, 0.05f},
                  {legThickness * 1.1f, 0.08f, legThickness * 1.7f}, shade(look.pants, -0.5f));
        }
    }

    SceneObject& body = pivot(engine, "Body", root, {0, legLength, 0});
    // Children in this order: the weapon point's path depends on it.
    const Vec3 neck{0, torso.length * 0.95f, 0};
    SceneObject& headBone =
        size.detailed ? pivot(engine, "Head", body, neck)
                      : shape(engine, "Head", body, headMesh(look), neck + Vec3{0, headRadius, 0},
                              Vec3{headRadius * 2.0f}, look.skin);
    const float shoulderY = torso.length * 0.85f;
    const float shoulderX = torso.width * 0.5f + armThickness * 0.45f;
    SceneObject& armL =
        limb(engine, "ArmL", body, {-shoulderX, shoulderY, 0}, armLength, armThickness, look.shirt);
    drawnFarAs(shape(engine, "Torso", body, Mesh::Capsule, {0, torso.length * 0.5f, 0},
                     {torso.width, torso.length * 1.05f, torso.depth}, look.shirt),
               kFarTorso);
    SceneObject& armR = pivot(engine, "ArmR", body, {shoulderX, shoulderY, 0});
    if (size.detailed) {
        pivot(engine, "RightHand", armR, {0, -armLength, 0.02f}, {kWeaponTilt, 0, -kWeaponSpread});
    }
    drawnFarAs(shape(engine, "Mesh", armR, Mesh::Capsule, {0, -armLength * 0.5f, 0},
                     {armThickness, armLength, armThickness}, look.shirt),
               kFarLimb);
    // The head shrinks about its joint with everything it wears.
    drawnFarAs(headBone, kFarHead);

    if (!size.detailed) {
        // The head's joint is its centre, so it carries its own shape and its headgear hangs
        // in its unit space.
        addHeadgear(engine, headBone, HeadFrame{Vec3{0.0f}, 0.5f}, look, kMinionHeadgearParts);
        return;
    }
    for (SceneObject* arm : {&armL, &armR}) {
        shape(engine, "Hand", *arm, Mesh::Sphere, {0, -armLength, 0}, Vec3{armThickness * 1.2f},
              look.skin);
    }
    const HeadFrame head{Vec3{0, headRadius, 0}, headRadius};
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
}
} // namespace

SceneObject& buildLeaderFigure(Engine& engine, const SkinLook& look) {
    SceneObject& root = engine.createObject(std::string(look.name) + "_Leader");
    root.add<Animator>();
    root.add<CrowdColour>().color = crowdColourOf(look);
    buildFigure(engine, root, look, FigureSize{});
    return root;
}

SceneObject& buildMinionFigure(Engine& engine, const SkinLook& look) {
    const Proportions p = proportionsOf(look.build);
    // The body the crowd herds; the figure drawn is narrower than it, so that minions packed
    // shoulder to shoulder still show a gap and read one by one.
    const float bodyWidth = 0.4f * p.width;

    SceneObject& root = engine.createObject(std::string(look.name) + "_Minion");
    root.add<Animator>();
    // A minion is a body of its own that the crowd herds by velocity; minions bump into each
    // other but walk through everything else once they have touched it.
    root.setTag("Minion");
    root.add<Rigidbody>();
    root.add<SphereCollider>().setRadius(0.5f * bodyWidth);
    auto& animation = root.add<AnimControl>();
    animation.RigidbodyObject = root.ref();
    animation.animating = root.ref();
    buildFigure(engine, root, look, FigureSize{kMinionScale, kMinionHead, false});
    return root;
}

} // namespace throng
