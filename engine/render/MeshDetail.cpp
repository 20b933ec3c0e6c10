#include "engine/render/MeshDetail.hpp"

#include "engine/core/Assert.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

namespace throng {

namespace {

constexpr float kSliverArea = 1e-9f;
constexpr float kPi = 3.14159265358979f;

// Corners in one cell merge only when their normals are within 78 degrees, so hard edges (a
// cylinder's rim, a cube's corners) stay hard while a slice's curve flattens.
constexpr float kSameFacing = 0.2f;

// Positions and normals this close are the same corner.
constexpr float kWeldStep = 1e-5f;
long long weldKey(float x) {
    return std::llround(static_cast<double>(x) / kWeldStep);
}

// What the welding and the coarsening read a mesh as: whole triangles over its own corners.
[[maybe_unused]] bool wholeTriangles(const MeshData& mesh) {
    return mesh.indices.size() % 3 == 0 &&
           std::all_of(mesh.indices.begin(), mesh.indices.end(),
                       [&](std::uint32_t i) { return i < mesh.vertices.size(); });
}

float areaOf(const MeshData& mesh) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[i]].position;
        const Vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        area += 0.5f * glm::length(glm::cross(b - a, c - a));
    }
    return area;
}

Vec3 unitOr(Vec3 v, Vec3 fallback) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : fallback;
}

// Rebuilds the triangle list over the merged corners: collapsed and repeated triangles go,
// and each remaining one is turned to face the way its corners' normals say.
void addTriangles(const MeshData& source, const std::vector<std::uint32_t>& corner, MeshData& out) {
    std::set<std::array<std::uint32_t, 3>> seen;
    for (std::size_t i = 0; i + 2 < source.indices.size(); i += 3) {
        std::array<std::uint32_t, 3> t{corner[source.indices[i]], corner[source.indices[i + 1]],
                                       corner[source.indices[i + 2]]};
        if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2]) {
            continue;
        }
        const MeshVertex& a = out.vertices[t[0]];
        const MeshVertex& b = out.vertices[t[1]];
        const MeshVertex& c = out.vertices[t[2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(face, face) < kSliverArea * kSliverArea) {
            continue;
        }
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f) {
            std::swap(t[1], t[2]);
        }
        // The same triangle met again from another corner order.
        std::array<std::uint32_t, 3> key = t;
        std::rotate(key.begin(), std::min_element(key.begin(), key.end()), key.end());
        if (!seen.insert(key).second) {
            continue;
        }
        out.indices.insert(out.indices.end(), t.begin(), t.end());
    }
}

// Merges the corners that share a cell (as `cellOf` names it for a position) and whose normals
// are closer than `sameFacing` (a cosine); each merged corner sits where the one that
// `reachOf` finds farthest out was.
template <class CellOf, class ReachOf>
MeshData clustered(const MeshData& mesh, CellOf cellOf, ReachOf reachOf, float sameFacing) {
    struct Cluster {
        Vec3 position{0.0f};
        float reach = -1.0f;
        Vec3 firstNormal{0.0f};
        Vec3 normalSum{0.0f};
    };
    std::map<std::array<int, 3>, std::vector<std::uint32_t>> cells;
    std::vector<Cluster> clusters;
    std::vector<std::uint32_t> corner(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const MeshVertex& v = mesh.vertices[i];
        std::vector<std::uint32_t>& inCell = cells[cellOf(v.position)];
        auto same = std::find_if(inCell.begin(), inCell.end(), [&](std::uint32_t c) {
            return glm::dot(clusters[c].firstNormal, v.normal) > sameFacing;
        });
        std::uint32_t id = 0;
        if (same == inCell.end()) {
            id = static_cast<std::uint32_t>(clusters.size());
            clusters.push_back({v.position, -1.0f, v.normal, Vec3{0.0f}});
            inCell.push_back(id);
        } else {
            id = *same;
        }
        Cluster& c = clusters[id];
        const float reach = reachOf(v.position);
        if (reach > c.reach) {
            c.reach = reach;
            c.position = v.position;
        }
        c.normalSum += v.normal;
        corner[i] = id;
    }
    MeshData out;
    out.vertices.reserve(clusters.size());
    for (const Cluster& c : clusters) {
        out.vertices.push_back({c.position, unitOr(c.normalSum, Vec3{0.0f, 1.0f, 0.0f})});
    }
    addTriangles(mesh, corner, out);
    return out;
}

} // namespace

