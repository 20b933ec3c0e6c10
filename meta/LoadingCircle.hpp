#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace throng {

class Image;
class SceneObject;

// On the main camera: a circle that fills over 5 seconds behind a shade while a rewarded video
// is fetched. It does not wait for the video; it only tells the player something is on its way.
// Every screen that offers a video (the menu's offers, the revive offer, the results' bonus and
// wheel) starts it, so it is also what tells the player when none came: a circle that ends
// without a video having shown leaves a short line saying so.
class LoadingCircle : public Component {
  public:
    static constexpr float kSeconds = 5.0f;
    static constexpr float kNoVideoSeconds = 2.5f;
    static constexpr const char* kNoVideoLine = "No video available right now";

    Ref<SceneObject> LoadingBG;
    Ref<Image> Circle;

    void StartLoading();
    bool loading() const { return startLoading; }
    // The line that no video came is on screen.
    bool noVideoShown() const { return noVideoLeft_ > 0.0f; }

    void onFrame() override;
    void onGui() override;

  private:
    bool videoShowing();
    void finish();

    bool startLoading = false;
    // A rewarded video has been on screen since the circle started.
    bool videoSeen_ = false;
    float noVideoLeft_ = 0.0f;
};

} // namespace throng
