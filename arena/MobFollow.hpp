#pragma once
#include "engine/core/Component.hpp"

namespace throng {

// A marker that templates carry so that other code can recognise the object; it does nothing.
class MobFollow : public Component {};

} // namespace throng