MeshData welded(const MeshData& mesh) {
    THRONG_ASSERT(wholeTriangles(mesh), "a mesh is whole triangles over its own corners");
    MeshData out;
    std::map<std::array<long long, 6>, std::uint32_t> index;
    std::vector<std::uint32_t> corner(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const MeshVertex& v = mesh.vertices[i];
        const std::array<long long, 6> key{weldKey(v.position.x), weldKey(v.position.y),
                                           weldKey(v.position.z), weldKey(v.normal.x),
                                           weldKey(v.normal.y),   weldKey(v.normal.z)};
        auto [it, added] = index.emplace(key, static_cast<std::uint32_t>(out.vertices.size()));
        if (added) {
            out.vertices.push_back(v);
        }
        corner[i] = it->second;
    }
    addTriangles(mesh, corner, out);
    return out;
}

MeshData coarsenedRound(const MeshData& mesh, int sectors, int bands) {
    THRONG_ASSERT(wholeTriangles(mesh), "a mesh is whole triangles over its own corners");
    const int s = std::max(3, sectors);
    const int b = std::max(1, bands);
    // Turned a little off the x axis, so that a lathe's corners do not sit on the borders.
    constexpr float kTurn = 0.1f;
    constexpr float kAxis = 0.15f; // corners this near the y axis are the pole or a cap's middle
    auto cellOf = [&](Vec3 p) {
        const int band = std::clamp(
            static_cast<int>(std::floor((p.y + 0.5f) * static_cast<float>(b))), 0, b - 1);
        if (p.x * p.x + p.z * p.z < kAxis * kAxis) {
            return std::array<int, 3>{-1, band, 0};
        }
        const float turn = (std::atan2(p.z, p.x) + kPi + kTurn) / (2.0f * kPi);
        const int sector = static_cast<int>(std::floor(turn * static_cast<float>(s))) % s;
        return std::array<int, 3>{sector, band, 1};
    };
    // Keeping the corner farthest from the axis keeps the shape as wide as it was.
    return clustered(
        mesh, cellOf, [](Vec3 p) { return p.x * p.x + p.z * p.z; }, kSameFacing);
}

std::array<MeshData, kDetailLevels> detailLevels(const MeshData& full) {
    // Slices round the axis and up it for each coarser level.
    constexpr std::array<std::array<int, 2>, kDetailLevels> kSlices{
        {{0, 0}, {8, 4}, {6, 4}, {6, 2}}};
    // A coarse copy must keep most of the surface and drop a good share of the triangles.
    constexpr float kKeptArea = 0.75f;
    constexpr float kMostTriangles = 0.85f;
    std::array<MeshData, kDetailLevels> levels;
    levels[0] = welded(full);
    const float fullArea = areaOf(levels[0]);
    for (std::size_t level = 1; level < kDetailLevels; ++level) {
        const MeshData& finer = levels[level - 1];
        MeshData coarse = coarsenedRound(levels[0], kSlices[level][0], kSlices[level][1]);
        const bool keepsShape = areaOf(coarse) >= kKeptArea * fullArea;
        const bool saves = static_cast<float>(coarse.indices.size()) <=
                           kMostTriangles * static_cast<float>(finer.indices.size());
        // Not one `?:`: with `finer` const, its result is a const copy and the coarse mesh
        // would be copied, not moved.
        if (keepsShape && saves) {
            levels[level] = std::move(coarse);
        } else {
            levels[level] = finer;
        }
    }
    return levels;
}

} // namespace throng
