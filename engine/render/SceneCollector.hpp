#pragma once
#include "engine/render/FigurePoser.hpp"
#include "engine/render/RenderList.hpp"
#include "engine/scene/DrawDetail.hpp"
#include "engine/scene/Visibility.hpp"

#include <array>
#include <typeinfo>
#include <unordered_map>

namespace throng {

class Beacon;
class Component;
class Engine;
class FloorGlow;
class ParticleEffect;
class SceneObject;
class Tint;

// What the collector keeps at one detail setting. Sizes are the radius on screen, in pixels,
// of a shape's bounding sphere (or of a shadow's disc).
struct DetailPolicy {
    // A shape smaller than coarserBelow[0] is drawn at detail level 1, smaller than
    // coarserBelow[1] at level 2, and so on.
    std::array<float, kDetailLevels - 1> coarserBelow{16.0f, 9.0f, 5.0f};
    // Figures whose shadow would be smaller than this get none.
    float shadowsFrom = 0.0f;
    // Every n-th particle of an effect, and at most this many of them.
    int particleStride = 1;
    int particleCap = 256;
    // A figure takes on its parts' far scales (DrawScale) as one unit of its own height
    // shrinks on screen from farFrom pixels to farFull, bit by bit as the camera backs off.
    float farFrom = 34.0f;
    float farFull = 20.0f;

    // A figure's part is left out below this many pixels across: a limb (at least
    // kLimbLength times as long as it is thick) thinner than this, or a detail (an eye, a
    // hand) smaller than this every way. 0 keeps every part.
    float partsFrom = 0.0f;
    // With more figures in view than this, partsFrom and shadowsFrom grow with the square
    // root of how many more (the figures of the frame before), so a packed crowd costs less a
    // figure: its members hide each other's limbs, and their shadows run together. 0: never.
    float crowdFrom = 0.0f;

    // Solids lit at their corners (RenderList::cornerLighting).
    bool cornerLighting = false;

    static constexpr float kLimbLength = 2.5f;

    static DetailPolicy normal() { return {}; }
    // A software rasteriser shades every pixel and sets up every triangle on the processor:
    // the coarse steps of low detail, the smaller shadows and sub-pixel parts left out,
    // solids lit at their corners.
    static DetailPolicy light();
    // The player's low detail: lighter than light in every way.
    static DetailPolicy low();
    static DetailPolicy of(DetailLevel level);
};

// Walks the scene once per frame from the top-level objects down, working out world matrices
// on the way (each object's placement costs one multiply), posing figures as it meets their
// animators, and sorting what the main camera sees into a RenderList: each shape at the detail
// its size on screen needs, and a blob shadow under every figure that shows a solid part.
// The look-only components (engine/scene/LookOnly.hpp) are applied on the way: draw scales,
// tints and beacons.
// Follows the engine's DrawDetail when it has one. Needs no GL, so it is tested and
// benchmarked without a window.
class SceneCollector {
  public:
    void collect(Engine& engine, RenderList& out);
    const FigurePoser& poser() const { return poser_; }
    const DetailPolicy& policy() const { return policy_; }

    // How dark the middle of a blob shadow is, and its radius for a figure at scale 1.
    static constexpr float kShadowDarkness = 0.38f;
    static constexpr float kShadowRadius = 0.45f;

  private:
    enum class Kind {
        Other,
        Mesh,
        Sprite,
        Particles,
        Animator,
        Light,
        DrawScale,
        Tint,
        Beacon,
        FloorGlow
    };
    Kind kindOf(const Component& component);
    void visit(SceneObject& object, const Mat4& parentWorld, RenderList& out);
    // Placement, scale and tint of the object, read before its parts are drawn: poses its
    // figure, notes whether the figure is far out and applies its draw scale to `world`.
    bool prepare(SceneObject& object, Mat4& world);
    void addParts(SceneObject& object, const Mat4& world, RenderList& out);
    Color tinted(Color color) const;
    // How far out a figure is seen: 0 near, up to 1 from where it is drawn wholly far.
    float farness(const Mat4& figureWorld) const;
    void addBeacon(const Beacon& beacon, const Mat4& world, RenderList& out) const;
    void addParticles(const ParticleEffect& effect, Vec3 origin, RenderList& out) const;
    // `size` is how large the figure is drawn now (popping up, sinking away).
    void addShadow(const Mat4& figureWorld, float size, RenderList& out) const;
    // The light disc under a figure with a FloorGlow, laid before its shadow.
    void addGlow(const FloorGlow& glow, const Mat4& figureWorld, float size, RenderList& out) const;
    // A disc on the floor at a figure's feet, of `radius` at the figure's scale and drawn
    // `size`, `lift` above the ground; left out off view or under `smallestPixels` on screen.
    void addFloorDisc(const Mat4& figureWorld, float size, float radius, float lift,
                      float smallestPixels, Vec4 color, RenderList& out) const;
    // A bounding sphere's radius on screen, in pixels.
    float pixelRadius(const Bounds& bounds) const;
    int detailLevelOf(const Bounds& bounds) const;
    // Whether a solid part of the figure being walked is too small on screen to draw. The
    // figure's first part drawn is always kept, so that no figure is lost however far out.
    bool partTooSmall(const Mat4& world, const Bounds& bounds) const;
    void sortTransparent(RenderList& out) const;

    FigurePoser poser_;
    ViewVolume volume_;
    DetailPolicy policy_;
    // Screen pixels per world unit at a distance of one unit in front of the camera.
    float focalPixels_ = 1.0f;
    // How much the policy's partsFrom and shadowsFrom grow for a crowded view: 1 up to its
    // crowdFrom figures.
    float crowding_ = 1.0f;
    // Figures met in view this frame.
    std::size_t figuresInView_ = 0;
    // Solid shapes collected so far that cast a shadow; a figure gets one when its parts add
    // to this.
    std::size_t shadowCasters_ = 0;
    bool insideFigure_ = false;
    // Solid parts of the figure being walked drawn so far.
    std::size_t figureParts_ = 0;
    // How far out the figure being walked is seen (farness).
    float farness_ = 0.0f;
    // The size the poser last drew a figure at.
    float figureSize_ = 1.0f;
    // The floor glow of the figure prepare last met, if it has one.
    const FloorGlow* figureGlow_ = nullptr;
    // The tint over the objects being walked, if any; only read during a walk.
    const Tint* tint_ = nullptr;
    bool lightFound_ = false;
    std::uint64_t frames_ = 0;
    std::unordered_map<const std::type_info*, Kind> kinds_;
};

} // namespace throng
