#pragma once
#include "engine/core/Ref.hpp"

#include <functional>
#include <vector>

namespace throng {

class Collider;
class SceneObject;

// The parts of other crowds that a crowd's colliders touch, so that its gain and loss chains
// end with the contact however the contact ends. An exit ends them at once; but a crowd that
// is ganked or dies switches its collider off (and a destroyed one is gone), and such a
// contact ends with no exit at all. `sweep`, on each physics tick, finds those.
class CrowdContacts {
  public:
    // On trigger enter with `other`, a part of the crowd whose root is `crowdRoot`.
    void touched(Collider& other, SceneObject& crowdRoot);
    // On trigger exit with `other`.
    void left(const Collider& other);
    // True when some contact has ended without an exit (the other collider is destroyed,
    // disabled or on an inactive object) or the other crowd is gone or `dying`; those
    // contacts are forgotten.
    bool sweep(const std::function<bool(SceneObject&)>& dying);
    bool empty() const { return contacts_.empty(); }

  private:
    struct Contact {
        Ref<Collider> part;
        Ref<SceneObject> crowd;
    };
    std::vector<Contact> contacts_;
};

} // namespace throng
