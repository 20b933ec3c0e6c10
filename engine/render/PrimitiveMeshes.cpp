#include "engine/render/PrimitiveMeshes.hpp"

#include <cmath>
#include <utility>

namespace throng {

namespace {
constexpr float kPi = 3.14159265358979f;
// Round shapes are cut coarsely: a figure is a few dozen pixels tall, and thousands of them
// go through the vertex stage every frame (on the CPU, with a software rasteriser).
constexpr int kRoundSegments = 12; // a multiple of 4, so shapes reach the box on x and z

Vec3 unitOrUp(Vec3 v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : Vec3{0.0f, 1.0f, 0.0f};
}

// A point of a shape's outline in the (radius, height) half-plane, with its outward normal.
struct ProfilePoint {
    float radius;
    float y;
    float normalRadius;
    float normalY;
};

// Turns a profile round the y axis: each pair of neighbouring profile points makes a band.
void lathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const ProfilePoint& p : profile) {
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(a);
            const float sn = std::sin(a);
            mesh.vertices.push_back(
                {{p.radius * c, p.y, p.radius * sn},
                 unitOrUp(Vec3{p.normalRadius * c, p.normalY, p.normalRadius * sn})});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r + 1 < profile.size(); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = base + r * row + s;
            const std::uint32_t b = a + row;
            mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
}

// A flat disc (or annulus when inner > 0) at height y facing up (+1) or down (-1).
void disc(MeshData& mesh, float y, float outer, float inner, float facing, int segments) {
    const Vec3 normal{0.0f, facing, 0.0f};
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const float c = std::cos(a);
        const float sn = std::sin(a);
        mesh.vertices.push_back({{outer * c, y, outer * sn}, normal});
        mesh.vertices.push_back({{inner * c, y, inner * sn}, normal});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        const std::uint32_t o = base + 2 * s;
        mesh.indices.insert(mesh.indices.end(), {o, o + 1, o + 2, o + 2, o + 1, o + 3});
    }
}

void quad(MeshData& mesh, Vec3 center, Vec3 u, Vec3 v, Vec3 normal) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({center - u - v, normal});
    mesh.vertices.push_back({center + u - v, normal});
    mesh.vertices.push_back({center + u + v, normal});
    mesh.vertices.push_back({center - u + v, normal});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A crown: a band round the y axis whose top edge rises to `points` peaks, open at the top
// and seen from inside too.
void crown(MeshData& mesh, int points) {
    constexpr float kOuter = 0.5f;
    constexpr float kInner = 0.42f;
    constexpr float kBottom = -0.5f;
    constexpr float kValley = -0.05f;
    constexpr float kPeak = 0.5f;
    const int corners = 2 * points;
    auto edge = [&](int i, float radius, float y) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(corners);
        return Vec3{radius * std::cos(a), y, radius * std::sin(a)};
    };
    auto topOf = [&](int i) { return i % 2 == 0 ? kPeak : kValley; };
    for (int i = 0; i < corners; ++i) {
        const int j = i + 1;
        for (const float radius : {kOuter, kInner}) {
            const float facing = radius == kOuter ? 1.0f : -1.0f;
            const Vec3 a = edge(i, radius, kBottom);
            const Vec3 b = edge(j, radius, kBottom);
            const Vec3 c = edge(j, radius, topOf(j));
            const Vec3 d = edge(i, radius, topOf(i));
            // One flat facet per step: the crown reads as cut metal.
            const Vec3 mid = 0.5f * (a + b);
            const Vec3 normal = facing * unitOrUp(Vec3{mid.x, 0.0f, mid.z});
            const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
            for (const Vec3& v : {a, b, c, d}) {
                mesh.vertices.push_back({v, normal});
            }
            mesh.indices.insert(mesh.indices.end(),
                                {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        // The rim between the two walls along the zigzag, facing up.
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (const Vec3& v : {edge(i, kOuter, topOf(i)), edge(j, kOuter, topOf(j)),
                              edge(j, kInner, topOf(j)), edge(i, kInner, topOf(i))}) {
            mesh.vertices.push_back({v, Vec3{0.0f, 1.0f, 0.0f}});
        }
        mesh.indices.insert(mesh.indices.end(),
                            {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    disc(mesh, kBottom, kOuter, 0.0f, -1.0f, corners);
}

// Builders above think in shapes, not winding; this puts every triangle the same way round.
void orientTriangles(MeshData& mesh) {
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f) {
            std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
        }
    }
}

std::vector<ProfilePoint> sphereProfile(float radius, float yCenter, float yScale, float from,
                                        float to, int steps) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= steps; ++i) {
        // Latitude from `from` to `to` (radians, -pi/2 at the bottom pole).
        const float lat = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        const float r = radius * std::cos(lat);
        const float y = yCenter + yScale * std::sin(lat);
        // The normal of an ellipse with half-axes radius and yScale.
        profile.push_back({r, y, std::cos(lat) / radius, std::sin(lat) / yScale});
    }
    return profile;
}
} // namespace

MeshData buildPrimitive(Mesh kind) {
    MeshData mesh;
    const float h = 0.5f;
    switch (kind) {
    case Mesh::Cube:
        quad(mesh, {h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});
        quad(mesh, {-h, 0, 0}, {0, 0, h}, {0, h, 0}, {-1, 0, 0});
        quad(mesh, {0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
        quad(mesh, {0, -h, 0}, {h, 0, 0}, {0, 0, h}, {0, -1, 0});
        quad(mesh, {0, 0, h}, {h, 0, 0}, {0, h, 0}, {0, 0, 1});
        quad(mesh, {0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
        break;
    case Mesh::Sphere:
        lathe(mesh, sphereProfile(h, 0.0f, h, -kPi / 2, kPi / 2, 6), kRoundSegments);
        break;
    case Mesh::Capsule: {
        auto profile = sphereProfile(h, -0.25f, 0.25f, -kPi / 2, 0.0f, 3);
        auto top = sphereProfile(h, 0.25f, 0.25f, 0.0f, kPi / 2, 3);
        profile.insert(profile.end(), top.begin(), top.end());
        lathe(mesh, profile, kRoundSegments);
        break;
    }
    case Mesh::Cylinder:
        lathe(mesh, {{h, -h, 1, 0}, {h, h, 1, 0}}, kRoundSegments);
        disc(mesh, h, h, 0.0f, 1.0f, kRoundSegments);
        disc(mesh, -h, h, 0.0f, -1.0f, kRoundSegments);
        break;
    case Mesh::Cone:
        // The slanted side's normal leans up by the slope (radius 0.5 over height 1).
        lathe(mesh, {{h, -h, 1, h}, {0.0f, h, 1, h}}, kRoundSegments);
        disc(mesh, -h, h, 0.0f, -1.0f, kRoundSegments);
        break;
    case Mesh::Plane:
        quad(mesh, {0, 0, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
        break;
    case Mesh::Ring:
        disc(mesh, 0.0f, h, 0.4f, 1.0f, 32);
        break;
    case Mesh::Quad:
        quad(mesh, {0, 0, 0}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
        break;
    case Mesh::Crown:
        crown(mesh, 6);
        break;
    }
    orientTriangles(mesh);
    return mesh;
}

} // namespace throng
