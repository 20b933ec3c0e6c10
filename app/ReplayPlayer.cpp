/*
 * Plays recorded steps back through one cursor, `next_`, that only moves forward, so frames must
 * be asked for in rising order. For each frame `beginFrame` comes first and stops at the first
 * in-frame step, which `feedInFrame` then takes up. The queries scan or index the steps without
 * moving the cursor.
 */
#include "app/ReplayPlayer.hpp"

#include <vector>

namespace throng {

float ReplayPlayer::firstFrameTime() const {
    for (const Replay::Step& step : replay_.steps) {
        if (step.kind == Replay::Step::Kind::FrameTime) {
            return step.frameTime;
        }
    }
    return frameTime_;
}

std::optional<Vec2> ReplayPlayer::firstScreen() const {
    for (const Replay::Step& step : replay_.steps) {
        if (step.kind == Replay::Step::Kind::Screen) {
            return step.screen;
        }
    }
    return std::nullopt;
}

float ReplayPlayer::beginFrame(std::uint64_t frame, Input& input, Vec2& screen) {
    const std::vector<Replay::Step>& steps = replay_.steps;
    // Steps of frames the run never reached as recorded (it went another way) are skipped.
    while (next_ < steps.size() && steps[next_].frame < frame) {
        ++next_;
    }
    // With steps 5 pre, 5 in, 7 pre, frame 5 feeds one here and leaves the second to
    // `feedInFrame`; if that is not called, the skip above drops it at the next frame.
    while (next_ < steps.size() && steps[next_].frame == frame && !steps[next_].inFrame) {
        const Replay::Step& step = steps[next_++];
        switch (step.kind) {
        case Replay::Step::Kind::FrameTime:
            frameTime_ = step.frameTime;
            break;
        case Replay::Step::Kind::Screen:
            screen = step.screen;
            break;
        case Replay::Step::Kind::Input:
            input.apply(step.input);
            break;
        }
    }
    // Recordings name a frame time only when it changes or after a long gap, so the last one
    // carries over.
    return frameTime_;
}

void ReplayPlayer::feedInFrame(std::uint64_t frame, Input& input) {
    const std::vector<Replay::Step>& steps = replay_.steps;
    while (next_ < steps.size() && steps[next_].frame == frame && steps[next_].inFrame) {
        input.apply(steps[next_++].input);
    }
}

std::uint64_t ReplayPlayer::lastFrame() const {
    if (replay_.endFrame) {
        return *replay_.endFrame;
    }
    // The last step stands for the highest frame only because steps are in frame order.
    return replay_.steps.empty() ? 0 : replay_.steps.back().frame;
}

} // namespace throng
