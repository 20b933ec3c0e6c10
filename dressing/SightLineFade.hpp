#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

#include <vector>

namespace throng {

class Camera;
class MeshRenderer;
class SceneObject;

// Fades the arena's furniture that stands between the camera and the player's crowd, so the
// crowd is never lost behind a near wall or a tree. Each child of the `roots` (an obstacle, a
// fence, a prop) fades as one piece when a line from the camera to the crowd's leader or the
// edge of its ring passes through the piece's bounds, and comes back when the line is clear;
// both ways are eased. Only the colours' alpha changes: the pieces keep their places and
// colliders.
class SightLineFade : public Component {
  public:
    // Holders whose children are the pieces that may fade; set when the arena is built.
    std::vector<Ref<SceneObject>> roots;
    // How see-through a piece gets, and how fast it fades either way (whole fades a second).
    static constexpr float kFadedAlpha = 0.12f;
    static constexpr float kFadeRate = 4.0f;
    // Pieces lower than this never hide a figure; they are left alone.
    static constexpr float kLowestTop = 0.45f;

    void onStart() override;
    void onFrame() override;

    // How far piece `index` has faded (0 solid, 1 fully faded); for tests.
    float fadeOf(std::size_t index) const { return pieces_[index].fade; }
    std::size_t pieceCount() const { return pieces_.size(); }

  private:
    struct Shape {
        Ref<MeshRenderer> renderer;
        float alpha = 1.0f; // the authored alpha
        // The shape's own box in the world: a piece's box (a row of houses, a turned wall) is
        // far larger than what it covers, and the crowd often stands inside it.
        Vec3 low{0.0f};
        Vec3 high{0.0f};
    };
    struct Piece {
        Vec3 low{0.0f};
        Vec3 high{0.0f};
        std::vector<Shape> shapes;
        float fade = 0.0f;
    };

    void collect(SceneObject& piece);
    // The points of the player's crowd that must stay in sight; empty without a crowd.
    std::vector<Vec3> sightTargets();
    Camera* camera();
    void apply(Piece& piece) const;

    std::vector<Piece> pieces_;
    Ref<Camera> camera_;
    Ref<SceneObject> crowd_;
};

} // namespace throng
