#include "app/ReplayRecorder.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace throng {

std::unique_ptr<ReplayRecorder> ReplayRecorder::create(const std::string& path,
                                                       const Replay& header,
                                                       std::uint64_t framesSoFar,
                                                       std::string& error) {
    // It holds the save file's bytes, so it is kept as private as the save: made 0600, and an
    // older file of that name is made so too before it is written over.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0 || ::fchmod(fd, 0600) != 0) {
        error = "cannot write the replay " + path + ": " + std::strerror(errno);
        if (fd >= 0) {
            ::close(fd);
        }
        return nullptr;
    }
    ::close(fd);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) {
        out << replayHeaderText(header) << std::flush;
    }
    if (!out) {
        error = "cannot write the replay " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<ReplayRecorder>(new ReplayRecorder(std::move(out), framesSoFar));
}

ReplayRecorder::ReplayRecorder(std::ofstream out, std::uint64_t framesSoFar)
    : out_(std::move(out)), frame_(framesSoFar) {}

void ReplayRecorder::write(const Replay::Step& step) {
    out_ << replayStepText(step);
    lastWritten_ = step.frame;
}

void ReplayRecorder::beginFrame(std::uint64_t frame, float frameTime, Vec2 screen) {
    frame_ = frame;
    // Written only when they change: a headless run has one of each.
    Replay::Step step;
    step.frame = frame;
    // A long stretch without a line gets the frame time again: a replay reads no line farther
    // than kMaxFrameGap frames after the last.
    if (frameTime_ != frameTime || frame - lastWritten_ >= kMaxFrameGap) {
        frameTime_ = frameTime;
        step.kind = Replay::Step::Kind::FrameTime;
        step.frameTime = frameTime;
        write(step);
    }
    if (screen_ != screen) {
        screen_ = screen;
        step.kind = Replay::Step::Kind::Screen;
        step.screen = screen;
        write(step);
    }
    inFrame_ = true;
}

void ReplayRecorder::endFrame() {
    inFrame_ = false;
    // A frame at a time: a crash in the next one still leaves this one on disk.
    out_.flush();
}

void ReplayRecorder::heard(const Input::Event& event) {
    Replay::Step step;
    // Fed between frames, an event belongs to the frame that comes next.
    step.frame = inFrame_ ? frame_ : frame_ + 1;
    step.inFrame = inFrame_;
    step.input = event;
    write(step);
}

void ReplayRecorder::finish(std::uint64_t frames, std::uint64_t hash) {
    out_ << replayEndText(frames, hash) << std::flush;
}

} // namespace throng
