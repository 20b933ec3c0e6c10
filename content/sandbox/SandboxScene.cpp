/*
 * Builds a whole scene from code: camera, light, floor, props, fountain, crowd and UI.
 * buildSandbox creates the world first and buildUi last, because the UI is wired to the fountain's
 * effect and the hud component, which must exist by then. A single random generator passes through
 * the crowd loop into each figure, so the order of its draws is part of the look. After building,
 * the UI acts on the crowd through callbacks that search the engine's objects when a control
 * changes.
 */
#include "content/sandbox/SandboxScene.hpp"

#include "content/Scenes.hpp"
#include "content/sandbox/SandboxHud.hpp"
#include "content/sandbox/SandboxWalker.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Animation.hpp"
#include "engine/scene/Audio.hpp"
#include "engine/scene/MeshRenderer.hpp"
#include "engine/ui/Ui.hpp"

#include <cmath>

namespace throng {

namespace {
// The position is local to the parent, so a part follows when its parent moves or turns.
SceneObject& part(Engine& e, const char* name, SceneObject& parent, Vec3 at) {
    SceneObject& o = e.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    return o;
}

// The scale goes on a separate child rather than on the bone itself, because a scaled bone would
// also stretch and shift the bones below it.
void shape(Engine& e, SceneObject& parent, Mesh mesh, Vec3 at, Vec3 scale, Color color) {
    SceneObject& o = part(e, "Mesh", parent, at);
    o.transform().setLocalScale(scale);
    auto& r = o.add<MeshRenderer>();
    r.mesh = mesh;
    r.color = color;
}

// A figure after the bone convention: root (Animator) > Hips > Body > Head, ArmL, ArmR;
// Hips > LegL, LegR. Each bone sits on its joint; its shape hangs in a child.
SceneObject& figure(Engine& e, Random& rng, Vec3 at, bool walking) {
    SceneObject& root = e.createObject("Figure");
    root.transform().setPosition(at);
    // A random heading about the vertical axis, so the walkers set out in different directions.
    root.transform().setRotation(glm::angleAxis(glm::radians(rng.range(0.0f, 360.0f)), kWorldUp));
    root.add<Animator>();
    auto& walker = root.add<SandboxWalker>();
    walker.speed = rng.range(1.5f, 3.0f);
    // The sign decides which way the path bends, and a value near zero gives an almost straight
    // walk.
    walker.turnRate = rng.range(-25.0f, 25.0f);
    walker.walking = walking;

    // Braced initialisers are evaluated left to right, so the three draws always land in red,
    // green, blue order. Adding, removing or moving a draw here changes every figure built
    // afterwards, even with the same seed.
    const Color shirt{rng.range(0.2f, 1.0f), rng.range(0.2f, 1.0f), rng.range(0.2f, 1.0f), 1.0f};
    const Color skin{0.96f, 0.78f, 0.62f, 1.0f};
    const Color trousers{0.18f, 0.2f, 0.3f, 1.0f};
    SceneObject& hips = part(e, "Hips", root, {0.0f, 0.55f, 0.0f});
    SceneObject& body = part(e, "Body", hips, {0.0f, 0.0f, 0.0f});
    shape(e, body, Mesh::Capsule, {0.0f, 0.3f, 0.0f}, {0.42f, 0.62f, 0.3f}, shirt);
    SceneObject& head = part(e, "Head", body, {0.0f, 0.72f, 0.0f});
    shape(e, head, Mesh::Sphere, {0.0f, 0.08f, 0.0f}, Vec3{0.3f}, skin);
    for (const auto& [name, x] : {std::pair{"ArmL", -0.27f}, std::pair{"ArmR", 0.27f}}) {
        SceneObject& arm = part(e, name, body, {x, 0.52f, 0.0f});
        // The shape's centre lies below the joint, so turning the arm bone swings the whole arm
        // from the shoulder instead of spinning it about its middle. The legs below hang from the
        // hips in the same way.
        shape(e, arm, Mesh::Capsule, {0.0f, -0.22f, 0.0f}, {0.13f, 0.5f, 0.13f}, shirt);
    }
    for (const auto& [name, x] : {std::pair{"LegL", -0.11f}, std::pair{"LegR", 0.11f}}) {
        SceneObject& leg = part(e, name, hips, {x, 0.0f, 0.0f});
        shape(e, leg, Mesh::Capsule, {0.0f, -0.27f, 0.0f}, {0.16f, 0.58f, 0.16f}, trousers);
    }
    return root;
}

// Every UI object made here has its UiRect from the start, which is why callers use get<UiRect>()
// without a null check.
SceneObject& uiObject(Engine& e, const char* name, SceneObject* parent) {
    SceneObject& o = e.createObject(name, parent);
    o.add<UiRect>();
    return o;
}

// The text fills its parent by default. A caller that wants a box of its own calls place
// afterwards through the returned text's object, as the title and the speed label do.
Text& label(Engine& e, SceneObject& parent, const char* name, const std::string& text, float size) {
    SceneObject& o = uiObject(e, name, &parent);
    o.get<UiRect>()->stretch();
    auto& t = o.add<Text>();
    t.text = text;
    t.fontSize = size;
    return t;
}

void buildUi(Engine& e, ParticleEffect& fountain, SandboxHud& hud) {
    SceneObject& canvas = uiObject(e, "Canvas", nullptr);
    canvas.get<UiRect>()->stretch();

    // A panel of controls under the frame-rate label.
    SceneObject& panel = uiObject(e, "Panel", &canvas);
    panel.get<UiRect>()->place({0.0f, 0.0f}, {166.0f, 190.0f}, {300.0f, 240.0f});
    auto& back = panel.add<Image>();
    back.color = {0.05f, 0.07f, 0.12f, 0.6f};
    back.rounding = 14.0f;
    Text& title = label(e, panel, "Title", "Sandbox", 30.0f);
    title.object().get<UiRect>()->place({0.5f, 0.0f}, {0.0f, 30.0f}, {260.0f, 44.0f});

    SceneObject& walkRow = uiObject(e, "WalkRow", &panel);
    walkRow.get<UiRect>()->place({0.5f, 0.0f}, {0.0f, 92.0f}, {260.0f, 44.0f});
    Text& walkText = label(e, walkRow, "Label", "Walking", 24.0f);
    walkText.align = TextAlign::Left;
    SceneObject& walkSwitch = uiObject(e, "WalkToggle", &walkRow);
    walkSwitch.get<UiRect>()->place({1.0f, 0.5f}, {-40.0f, 0.0f}, {76.0f, 38.0f});
    auto& toggle = walkSwitch.add<Toggle>();
    // The crowd is looked up at each change instead of being kept in a list, so no walker pointers
    // can go stale. The engine is captured by reference and has to outlive the toggle.
    toggle.onValueChanged = [&e](bool on) {
        for (SceneObject* o : e.allObjects()) {
            if (auto* w = o->get<SandboxWalker>()) {
                w->walking = on;
            }
        }
    };

    Text& speedText = label(e, panel, "SpeedLabel", "Speed", 22.0f);
    speedText.align = TextAlign::Left;
    speedText.object().get<UiRect>()->place({0.5f, 0.0f}, {0.0f, 142.0f}, {260.0f, 30.0f});
    SceneObject& speed = uiObject(e, "SpeedSlider", &panel);
    speed.get<UiRect>()->place({0.5f, 0.0f}, {0.0f, 180.0f}, {250.0f, 18.0f});
    auto& slider = speed.add<Slider>();
    slider.minValue = 0.25f;
    slider.maxValue = 2.0f;
    slider.value = 1.0f;
    slider.onValueChanged = [&e](float v) {
        for (SceneObject* o : e.allObjects()) {
            if (auto* w = o->get<SandboxWalker>()) {
                // Sets one common speed, replacing the random 1.5 to 3.0 each figure was given.
                // The slider's ends give 2.2 * 0.25 = 0.55 and 2.2 * 2 = 4.4, and its starting
                // value of 1 stands for 2.2. Standing figures get the speed too and use it once
                // they are set walking.
                w->speed = 2.2f * v;
            }
        }
    };

    // The orange button at the top right: a burst from the fountain, a sound and a pop.
    SceneObject& burst = uiObject(e, "Burst", &canvas);
    burst.get<UiRect>()->place({1.0f, 0.0f}, kSandboxButtonCenterFromTopRight, kSandboxButtonSize);
    auto& image = burst.add<Image>();
    image.color = kSandboxButtonColor;
    image.rounding = 16.0f;
    auto& button = burst.add<Button>();
    button.highlightedColor = {1.0f, 0.85f, 0.7f, 1.0f};
    button.pressedColor = {0.75f, 0.6f, 0.5f, 1.0f};
    auto& pop = burst.add<Animation>();
    pop.clip = Animation::Clip::Pop;
    pop.duration = 0.25f;
    Ref<ParticleEffect> effect = refTo(&fountain);
    Ref<Animation> popRef = refTo(&pop);
    // The callback keeps handles and tests each one when clicked, so without the effect the burst
    // and its sound are skipped but the button still pops.
    button.onClick = [&e, effect, popRef] {
        if (ParticleEffect* f = effect.get()) {
            f->play();
            playClipAtPoint(e, Sound{"coins"}, f->transform().position(), 0.8f);
        }
        if (Animation* a = popRef.get()) {
            a->play();
        }
    };
    // This sound belongs to the press, while the coins sound waits for the click.
    button.onPointerDown = [&e] { playClipAtPoint(e, Sound{"buttonclick"}, Vec3{0.0f}, 0.3f); };
    label(e, burst, "Label", "Burst", 30.0f);

    // A loading circle at the bottom right.
    SceneObject& circle = uiObject(e, "Loading", &canvas);
    circle.get<UiRect>()->place({1.0f, 1.0f}, {-70.0f, -70.0f}, {90.0f, 90.0f});
    auto& ring = circle.add<Image>();
    ring.texture = Texture{"ui/ring"};
    ring.color = {0.3f, 0.85f, 1.0f, 1.0f};
    ring.radialFill = true;
    // The hud adds to this value each frame, so the first lap is shorter: the remaining 0.65 takes
    // 1.3 seconds, and later laps take two.
    ring.fillAmount = 0.35f;
    hud.spinner = refTo(&ring);

    // A headline that fits itself to its box.
    SceneObject& banner = uiObject(e, "Banner", &canvas);
    banner.get<UiRect>()->place({0.5f, 0.0f}, {0.0f, 48.0f}, {520.0f, 70.0f});
    auto& headline = banner.add<Text>();
    headline.text = "THRONG SANDBOX";
    headline.autoSize = true;
    headline.autoSizeMax = 90.0f;
    headline.color = {1.0f, 0.95f, 0.4f, 1.0f};
}
} // namespace

void buildSandbox(Engine& e, int figureCount) {
    // The fixed seed makes every run draw the same numbers. Only the crowd uses them, so changing
    // the props or the fountain leaves the figures as they are.
    Random rng(7);
    SceneObject& camera = e.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0.0f, 24.0f, -34.0f});
    camera.transform().lookAt({0.0f, 0.0f, 2.0f});
    camera.add<Camera>().clearColor = {0.45f, 0.7f, 0.95f, 1.0f};

    SceneObject& sun = e.createObject("Directional Light");
    sun.transform().setEulerAngles({50.0f, 30.0f, 0.0f});
    sun.add<Light>();

    SceneObject& floor = e.createObject("Floor");
    floor.transform().setLocalScale({90.0f, 1.0f, 90.0f});
    auto& ground = floor.add<MeshRenderer>();
    ground.mesh = Mesh::Plane;
    ground.color = {0.42f, 0.72f, 0.36f, 1.0f};

    // Props round the edge, one of each shape the renderer knows.
    const Mesh props[] = {Mesh::Cube, Mesh::Sphere, Mesh::Cylinder, Mesh::Cone, Mesh::Capsule};
    for (int i = 0; i < 20; ++i) {
        // Twenty equal steps of 18 degrees round a circle of radius 38. For example, i = 5 gives a
        // quarter turn, which puts the prop at about x = 0, z = 38. That lies beyond the radius of
        // 30 at which walkers turn back by default.
        const float a = static_cast<float>(i) / 20.0f * 6.2831853f;
        SceneObject& prop = e.createObject("Prop");
        prop.transform().setPosition({38.0f * std::cos(a), 1.5f, 38.0f * std::sin(a)});
        prop.transform().setLocalScale(Vec3{3.0f});
        auto& r = prop.add<MeshRenderer>();
        // Five shapes over twenty props, so each shape appears four times.
        r.mesh = props[i % 5];
        r.color = {0.85f, 0.45f + 0.02f * static_cast<float>(i), 0.35f, 1.0f};
    }

    SceneObject& fountainObject = e.createObject("Fountain");
    fountainObject.transform().setPosition({0.0f, 0.5f, 0.0f});
    auto& base = fountainObject.add<MeshRenderer>();
    base.mesh = Mesh::Cylinder;
    fountainObject.transform().setLocalScale({3.0f, 1.0f, 3.0f});
    base.color = {0.7f, 0.72f, 0.78f, 1.0f};
    SceneObject& spray = e.createObject("Spray", &fountainObject);
    // The offset is scaled by the parent, whose height scale is 1, so the spray starts at 0.5 +
    // 0.6 = 1.1 above the floor.
    spray.transform().setLocalPosition({0.0f, 0.6f, 0.0f});
    auto& fountain = spray.add<ParticleEffect>();
    fountain.looping = true;
    fountain.rate = 60.0f;
    fountain.particleLifetime = 1.2f;
    fountain.speed = 5.0f;
    fountain.size = 0.35f;
    fountain.color = {0.55f, 0.85f, 1.0f, 0.9f};

    // The crowd on a loose grid; every tenth figure stands still, every 25th wears a ring.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(figureCount))));
    // The spacing shrinks for a large crowd so that the grid stays within about 60 units: 45
    // columns give 60 / 45 = 1.33 instead of 1.6. With a count of zero, side is 0 and the max
    // keeps the divisor at 1; the loop, which divides by side, then never runs.
    const float spacing = std::min(1.6f, 60.0f / static_cast<float>(std::max(1, side)));
    for (int i = 0; i < figureCount; ++i) {
        // Column from the remainder, row from the quotient, both shifted by half the grid to
        // centre it. With 45 columns at 1.33, column 0 lands at -30 and column 44 at about 28.7.
        // The grid's corners are thus about 42 from the centre, and walkers starting there head
        // inward at once.
        const float gx = (static_cast<float>(i % side) - 0.5f * static_cast<float>(side)) * spacing;
        const float gz = (static_cast<float>(i / side) - 0.5f * static_cast<float>(side)) * spacing;
        const Vec3 at{gx + rng.range(-0.3f, 0.3f), 0.0f, gz + rng.range(-0.3f, 0.3f)};
        // The test comes after both position draws, so a skipped place still uses up two random
        // numbers but none of a figure's own.
        if (glm::length(Vec2{at.x, at.z}) < 3.0f) {
            continue; // leave the fountain clear
        }
        // The index counts grid places, including skipped ones. Place 25 gets a walker with a
        // ring, while place 50 gets a standing figure with one.
        SceneObject& f = figure(e, rng, at, i % 10 != 0);
        if (i % 25 == 0) {
            // A child of the figure's root, so the ring travels with it, raised slightly to keep
            // it off the floor's surface.
            SceneObject& ring = part(e, "Ring", f, {0.0f, 0.03f, 0.0f});
            ring.transform().setLocalScale(Vec3{1.6f});
            auto& sprite = ring.add<SpriteRenderer>();
            sprite.sprite = Texture{"ui/ring"};
            sprite.color = {1.0f, 0.9f, 0.2f, 0.9f};
        }
    }

    SceneObject& hudObject = e.createObject("SandboxHud");
    auto& hud = hudObject.add<SandboxHud>();
    hud.figures = figureCount;
    buildUi(e, fountain, hud);
}

void registerSandboxScene(Engine& engine) {
    // Only registers the builder; nothing is created until the scene list calls it.
    engine.scenes().add("Sandbox", [](Engine& e) { buildSandbox(e, kSandboxFigures); });
}

} // namespace throng
