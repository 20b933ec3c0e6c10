#include "engine/render/MeshDetail.hpp"

#include <gtest/gtest.h>

namespace throng {
namespace {

float areaOf(const MeshData& mesh) {
    float area = 0.0f;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[i]].position;
        const Vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        area += 0.5f * glm::length(glm::cross(b - a, c - a));
    }
    return area;
}

Vec3 reachOf(const MeshData& mesh) {
    Vec3 reach{0.0f};
    for (const MeshVertex& v : mesh.vertices) {
        reach = glm::max(reach, glm::abs(v.position));
    }
    return reach;
}

struct ShapeCase {
    Mesh mesh;
    const char* name;
    bool solid;
};

class DetailLevels : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(DetailLevels, EachLevelIsCheaperYetKeepsTheShapesSizeAndFacing) {
    const ShapeCase& c = GetParam();
    const MeshData full = buildPrimitive(c.mesh);
    const auto levels = detailLevels(full);

    // The welded full shape is the same surface with fewer corners and no slivers.
    EXPECT_NEAR(areaOf(levels[0]), areaOf(full), 1e-4f);
    EXPECT_LE(levels[0].vertices.size(), full.vertices.size());
    for (std::size_t level = 0; level < levels.size(); ++level) {
        const MeshData& mesh = levels[level];
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_FALSE(mesh.indices.empty());
        if (level > 0) {
            EXPECT_LE(mesh.indices.size(), levels[level - 1].indices.size());
            EXPECT_GE(areaOf(mesh), 0.75f * areaOf(full)) << "a coarse copy keeps the shape";
        }
        // As wide and as tall as the full shape: a shrunken stand-in would read as a change.
        // (A six-sided copy of a round shape reaches a little less across its flat sides.)
        const Vec3 reach = reachOf(mesh);
        const Vec3 fullReach = reachOf(full);
        EXPECT_NEAR(reach.x, fullReach.x, 0.07f);
        EXPECT_NEAR(reach.y, fullReach.y, 0.01f);
        EXPECT_NEAR(reach.z, fullReach.z, 0.07f);
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
            const Vec3 a = mesh.vertices[mesh.indices[i]].position;
            const Vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
            const Vec3 cc = mesh.vertices[mesh.indices[i + 2]].position;
            const Vec3 face = glm::cross(b - a, cc - a);
            ASSERT_GT(glm::length(face), 1e-7f) << "no slivers left, triangle " << i / 3;
            if (c.solid) {
                EXPECT_GT(glm::dot(face, (a + b + cc) / 3.0f), 0.0f) << "triangle " << i / 3;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, DetailLevels,
    ::testing::Values(ShapeCase{Mesh::Cube, "Cube", true}, ShapeCase{Mesh::Sphere, "Sphere", true},
                      ShapeCase{Mesh::Capsule, "Capsule", true},
                      ShapeCase{Mesh::Cylinder, "Cylinder", true},
                      ShapeCase{Mesh::Cone, "Cone", true}, ShapeCase{Mesh::Plane, "Plane", false},
                      ShapeCase{Mesh::Ring, "Ring", false}, ShapeCase{Mesh::Quad, "Quad", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DetailLevelsSaving, FigurePartsGetMuchCheaperAndFragileShapesStayWhole) {
    // The round parts figures are built from: the coarsest copy is a fraction of the full one.
    for (Mesh kind : {Mesh::Capsule, Mesh::Sphere}) {
        const auto levels = detailLevels(buildPrimitive(kind));
        EXPECT_LE(levels.back().indices.size() * 4, levels.front().indices.size())
            << static_cast<int>(kind);
    }
    // A thin ring falls apart on coarse slices and a box has nothing to lose: both stay whole.
    for (Mesh kind : {Mesh::Ring, Mesh::Cube}) {
        const auto levels = detailLevels(buildPrimitive(kind));
        EXPECT_EQ(levels.back().indices.size(), levels.front().indices.size())
            << static_cast<int>(kind);
    }
    // Hard edges stay hard: the cylinder's cap keeps its upward normals in every copy.
    const auto cylinder = detailLevels(buildPrimitive(Mesh::Cylinder));
    for (const MeshData& mesh : cylinder) {
        int upward = 0;
        for (const MeshVertex& v : mesh.vertices) {
            upward += v.normal.y > 0.99f ? 1 : 0;
        }
        EXPECT_GE(upward, 3);
    }
}

} // namespace
} // namespace throng
