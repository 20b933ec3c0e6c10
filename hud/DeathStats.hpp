#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace throng {

class Text;

// The results screen's texts, filled in when a life ends.
class DeathStats : public Component {
  public:
    Ref<Text> victory_text;
    Ref<Text> ranks_text;
    Ref<Text> ganks_text;
    Ref<Text> reward_text;
};

} // namespace throng
