/*
 * Dresses a figure's head and torso with primitive shapes. Headgear goes through a Dresser, which
 * measures in head radii from the head's centre and stops at a part budget, so one set of numbers
 * fits both a leader's head and a minion's. Within a headgear case the order of calls is therefore
 * a priority: what comes first survives a small budget. The beard uses the same head frame without
 * a budget, and the torso extras are placed by fractions of the torso's length, width and depth.
 */
#include "content/catalogue/Headgear.hpp"

#include "content/catalogue/Parts.hpp"
#include "engine/core/Engine.hpp"

namespace throng {

namespace {

// Adds parts relative to the head centre, in units of the head radius, until the budget is
// spent.
struct Dresser {
    Engine& engine;
    SceneObject& parent;
    // Centre and radius are in the parent's space. A minion's parent is the scaled head shape
    // itself, so its frame is centre 0 and radius 0.5.
    HeadFrame head;
    int budget;

    // Position and size are both multiplied by the radius, so a size of 2 spans the whole head. At
    // a radius of 0.5, a size of 2.1 becomes 1.05, just over the unit sphere it covers. The turn
    // is in degrees and is not scaled.
    void add(const char* name, Mesh mesh, Vec3 at, Vec3 size, Color color, Vec3 turn = Vec3{0.0f}) {
        // A part over budget is dropped silently, so the cases below can list all their parts
        // without checking.
        if (budget <= 0) {
            return;
        }
        --budget;
        const float r = head.radius;
        shape(engine, name, parent, mesh, head.centre + at * r, size * r, color, turn);
    }
    // A pair mirrored left and right: both or neither.
    void pair(const char* name, Mesh mesh, Vec3 at, Vec3 size, Color color,
              Vec3 turn = Vec3{0.0f}) {
        // A skipped pair leaves the budget untouched, so a later single part can still use it.
        // With a budget of 3 the ninja hood gets its hood and slit, skips the eyes with 1 left,
        // and then spends that on the knot.
        if (budget < 2) {
            return;
        }
        add(name, mesh, at, size, color, turn);
        // Mirroring across the middle of the head negates x and the turns about y and z, while a
        // turn about x stays the same. A horn at x 1.05 turned by -40 about z gets a twin at -1.05
        // turned by 40.
        add(name, mesh, Vec3{-at.x, at.y, at.z}, size, color, Vec3{turn.x, -turn.y, -turn.z});
    }
};

const Color kBlack = rgb(20, 20, 24);
const Color kWhite = rgb(250, 250, 250);
const Color kGold = rgb(250, 200, 50);
const Color kGlass = rgb(40, 60, 90);

} // namespace

// These four enclose the face, so buildFigure leaves out a leader's plain eyes. Those reach about
// 0.99 radii forward and would sit inside a shell such as the knight's helmet, which reaches
// 1.125.
bool coversFace(Headgear headgear) {
    return headgear == Headgear::NinjaHood || headgear == Headgear::KnightHelmet ||
           headgear == Headgear::SpaceHelmet || headgear == Headgear::DiveHelmet;
}

// The budget counts shapes, a pair being two. Minions pass 3; leaders pass 100, far above the six
// shapes of the crown, the largest case.
void addHeadgear(Engine& engine, SceneObject& parent, const HeadFrame& head, const SkinLook& look,
                 int budget) {
    Dresser d{engine, parent, head, budget};
    const Color a = look.accent;
    using M = Mesh;
    // There is no default case: a headgear value without a case of its own adds nothing to the
    // head.
    switch (look.headgear) {
    case Headgear::Hair:
        // Raised and set back to keep the face clear: its front ends at -0.1 + 1.05 = 0.95, short
        // of the head's own 1.0.
        d.add("Hair", M::Sphere, {0, 0.25f, -0.1f}, {2.1f, 1.6f, 2.1f}, a);
        break;
    case Headgear::NinjaHood:
        d.add("Hood", M::Sphere, {0, 0, 0}, {2.15f, 2.15f, 2.15f}, a);
        // The slit's front lies at 0.95 + 0.15 = 1.1, just outside the hood's 1.075, so the skin
        // colour shows through. The eyes reach 1.15 and stand out from the slit in turn.
        d.add("EyeSlit", M::Cube, {0, 0.15f, 0.95f}, {1.3f, 0.35f, 0.3f}, look.skin);
        d.pair("Eye", M::Sphere, {0.3f, 0.15f, 1.1f}, {0.2f, 0.2f, 0.1f}, kBlack);
        d.add("Knot", M::Sphere, {0, 0.3f, -1.1f}, {0.5f, 0.5f, 0.5f}, look.detail);
        break;
    case Headgear::KnightHelmet:
        d.add("Helmet", M::Cylinder, {0, 0.1f, 0}, {2.25f, 2.4f, 2.25f}, a);
        d.add("Visor", M::Cube, {0, 0.15f, 1.1f}, {1.4f, 0.2f, 0.1f}, shade(a, -0.7f));
        d.add("Plume", M::Cone, {0, 1.6f, -0.2f}, {0.5f, 0.9f, 0.8f}, look.detail);
        break;
    case Headgear::Bandana:
        d.add("Bandana", M::Cylinder, {0, 0.4f, 0}, {2.12f, 0.5f, 2.12f}, a);
        d.add("Knot", M::Sphere, {0, 0.35f, -1.1f}, {0.45f, 0.45f, 0.45f}, a);
        // A single part rather than a pair, placed over the one eye that addEyes puts at x 0.35.
        d.add("EyePatch", M::Cube, {0.38f, 0.1f, 0.93f}, {0.4f, 0.35f, 0.12f}, kBlack);
        break;
    case Headgear::WizardHat:
        d.add("Brim", M::Cylinder, {0, 0.75f, 0}, {2.9f, 0.12f, 2.9f}, shade(a, -0.2f));
        d.add("Cone", M::Cone, {0, 1.9f, 0}, {1.9f, 2.4f, 1.9f}, a);
        d.add("Star", M::Sphere, {0, 1.5f, 0.75f}, {0.35f, 0.35f, 0.2f}, kGold);
        break;
    case Headgear::VikingHelmet:
        d.add("Helmet", M::Sphere, {0, 0.3f, 0}, {2.2f, 1.7f, 2.2f}, a);
        // The negative turn about z leans the horn on the +x side outwards, and the mirrored one
        // leans the other way.
        d.pair("Horn", M::Cone, {1.05f, 0.8f, 0}, {0.4f, 1.0f, 0.4f}, rgb(240, 230, 200),
               {0, 0, -40.0f});
        break;
    case Headgear::CowboyHat:
        d.add("Brim", M::Cylinder, {0, 0.7f, 0}, {3.3f, 0.12f, 3.3f}, a);
        d.add("Crown", M::Cylinder, {0, 1.1f, 0}, {1.7f, 0.8f, 1.7f}, a);
        d.add("Band", M::Cylinder, {0, 0.85f, 0}, {1.75f, 0.2f, 1.75f}, shade(a, -0.5f));
        break;
    case Headgear::Crown:
        d.add("Crown", M::Cylinder, {0, 1.0f, 0}, {1.5f, 0.55f, 1.5f}, a);
        d.pair("Point", M::Cone, {0.55f, 1.45f, 0.3f}, {0.35f, 0.5f, 0.35f}, a);
        d.pair("Point", M::Cone, {0.55f, 1.45f, -0.3f}, {0.35f, 0.5f, 0.35f}, a);
        d.add("Gem", M::Sphere, {0, 1.0f, 0.75f}, {0.3f, 0.3f, 0.2f}, rgb(220, 20, 60));
        break;
    case Headgear::Antennae:
        d.add("Visor", M::Cube, {0, 0.1f, 0.95f}, {1.5f, 0.35f, 0.2f}, a);
        // This pair uses up a minion's budget after the visor, so its antennae go without tips.
        d.pair("Antenna", M::Cylinder, {0.5f, 1.35f, 0}, {0.12f, 0.9f, 0.12f},
               shade(look.skin, -0.3f));
        d.pair("Tip", M::Sphere, {0.5f, 1.85f, 0}, {0.35f, 0.35f, 0.35f}, a);
        break;
    case Headgear::MessyHair:
        d.add("Hair", M::Sphere, {0, 0.3f, -0.15f}, {2.1f, 1.5f, 2.05f}, a);
        d.add("Tuft", M::Sphere, {0.5f, 0.9f, 0.2f}, {0.6f, 0.6f, 0.6f}, a);
        d.add("Tuft", M::Sphere, {-0.6f, 0.7f, -0.3f}, {0.55f, 0.55f, 0.55f}, a);
        break;
    case Headgear::Bald:
        d.pair("Socket", M::Sphere, {0.38f, 0.15f, 0.82f}, {0.45f, 0.45f, 0.3f}, kBlack);
        d.add("Nose", M::Cone, {0, -0.2f, 0.95f}, {0.2f, 0.25f, 0.1f}, kBlack);
        break;
    case Headgear::ChefHat:
        d.add("Hat", M::Cylinder, {0, 1.3f, 0}, {1.6f, 1.1f, 1.6f}, a);
        d.add("Puff", M::Sphere, {0, 2.0f, 0}, {2.1f, 1.1f, 2.1f}, a);
        break;
    case Headgear::StrawHat:
        d.add("Brim", M::Cylinder, {0, 0.7f, 0}, {3.7f, 0.1f, 3.7f}, a);
        d.add("Crown", M::Cylinder, {0, 1.0f, 0}, {1.8f, 0.6f, 1.8f}, a);
        d.add("Band", M::Cylinder, {0, 0.8f, 0}, {1.85f, 0.16f, 1.85f}, rgb(200, 50, 50));
        break;
    case Headgear::SpaceHelmet:
        d.add("Helmet", M::Sphere, {0, 0.05f, 0}, {2.8f, 2.8f, 2.8f}, a);
        // The front reaches 0.75 + 0.7 = 1.45, so the glass bulges just past the helmet's 1.4.
        // Moved back by more than 0.05, it would vanish inside.
        d.add("Visor", M::Sphere, {0, 0.1f, 0.75f}, {1.9f, 1.5f, 1.4f}, kGlass);
        break;
    case Headgear::ClownHair:
        d.add("Hair", M::Sphere, {0, 0.55f, -0.25f}, {2.8f, 1.3f, 1.7f}, a);
        d.add("Nose", M::Sphere, {0, -0.05f, 1.0f}, {0.5f, 0.5f, 0.5f}, rgb(230, 20, 30));
        break;
    case Headgear::PoliceCap:
        d.add("Cap", M::Cylinder, {0, 0.95f, 0}, {2.15f, 0.55f, 2.15f}, a);
        d.add("Peak", M::Cube, {0, 0.72f, 0.95f}, {1.5f, 0.1f, 0.7f}, kBlack);
        d.add("Badge", M::Cube, {0, 1.0f, 1.08f}, {0.35f, 0.3f, 0.05f}, look.detail);
        break;
    case Headgear::FireHelmet:
        d.add("Helmet", M::Sphere, {0, 0.35f, 0}, {2.25f, 1.6f, 2.3f}, a);
        d.add("Brim", M::Cylinder, {0, 0.3f, -0.15f}, {3.0f, 0.12f, 3.2f}, shade(a, -0.25f));
        d.add("Shield", M::Cube, {0, 0.75f, 1.05f}, {0.5f, 0.55f, 0.08f}, look.detail);
        break;
    case Headgear::Beanie:
        d.add("Beanie", M::Sphere, {0, 0.35f, 0}, {2.15f, 1.6f, 2.15f}, a);
        d.add("Pom", M::Sphere, {0, 1.25f, 0}, {0.5f, 0.5f, 0.5f}, kWhite);
        break;
    case Headgear::Mohawk:
        d.add("Mohawk", M::Cube, {0, 1.05f, -0.1f}, {0.3f, 0.9f, 1.9f}, a);
        d.add("Earring", M::Sphere, {1.0f, -0.3f, 0}, {0.2f, 0.2f, 0.2f}, look.detail);
        break;
    case Headgear::SamuraiHelmet:
        d.add("Helmet", M::Sphere, {0, 0.35f, 0}, {2.25f, 1.6f, 2.25f}, a);
        d.pair("Crest", M::Cone, {0.4f, 1.35f, 0.75f}, {0.25f, 1.0f, 0.15f}, look.detail,
               {0, 0, -30.0f});
        d.add("Guard", M::Cylinder, {0, 0.05f, -0.35f}, {2.5f, 0.5f, 2.0f}, a);
        break;
    case Headgear::Headdress:
        // The cloth's front face ends at -0.35 + 0.85 = 0.5, which leaves the face in front of it
        // uncovered.
        d.add("Cloth", M::Cube, {0, -0.2f, -0.35f}, {2.5f, 2.5f, 1.7f}, a);
        d.add("Band", M::Cylinder, {0, 0.75f, 0}, {2.2f, 0.6f, 2.2f}, look.detail);
        d.add("Cobra", M::Cube, {0, 1.0f, 1.0f}, {0.25f, 0.45f, 0.15f}, a);
        break;
    case Headgear::SantaHat:
        d.add("Hat", M::Cone, {0, 1.55f, -0.15f}, {2.0f, 1.9f, 2.0f}, a, {-15.0f, 0, 0});
        d.add("Band", M::Cylinder, {0, 0.65f, 0}, {2.25f, 0.35f, 2.25f}, kWhite);
        // Set back to follow the hat, whose turn of -15 about x tips its point backwards.
        d.add("Pom", M::Sphere, {0, 2.35f, -0.45f}, {0.5f, 0.5f, 0.5f}, kWhite);
        break;
    case Headgear::ElfHat:
        d.add("Hat", M::Cone, {0, 1.75f, 0}, {1.8f, 2.5f, 1.8f}, a);
        d.pair("Ear", M::Cone, {1.05f, 0.15f, 0}, {0.3f, 0.8f, 0.3f}, look.skin, {0, 0, -70.0f});
        // Sits on the point of the hat, at 1.75 + 1.25 = 3.0; a change to the hat's height or
        // position has to move it too.
        d.add("Bell", M::Sphere, {0, 3.0f, 0}, {0.35f, 0.35f, 0.35f}, kGold);
        break;
    case Headgear::AlienEyes:
        d.pair("Eye", M::Sphere, {0.42f, 0.1f, 0.8f}, {0.6f, 0.85f, 0.4f}, a, {0, 0, -20.0f});
        break;
    case Headgear::Horns:
        // The horns come before the hair so that a tight budget is spent first on what marks this
        // headgear.
        d.pair("Horn", M::Cone, {0.55f, 1.0f, 0.1f}, {0.35f, 0.8f, 0.35f}, a, {0, 0, -25.0f});
        d.add("Hair", M::Sphere, {0, 0.35f, -0.2f}, {2.05f, 1.4f, 2.0f}, a);
        break;
    case Headgear::Halo:
        d.add("Halo", M::Ring, {0, 1.7f, 0}, {1.8f, 0.25f, 1.8f}, a);
        d.add("Hair", M::Sphere, {0, 0.25f, -0.1f}, {2.1f, 1.6f, 2.1f}, rgb(250, 225, 140));
        break;
    case Headgear::DiveHelmet:
        d.add("Helmet", M::Sphere, {0, 0.1f, 0}, {2.7f, 2.7f, 2.7f}, a);
        // Turned by 90 about x so that the round face looks forward; the 0.15 in the size is then
        // the window's depth. The miner's lamp is laid over in the same way.
        d.add("Window", M::Cylinder, {0, 0.1f, 1.25f}, {1.4f, 0.15f, 1.4f}, kGlass, {90.0f, 0, 0});
        // A minion has 1 part left here, too few for the pair, so it wears just the helmet and the
        // window.
        d.pair("Bolt", M::Sphere, {1.2f, 0.1f, 0.5f}, {0.3f, 0.3f, 0.3f}, shade(a, -0.3f));
        break;
    case Headgear::MinerHelmet:
        d.add("Helmet", M::Sphere, {0, 0.35f, 0}, {2.25f, 1.55f, 2.25f}, a);
        d.add("Lamp", M::Cylinder, {0, 0.75f, 1.0f}, {0.55f, 0.3f, 0.55f}, rgb(255, 250, 200),
              {90.0f, 0, 0});
        d.add("Brim", M::Cylinder, {0, 0.3f, 0}, {2.5f, 0.1f, 2.5f}, shade(a, -0.2f));
        break;
    }
}

void addBeard(Engine& engine, SceneObject& head, const HeadFrame& frame, Color color) {
    const float r = frame.radius;
    shape(engine, "Beard", head, Mesh::Sphere, frame.centre + Vec3{0, -0.5f, 0.55f} * r,
          Vec3{1.35f, 1.1f, 0.9f} * r, color);
}

// The body's origin is at the hips, so a height of 0 is the hip line and 1.0 * l the top of the
// torso; z of d * 0.5 is the chest and negative z the back. Some thicknesses are plain lengths
// that do not follow the torso, which suits the one size this is called for: buildFigure returns
// before this point for minions.
void addTorsoExtra(Engine& engine, SceneObject& body, const TorsoFrame& t, const SkinLook& look) {
    const Color c = look.detail;
    const float l = t.length;
    const float w = t.width;
    const float d = t.depth;
    using M = Mesh;
    switch (look.extra) {
    case Extra::None:
    // The beard hangs on the head, so buildFigure adds it through addBeard and the torso stays
    // bare.
    case Extra::Beard:
        break;
    case Extra::Belt:
        // Slightly wider and deeper than the torso, so that it shows as a band around it.
        shape(engine, "Belt", body, M::Cylinder, {0, 0.14f * l, 0}, {w * 1.04f, 0.08f, d * 1.1f},
              c);
        break;
    case Extra::Cape:
        // The turn of 8 about x swings the lower edge backwards, away from the legs.
        shape(engine, "Cape", body, M::Cube, {0, 0.45f * l, -d * 0.6f}, {w * 1.05f, l, 0.05f}, c,
              {8.0f, 0, 0});
        break;
    case Extra::Backpack:
        shape(engine, "Backpack", body, M::Cube, {0, 0.55f * l, -d * 0.75f},
              {w * 0.75f, l * 0.55f, d * 0.6f}, c);
        break;
    case Extra::Scarf:
        shape(engine, "Scarf", body, M::Cylinder, {0, 0.92f * l, 0}, {w * 0.8f, 0.09f, d * 1.1f},
              c);
        shape(engine, "ScarfEnd", body, M::Cube, {w * 0.15f, 0.75f * l, d * 0.55f},
              {0.08f, 0.25f, 0.03f}, c);
        break;
    case Extra::Badge:
        shape(engine, "Badge", body, M::Cube, {w * 0.22f, 0.7f * l, d * 0.5f}, {0.08f, 0.1f, 0.03f},
              c);
        break;
    case Extra::Cross:
        // Two bars on the same centre with width and height swapped form the cross.
        shape(engine, "Cross", body, M::Cube, {0, 0.65f * l, d * 0.5f}, {0.16f, 0.05f, 0.03f}, c);
        shape(engine, "Cross", body, M::Cube, {0, 0.65f * l, d * 0.5f}, {0.05f, 0.16f, 0.03f}, c);
        break;
    case Extra::Tail:
        shape(engine, "Tail", body, M::Capsule, {0, 0.1f * l, -d * 0.75f}, {0.05f, 0.45f, 0.05f}, c,
              {-50.0f, 0, 0});
        // Shares the tail's turn so that the cone carries on its line; change both together.
        shape(engine, "TailTip", body, M::Cone, {0, 0.28f * l, -d * 1.35f}, {0.12f, 0.14f, 0.12f},
              c, {-50.0f, 0, 0});
        break;
    case Extra::Wings:
        shape(engine, "Wing", body, M::Cube, {w * 0.45f, 0.65f * l, -d * 0.75f},
              {0.55f, 0.35f, 0.04f}, c, {0, 25.0f, -20.0f});
        // Mirrored by hand, by the same rule as Dresser's pair: x and the turns about y and z
        // change sign.
        shape(engine, "Wing", body, M::Cube, {-w * 0.45f, 0.65f * l, -d * 0.75f},
              {0.55f, 0.35f, 0.04f}, c, {0, -25.0f, 20.0f});
        break;
    case Extra::Tank:
        // Uses the torso's width for depth as well, which keeps the cylinder round whatever the
        // torso's depth.
        shape(engine, "Tank", body, M::Cylinder, {0, 0.55f * l, -d * 0.8f},
              {w * 0.45f, l * 0.6f, w * 0.45f}, c);
        break;
    }
}

} // namespace throng
