#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <string>

namespace throng {

// An object's own short clip, played once from the start by play(): a pop (scale up and back),
// a fade (alpha out, for UI), a slide (in from an offset), or a pulse. It drives the object's
// local scale and position, and `alpha` for UI elements on the same object.
class Animation : public Component {
  public:
    enum class Clip { Pop, Fade, Slide, Pulse };
    Clip clip = Clip::Pop;
    float duration = 0.5f;
    Vec3 slideFrom{0.0f, -80.0f, 0.0f};
    // Read by UI drawing on this object: 1 opaque .. 0 invisible.
    float alpha = 1.0f;

    void play();
    bool isPlaying() const { return playing_; }
    int timesPlayed() const { return timesPlayed_; }

    void onCreate() override;
    void onFrame() override;

  private:
    bool playing_ = false;
    int timesPlayed_ = 0;
    float elapsed_ = 0.0f;
    Vec3 restScale_{1.0f};
    Vec3 restPosition_{0.0f};
};

// Plays named states ("Walk", "Idle", "Death") on a figure; the figure's bones are posed
// procedurally from the state and its time.
class Animator : public Component {
  public:
    void play(const std::string& state);
    const std::string& state() const { return state_; }
    float stateTime() const { return stateTime_; }
    // How many times play() was asked for, whatever the state.
    int playRequests() const { return playRequests_; }

    void onFrame() override;

  private:
    std::string state_ = "Idle";
    float stateTime_ = 0.0f;
    int playRequests_ = 0;
};

// A simple particle burst or stream. Alive while it emits or any particle remains, and while
// any particle effect on a child is alive.
class ParticleEffect : public Component {
  public:
    float duration = 0.6f;         // seconds of emission
    float particleLifetime = 0.6f; // seconds each particle lasts
    bool looping = false;
    float rate = 40.0f; // particles per second
    Vec4 color{1.0f, 0.9f, 0.4f, 1.0f};
    float speed = 2.0f;
    float size = 0.15f;

    void play();
    void stop();
    bool isAlive() const;
    bool emitting() const;
    float elapsed() const { return elapsed_; }
    bool playing() const { return playing_; }
    // When emission stopped early (stop()), in seconds of elapsed(); negative when it did not.
    float stoppedAt() const { return stoppedAt_; }

    void onFrame() override;

  private:
    bool playing_ = true;
    float elapsed_ = 0.0f;
    float stoppedAt_ = -1.0f;
};

} // namespace throng
