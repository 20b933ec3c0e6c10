#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/System.hpp"

#include <string>

namespace throng {

class Engine;

// A sound clip named by its resource path ("buttonclick", "food", "leading"). The audio
// backend synthesises the samples.
struct Sound {
    std::string name;
    bool valid() const { return !name.empty(); }
    bool operator==(const Sound&) const = default;
};

// The audio backend's face to the game. Without one (headless, no device) sound is silent.
class AudioOut {
  public:
    virtual ~AudioOut() = default;
    virtual void playOnce(const Sound& sound, Vec3 position, float volume) = 0;
    virtual void setSourceState(const void* source, const Sound& sound, float volume, bool playing,
                                bool loop) = 0;
};

// Plays `sound` once at a world point; silent when there is no audio backend.
void playClipAtPoint(Engine& engine, const Sound& sound, Vec3 position, float volume = 1.0f);

// A playing sound on an object (the menu music). Its volume can change while it plays.
class AudioSource : public Component {
  public:
    Sound clip;
    float volume = 1.0f;
    bool loop = true;
    bool playOnStart = true;

    void play();
    void stop();
    bool isPlaying() const { return playing_; }

    void onStart() override;
    void onFrame() override;
    void onDisable() override;

  private:
    bool playing_ = false;
};

} // namespace throng
