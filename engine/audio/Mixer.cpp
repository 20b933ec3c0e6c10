#include "engine/audio/Mixer.hpp"

#include "engine/audio/ClipSynth.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace throng {

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate) {}

Mixer::Clip Mixer::clipFor(const std::string& name) {
    // Only the game thread touches the clip table; voices hold their own reference.
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        it = clips_
                 .emplace(name, std::make_shared<const std::vector<float>>(
                                    synthesizeClip(name, sampleRate_)))
                 .first;
    }
    return it->second;
}

void Mixer::prepare(const std::string& name) {
    clipFor(name);
}

void Mixer::playOnce(const std::string& name, float volume, float pan) {
    Voice voice;
    voice.clip = clipFor(name);
    voice.name = name;
    voice.volume = std::max(0.0f, volume);
    voice.pan = std::clamp(pan, -1.0f, 1.0f);
    std::lock_guard lock(mutex_);
    if (static_cast<int>(voices_.size()) >= kMaxVoices) {
        // Drop the oldest one-shot; sources (music) keep playing.
        auto oldest = std::find_if(voices_.begin(), voices_.end(),
                                   [](const Voice& v) { return v.source == nullptr; });
        if (oldest == voices_.end()) {
            return;
        }
        voices_.erase(oldest);
    }
    voices_.push_back(std::move(voice));
}

void Mixer::setSource(const void* key, const std::string& name, float volume, bool playing,
                      bool loop) {
    Clip clip = playing && !name.empty() ? clipFor(name) : Clip{};
    std::lock_guard lock(mutex_);
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [key](const Voice& v) { return v.source == key; });
    if (!clip) {
        if (it != voices_.end()) {
            voices_.erase(it);
        }
        return;
    }
    if (it != voices_.end() && it->name == name) {
        it->volume = std::max(0.0f, volume);
        it->loop = loop;
        return;
    }
    Voice voice;
    voice.clip = std::move(clip);
    voice.name = name;
    voice.volume = std::max(0.0f, volume);
    voice.loop = loop;
    voice.source = key;
    if (it != voices_.end()) {
        *it = std::move(voice);
    } else {
        voices_.push_back(std::move(voice));
    }
}

void Mixer::mix(float* stereo, int frames) {
    const std::ptrdiff_t values = std::ptrdiff_t{2} * frames;
    std::fill(stereo, stereo + values, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const std::vector<float>& samples = *v.clip;
        if (samples.empty()) {
            v.position = 0;
            continue;
        }
        // Equal-power pan.
        const float angle = (v.pan + 1.0f) * 0.25f * 3.14159265f;
        const float left = v.volume * std::cos(angle) * 1.41421356f;
        const float right = v.volume * std::sin(angle) * 1.41421356f;
        for (std::ptrdiff_t i = 0; i < frames; ++i) {
            if (v.position >= samples.size()) {
                if (!v.loop) {
                    break;
                }
                v.position = 0;
            }
            const float s = samples[v.position++];
            stereo[2 * i] += s * left;
            stereo[2 * i + 1] += s * right;
        }
    }
    // Finished one-shots (and finished non-looping sources, which stay silent) leave.
    std::erase_if(voices_, [](const Voice& v) {
        return !v.loop && v.source == nullptr && v.position >= v.clip->size();
    });
    // A soft limit instead of hard clipping when many sounds pile up.
    for (std::ptrdiff_t i = 0; i < values; ++i) {
        stereo[i] = std::tanh(stereo[i]);
    }
}

int Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

} // namespace throng
