/*
 * Creates a child object under the given parent, sets its local position and scale, and attaches a
 * renderer with the mesh, colour and shadow flag; rotation is left to the caller.
 */
#include "content/levels/Shapes.hpp"

#include "engine/core/Engine.hpp"

namespace throng {

SceneObject& addShape(Engine& engine, SceneObject& parent, std::string name, Mesh mesh,
                      Vec3 localPosition, Vec3 localScale, Color color, bool castShadow) {
    SceneObject& shape = engine.createObject(std::move(name), &parent);
    shape.transform().setLocalPosition(localPosition);
    shape.transform().setLocalScale(localScale);
    auto& renderer = shape.add<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.color = color;
    renderer.castShadow = castShadow;
    return shape;
}

} // namespace throng
