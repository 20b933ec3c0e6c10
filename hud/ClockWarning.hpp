#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Texture.hpp"

namespace throng {

class GameManager;

// Sits on the match clock's text: the clock reads white while there is time, and from the last
// 15 seconds turns red and beats once a second, so the end of the match is seen coming. Only
// the drawn look changes.
class ClockWarning : public Component {
  public:
    static constexpr float kWarnAt = 15.0f;

    struct Look {
        Color color{1.0f};
        float grow = 1.0f; // times the clock's own font size
    };
    // The clock's look with `timeLeft` seconds on it.
    static Look lookFor(float timeLeft);

    void onStart() override;
    void onFrame() override;

  private:
    Ref<GameManager> manager_;
    float baseSize_ = 0.0f;
};

} // namespace throng
