/*
 * Turns a name, a parent and local numbers into scene objects. shape builds on pivot: pivot
 * creates the object and sets place and turn, then shape adds size, mesh and colour. The colour
 * helpers are plain arithmetic on values.
 */
#include "content/catalogue/Parts.hpp"

#include "engine/core/Engine.hpp"

namespace throng {

SceneObject& pivot(Engine& engine, const std::string& name, SceneObject& parent, Vec3 position,
                   Vec3 turnDegrees) {
    SceneObject& object = engine.createObject(name, &parent);
    object.transform().setLocalPosition(position);
    if (turnDegrees != Vec3{0.0f}) {
        object.transform().setLocalRotation(fromEulerDegrees(turnDegrees));
    }
    return object;
}

SceneObject& shape(Engine& engine, const std::string& name, SceneObject& parent, Mesh mesh,
                   Vec3 position, Vec3 scale, Color color, Vec3 turnDegrees) {
    SceneObject& object = pivot(engine, name, parent, position, turnDegrees);
    object.transform().setLocalScale(scale);
    MeshRenderer& renderer = object.add<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.color = color;
    return object;
}

Color rgb(int r, int g, int b) {
    return Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                 static_cast<float>(b) / 255.0f, 1.0f};
}

Color shade(Color color, float amount) {
    const Vec3 target = amount < 0.0f ? Vec3{0.0f} : Vec3{1.0f};
    // The sign picks the end and the size sets the share: rgb(140, 90, 50) with -0.2 gives 112,
    // 72, 40 of 255. Alpha is kept.
    const float t = amount < 0.0f ? -amount : amount;
    const Vec3 mixed = glm::mix(Vec3{color}, target, t);
    return Color{mixed, color.w};
}

} // namespace throng
