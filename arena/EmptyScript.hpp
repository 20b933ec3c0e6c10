#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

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
    Routine SetRandomPoint();
    static constexpr NamedRoutine<EmptyScript> kSetRandomPoint{"SetRandomPoint",
                                                               &EmptyScript::SetRandomPoint};
};

} // namespace throng
