/*
 * Builds each primitive and checks it against a table of expected half-sizes: whole triangles,
 * unit normals, and a winding that agrees with the normals. Closed shapes must also face away from
 * the origin. A separate test pins the facing of the flat shapes and the hole in the ring.
 */
#include "engine/render/PrimitiveMeshes.hpp"

#include <gtest/gtest.h>

namespace throng {
namespace {

struct ShapeCase {
    Mesh mesh;
    const char* name;
    bool solid;  // closed, faces look away from the centre
    Vec3 extent; // the half-size it reaches on each axis
};

class Primitives : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Primitives, FillTheUnitBoxAndFaceOutwards) {
    const ShapeCase& c = GetParam();
    const MeshData mesh = buildPrimitive(c.mesh);
    ASSERT_FALSE(mesh.indices.empty());
    // The triangle loop below reads three indices at a time and would run past the end on a
    // remainder.
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    Vec3 reach{0.0f};
    for (const MeshVertex& v : mesh.vertices) {
        // Keeps the largest distance from the origin on each axis separately, so a flat shape
        // shows 0 on its thin axis.
        reach = glm::max(reach, glm::abs(v.position));
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    EXPECT_NEAR(reach.x, c.extent.x, 1e-4f);
    EXPECT_NEAR(reach.y, c.extent.y, 1e-4f);
    EXPECT_NEAR(reach.z, c.extent.z, 1e-4f);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const Vec3 a = mesh.vertices[mesh.indices[i]].position;
        const Vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vec3 cc = mesh.vertices[mesh.indices[i + 2]].position;
        // The direction follows the order of the corners and the length is twice the triangle's
        // area.
        const Vec3 face = glm::cross(b - a, cc - a);
        if (glm::length(face) < 1e-7f) {
            // With almost no area the cross product has no dependable direction to compare.
            continue; // a sliver at a pole
        }
        const Vec3 normal = mesh.vertices[mesh.indices[i]].normal;
        EXPECT_GT(glm::dot(face, normal), 0.0f) << "triangle " << i / 3;
        if (c.solid) {
            // The average of the corners points from the origin to the triangle, which is outwards
            // for a closed shape around the origin. On the plane it lies at right angles to the
            // face, giving 0, so open shapes are left out.
            EXPECT_GT(glm::dot(face, (a + b + cc) / 3.0f), 0.0f) << "triangle " << i / 3;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, Primitives,
                         ::testing::Values(ShapeCase{Mesh::Cube, "Cube", true, Vec3{0.5f}},
                                           ShapeCase{Mesh::Sphere, "Sphere", true, Vec3{0.5f}},
                                           ShapeCase{Mesh::Capsule, "Capsule", true, Vec3{0.5f}},
                                           ShapeCase{Mesh::Cylinder, "Cylinder", true, Vec3{0.5f}},
                                           ShapeCase{Mesh::Cone, "Cone", true, Vec3{0.5f}},
                                           ShapeCase{
                                               Mesh::Plane, "Plane", false, {0.5f, 0.0f, 0.5f}},
                                           ShapeCase{Mesh::Ring, "Ring", false, {0.5f, 0.0f, 0.5f}},
                                           ShapeCase{Mesh::Quad, "Quad", false, {0.5f, 0.5f, 0.0f}},
                                           // Open at the top and seen from inside: not closed.
                                           ShapeCase{Mesh::Crown, "Crown", false, Vec3{0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitivesFacing, FlatShapesFaceTheWayTheirUseNeeds) {
    EXPECT_EQ(buildPrimitive(Mesh::Plane).vertices.front().normal, Vec3(0, 1, 0));
    EXPECT_EQ(buildPrimitive(Mesh::Ring).vertices.front().normal, Vec3(0, 1, 0));
    // The quad stands upright in x and y and faces down the z axis, unlike the two shapes that lie
    // flat and face up.
    EXPECT_EQ(buildPrimitive(Mesh::Quad).vertices.front().normal, Vec3(0, 0, -1));
    // The ring has a hole: nothing inside 0.4 of its radius.
    for (const MeshVertex& v : buildPrimitive(Mesh::Ring).vertices) {
        // Measured in mesh units from the centre. The ring reaches 0.5 on x and z, so its band is
        // about 0.1 wide at most.
        EXPECT_GE(glm::length(v.position), 0.4f - 1e-4f);
    }
}

} // namespace
} // namespace throng
