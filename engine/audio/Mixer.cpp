/*
 * Plays named clips as voices and sums them into stereo. playOnce starts a one-shot, slightly
 * varied in pitch and volume, while setSource starts, adjusts or stops the voice belonging to a
 * key. Both fetch the clip first, synthesizing it on first use, and then change the voice list
 * under the mutex that mix also takes. mix renders each voice onto an effects or a music buffer,
 * removes finished voices and hands both buffers to the master bus. A voice given up after it has
 * begun to sound gets a short fade to avoid a click.
 */
#include "engine/audio/Mixer.hpp"

#include "engine/audio/ClipSynth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace throng {

namespace {
// Copies that may sound at once. The bite comes in bursts when a crowd sweeps through a batch
// of food, so a handful overlap; a fanfare or a death only needs to be heard once.
struct Cap {
    std::string_view name;
    int copies;
};
constexpr std::array<Cap, 10> kCaps = {{
    {"food", 4},
    {"buttonclick", 2},
    {"killinfo", 2},
    {"leading", 1},
    {"gank", 2},
    {"death", 1},
    {"victory", 1},
    {"coins", 3},
    {"spin", 1},
    {"timeout", 1},
}};
constexpr int kDefaultCopies = 3;

// Each one-shot is up to this many semitones off its clip's pitch, and up to this share softer.
constexpr float kPitchSpread = 0.4f;
constexpr float kVolumeSpread = 0.15f;
constexpr float kFadeSeconds = 0.005f;

// A negative fadeLeft means the voice has not been given up; zero or more counts the frames left
// of its fade.
bool sounding(const auto& voice) {
    return voice.fadeLeft < 0;
}
} // namespace

// A zero seed is replaced by 1, because xorshift never leaves zero. Both frame counts are at least
// 1, since they are used as divisors.
Mixer::Mixer(int sampleRate, std::uint32_t variationSeed)
    : sampleRate_(sampleRate),
      fadeFrames_(std::max(1, static_cast<int>(kFadeSeconds * static_cast<float>(sampleRate)))),
      glideFrames_(
          std::max(1, static_cast<int>(kSourceGlideSeconds * static_cast<float>(sampleRate)))),
      variation_(variationSeed == 0 ? 1u : variationSeed), master_(sampleRate) {}

int Mixer::copiesAllowed(const std::string& name) {
    const auto* cap =
        std::find_if(kCaps.begin(), kCaps.end(), [&](const Cap& c) { return c.name == name; });
    return cap == kCaps.end() ? kDefaultCopies : cap->copies;
}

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

// Synthesizes the clip ahead of time, so the first play finds it in the table.
void Mixer::prepare(const std::string& name) {
    clipFor(name);
}

// A uniform draw in -1..1 from the mixer's own xorshift generator.
float Mixer::vary() {
    variation_ ^= variation_ << 13;
    variation_ ^= variation_ >> 17;
    variation_ ^= variation_ << 5;
    // The top 24 bits divided by 2^23 give 0 up to just under 2, so the result runs from -1 to
    // just under 1.
    return static_cast<float>(variation_ >> 8) / 8388608.0f - 1.0f;
}

// Call with the mutex held. The iterator may be invalid afterwards, since an unheard voice is
// erased on the spot.
void Mixer::giveUp(std::vector<Voice>::iterator voice) {
    if (voice->position == 0.0) {
        voices_.erase(voice); // not heard yet: nothing to fade
        return;
    }
    voice->fadeLeft = fadeFrames_;
    // Frees the key at once, so its owner can start another clip while this one fades.
    voice->source = nullptr;
}

void Mixer::makeRoomFor(const std::string& name) {
    auto sameClip = [&](const Voice& v) { return sounding(v) && !v.music && v.name == name; };
    // New voices go on the end of the list, so the first match is the oldest copy. A fifth "food"
    // while four are sounding fades out the earliest of them.
    if (std::count_if(voices_.begin(), voices_.end(), sameClip) >= copiesAllowed(name)) {
        giveUp(std::find_if(voices_.begin(), voices_.end(), sameClip));
    }
    auto oneShot = [](const Voice& v) { return sounding(v) && !v.music; };
    if (std::count_if(voices_.begin(), voices_.end(), sounding<Voice>) >= kMaxVoices) {
        giveUp(std::find_if(voices_.begin(), voices_.end(), oneShot));
    }
    // Fades are short, but a flood of sounds in one frame must not pile them up.
    auto fading = [](const Voice& v) { return !sounding(v); };
    if (std::count_if(voices_.begin(), voices_.end(), fading) > kMaxVoices) {
        voices_.erase(std::find_if(voices_.begin(), voices_.end(), fading));
    }
}

