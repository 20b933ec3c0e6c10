#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <cstddef>
#include <optional>

namespace throng {

// A point that roams on its own: every 2 to 6 seconds it picks a spot within 20 units of where
// it stands and glides there, slowing as it arrives. An idle AI crowd follows such a point, so
// the point and its goal are kept on the walkable floor wherever there is one.
class EmptyScript : public Component {
  public:
    Vec3 RandomPoint{0.0f};

    void onStart() override;
    void onFrame() override;

  private:
    // The last glide step put on the floor: a point at rest asks the same question every
    // frame, and the floor answers it the same way while the mesh stands.
    struct FloorAnswer {
        Vec3 point{0.0f};
        Vec3 from{0.0f};
        Vec3 placed{0.0f};
        const void* mesh = nullptr;
        std::size_t polygons = 0;
    };
    Vec3 onFloor(Vec3 point);

    std::optional<FloorAnswer> lastAnswer_;
    Routine SetRandomPoint();
    static constexpr NamedRoutine<EmptyScript> kSetRandomPoint{"SetRandomPoint",
                                                               &EmptyScript::SetRandomPoint};
};

} // namespace throng
