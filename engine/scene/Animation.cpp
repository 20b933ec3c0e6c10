/*
 * Advances clips, animator states and particle clocks by the engine's frame time. A clip drives
 * scale, position or alpha, the first two around a stored rest pose. An animator keeps just a
 * state name and its running time, and an effect a clock and a stop time from which its emission
 * and life are worked out. Playing rewinds the clock, except that an animator asked for its
 * present state runs on.
 */
#include "engine/scene/Animation.hpp"

#include "engine/core/Engine.hpp"

#include <algorithm>
#include <cmath>

namespace throng {

void Animation::onCreate() {
    restScale_ = transform().localScale();
    restPosition_ = transform().localPosition();
}

void Animation::play() {
    // A replay in mid-clip keeps the old rest pose; reading the bumped scale as rest would make
    // the object drift with each replay.
    if (!playing_) {
        restScale_ = transform().localScale();
        restPosition_ = transform().localPosition();
    }
    playing_ = true;
    elapsed_ = 0.0f;
    ++timesPlayed_;
}

void Animation::onFrame() {
    if (!playing_) {
        return;
    }
    elapsed_ += engine().time().deltaTime;
    // A duration of zero or less finishes on the first frame.
    const float t = duration > 0.0f ? std::min(1.0f, elapsed_ / duration) : 1.0f;
    switch (clip) {
    case Clip::Pop: {
        const float bump = std::sin(t * 3.14159265f);
        transform().setLocalScale(restScale_ * (1.0f + 0.35f * bump));
        break;
    }
    case Clip::Pulse: {
        const float bump = std::sin(t * 3.14159265f * 2.0f);
        transform().setLocalScale(restScale_ * (1.0f + 0.15f * bump));
        break;
    }
    case Clip::Fade:
        alpha = 1.0f - t;
        break;
    case Clip::Slide: {
        // Fast first, then slowing: at t 0.5 ease is 0.75, leaving a quarter of the offset.
        const float ease = 1.0f - (1.0f - t) * (1.0f - t);
        transform().setLocalPosition(restPosition_ + slideFrom * (1.0f - ease));
        break;
    }
    }
    if (t >= 1.0f) {
        playing_ = false;
        // The sine at the end is only nearly zero, so the exact rest scale is set.
        if (clip == Clip::Pop || clip == Clip::Pulse) {
            transform().setLocalScale(restScale_);
        }
        if (clip == Clip::Slide) {
            transform().setLocalPosition(restPosition_);
        }
    }
}

void Animator::play(const std::string& state) {
    ++playRequests_;
    if (state != state_) {
        state_ = state;
        stateTime_ = 0.0f;
    }
}

void Animator::onFrame() {
    stateTime_ += engine().time().deltaTime;
}

void ParticleEffect::play() {
    playing_ = true;
    elapsed_ = 0.0f;
    stoppedAt_ = -1.0f;
}

void ParticleEffect::stop() {
    if (playing_ && stoppedAt_ < 0.0f) {
        // playing_ stays true so that live particles go on ageing; a second stop keeps the first
        // time.
        stoppedAt_ = elapsed_;
    }
}

bool ParticleEffect::emitting() const {
    if (!playing_ || stoppedAt_ >= 0.0f) {
        return false;
    }
    return looping || elapsed_ < duration;
}

bool ParticleEffect::isAlive() const {
    bool alive = false;
    if (playing_) {
        // Minus one means emission without end, and a stop outranks looping.
        const float emissionEnd = stoppedAt_ >= 0.0f ? stoppedAt_ : (looping ? -1.0f : duration);
        alive = emissionEnd < 0.0f || elapsed_ < emissionEnd + particleLifetime;
    }
    if (alive) {
        return true;
    }
    for (SceneObject* child : object().children()) {
        for (ParticleEffect* effect : child->getAll<ParticleEffect>()) {
            if (effect->isAlive()) {
                return true;
            }
        }
    }
    return false;
}

void ParticleEffect::onFrame() {
    if (playing_) {
        elapsed_ += engine().time().deltaTime;
    }
}

} // namespace throng
