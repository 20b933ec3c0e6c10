#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace throng {

class Image;
class SceneObject;

// On the main camera: a circle that fills over 5 seconds behind a shade while a rewarded video
// is fetched. It does not wait for the video; it only tells the player something is on its way.
class LoadingCircle : public Component {
  public:
    static constexpr float kSeconds = 5.0f;

    Ref<SceneObject> LoadingBG;
    Ref<Image> Circle;

    void StartLoading();
    bool loading() const { return startLoading; }

    void onFrame() override;

  private:
    bool startLoading = false;
};

} // namespace throng