void Mixer::playOnce(const std::string& name, float volume, float pan) {
    Voice voice;
    // Fetched before taking the lock, so that synthesizing a new clip does not hold up mix.
    voice.clip = clipFor(name);
    voice.name = name;
    voice.pan = std::clamp(pan, -1.0f, 1.0f);
    std::lock_guard lock(mutex_);
    // A draw of 1 gives 2^(0.4 / 12), about 1.023 samples per frame; a draw of -1 gives about
    // 0.977.
    voice.step = std::exp2(kPitchSpread * vary() / 12.0f);
    // The draw is shifted to 0..2 and halved, so the factor lies between 0.85 and 1 and never
    // makes a sound louder than asked.
    voice.volume = std::max(0.0f, volume) * (1.0f - kVolumeSpread * 0.5f * (vary() + 1.0f));
    makeRoomFor(name);
    if (std::count_if(voices_.begin(), voices_.end(), sounding<Voice>) >= kMaxVoices) {
        return; // every place is held by music
    }
    voices_.push_back(std::move(voice));
}

// Meant to be called repeatedly with the wanted state. The key must not be null, because voices
// that have been given up carry a null source.
void Mixer::setSource(const void* key, const std::string& name, float volume, bool playing,
                      bool loop) {
    Clip clip = playing && !name.empty() ? clipFor(name) : Clip{};
    std::lock_guard lock(mutex_);
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [key](const Voice& v) { return v.source == key; });
    if (it != voices_.end() && clip && it->name == name) {
        const float target = std::max(0.0f, volume);
        // Only a changed target starts a glide. Restarting it on every call would keep the volume
        // from arriving on time.
        if (target != it->target) {
            it->target = target;
            it->glideLeft = glideFrames_;
            // Measured from the present volume, so a change in the middle of a glide makes no
            // jump.
            it->glideStep = (target - it->volume) / static_cast<float>(glideFrames_);
        }
        it->loop = loop;
        return;
    }
    // A stop or a different clip: the old voice fades out while any new one starts from its
    // beginning.
    if (it != voices_.end()) {
        giveUp(it);
    }
    if (!clip) {
        return;
    }
    Voice voice;
    voice.clip = std::move(clip);
    voice.name = name;
    voice.volume = voice.target = std::max(0.0f, volume);
    voice.loop = loop;
    voice.source = key;
    voice.music = true;
    voices_.push_back(std::move(voice));
}

void Mixer::render(Voice& v, float* bus, int frames) const {
    const std::vector<float>& samples = *v.clip;
    const auto size = static_cast<double>(samples.size());
    if (samples.empty()) {
        return;
    }
    // Equal-power pan, unity in the middle.
    const float busGain = v.music ? kMusicBusGain : 1.0f;
    // A pan of 0 gives 45 degrees, where both shares are 0.707 * 1.414 = 1. Fully left gives 1.414
    // and 0.
    const float angle = (v.pan + 1.0f) * 0.25f * 3.14159265f;
    const float leftShare = std::cos(angle) * 1.41421356f;
    const float rightShare = std::sin(angle) * 1.41421356f;
    float left = v.volume * busGain * leftShare;
    float right = v.volume * busGain * rightShare;
    for (std::ptrdiff_t i = 0; i < frames; ++i) {
        if ((!v.loop && v.position >= size) || v.fadeLeft == 0) {
            return;
        }
        if (v.glideLeft > 0) {
            // The last step takes the target itself, so rounding errors from the added steps do
            // not remain.
            v.volume = --v.glideLeft == 0 ? v.target : v.volume + v.glideStep;
            left = v.volume * busGain * leftShare;
            right = v.volume * busGain * rightShare;
        }
        float fade = 1.0f;
        if (v.fadeLeft > 0) {
            fade = static_cast<float>(v.fadeLeft--) / static_cast<float>(fadeFrames_);
        }
        // Between two samples when the pitch is shifted.
        const auto index = static_cast<std::size_t>(v.position);
        const auto within = static_cast<float>(v.position - static_cast<double>(index));
        // The sample after the last is the first one in a loop, which keeps the seam smooth, and
        // silence in a one-shot.
        const float next = index + 1 < samples.size() ? samples[index + 1]
                           : v.loop                   ? samples[0]
                                                      : 0.0f;
        const float s = (samples[index] + (next - samples[index]) * within) * fade;
        bus[2 * i] += s * left;
        bus[2 * i + 1] += s * right;
        v.position += v.step;
        if (v.loop && v.position >= size) {
            // Subtracting the length, not setting zero, keeps the fraction of a sample and so the
            // loop's timing.
            v.position -= size;
        }
    }
}

void Mixer::mix(float* stereo, int frames) {
    // A negative frame count is treated as none. The two buffers are filled outside the lock, so
    // mix must not run on two threads at once.
    const auto values = static_cast<std::size_t>(2 * std::max(0, frames));
    effects_.assign(values, 0.0f);
    music_.assign(values, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        render(v, v.music ? music_.data() : effects_.data(), frames);
    }
    // Finished one-shots and finished fades leave; a source that played out stays, silent,
    // until its owner stops it.
    std::erase_if(voices_, [](const Voice& v) {
        const bool playedOut = !v.loop && v.position >= static_cast<double>(v.clip->size());
        return v.fadeLeft == 0 || (playedOut && v.source == nullptr);
    });
    master_.process(effects_.data(), music_.data(), stereo, frames);
}

// Fading voices are left out, here and in copiesOf, as they no longer hold a place.
int Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), sounding<Voice>));
}

int Mixer::copiesOf(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
        return sounding(v) && v.name == name;
    }));
}

} // namespace throng
