/*
 * Owns the coroutine frames of started routines and runs them from wait to wait. start() runs a
 * routine at once up to its first wait; after that the two passes, resumeTimed() and
 * resumeEndOfFrame(), pick those that are due and go through resume(). Stopping marks an entry as
 * cancelled and takes it off its owner's list, but the entry itself stays in entries_ until a
 * sweep() at depth zero.
 */
#include "engine/core/RoutineScheduler.hpp"

#include <algorithm>

namespace throng {

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries_) {
        if (entry->handle) {
            entry->handle.destroy();
        }
    }
}

void RoutineScheduler::start(Component& owner, std::string name, Routine routine, double now,
                             std::uint64_t frame) {
    Routine::Handle handle = routine.release();
    if (!handle) {
        return;
    }
    // Each entry has its own heap place, so a routine that starts another may grow entries_
    // without moving the Entry that resume() is working on.
    entries_.push_back(std::make_unique<Entry>(Entry{&owner, std::move(name), handle}));
    Entry& entry = *entries_.back();
    live_[&owner].push_back(&entry);
    resume(entry, now, frame);
    sweep();
}

void RoutineScheduler::resume(Entry& entry, double now, std::uint64_t frame) {
    entry.running = true;
    entry.handle.promise().wait = WaitKind::None;
    // While depth_ is above zero sweep() does nothing, so a start or stop made inside a routine
    // cannot erase entries under a pass.
    ++depth_;
    entry.handle.resume();
    --depth_;
    entry.running = false;
    // A routine stopped while it ran was only marked, as a running coroutine must not be
    // destroyed; its frame goes here, once control is back.
    if (entry.cancelled || entry.handle.done()) {
        if (!entry.cancelled) {
            cancel(entry);
        }
        entry.handle.destroy();
        entry.handle = {};
        ++finished_;
        return;
    }
    auto& promise = entry.handle.promise();
    entry.wait = promise.wait;
    entry.suspendedFrame = frame;
    if (entry.wait == WaitKind::Seconds) {
        // Counted from this resume, not from the time it was due: a 0.5 wait due at 1.0 but
        // resumed at 1.02 is followed by one due at 1.52.
        entry.wakeAt = now + static_cast<double>(promise.seconds);
    }
}

void RoutineScheduler::cancel(Entry& entry) {
    entry.cancelled = true;
    if (auto it = live_.find(entry.owner); it != live_.end()) {
        std::vector<Entry*>& mine = it->second;
        if (auto at = std::find(mine.begin(), mine.end(), &entry); at != mine.end()) {
            mine.erase(at);
        }
        if (mine.empty()) {
            live_.erase(it);
        }
    }
}

void RoutineScheduler::stopMatching(const Component& owner, const std::string_view* name) {
    auto it = live_.find(&owner);
    if (it == live_.end()) {
        return;
    }
    // A copy: cancelling takes entries out of the owner's list.
    const std::vector<Entry*> mine = it->second;
    for (Entry* entry : mine) {
        if (!entry->cancelled && (!name || entry->name == *name)) {
            cancel(*entry);
            if (!entry->running && entry->handle) {
                entry->handle.destroy();
                entry->handle = {};
                ++finished_;
            }
        }
    }
    sweep();
}

void RoutineScheduler::stop(const Component& owner, std::string_view name) {
    stopMatching(owner, &name);
}

void RoutineScheduler::stopAll(const Component& owner) {
    stopMatching(owner, nullptr);
}

// Counts a routine that is in the middle of running too, unless it has been cancelled.
int RoutineScheduler::running(const Component& owner, std::string_view name) const {
    auto it = live_.find(&owner);
    if (it == live_.end()) {
        return 0;
    }
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                          [&](const Entry* e) { return e->name == name; }));
}

void RoutineScheduler::prefetchAhead(std::size_t i) const {
    if (i + kAhead < entries_.size()) {
        __builtin_prefetch(entries_[i + kAhead].get());
    }
}

void RoutineScheduler::resumeTimed(double now, std::uint64_t frame) {
    ++depth_;
    // Routines started while resuming are appended; they ran up to their first wait already.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        prefetchAhead(i);
        Entry& entry = *entries_[i];
        // A routine that suspended in this frame waits for a later one, even if its seconds are
        // already over: WaitSeconds{0} reached in frame 7 resumes in frame 8 at the earliest.
        if (entry.cancelled || entry.running || entry.suspendedFrame >= frame) {
            continue;
        }
        const bool due = (entry.wait == WaitKind::Seconds && now >= entry.wakeAt) ||
                         entry.wait == WaitKind::Frame || entry.wait == WaitKind::None;
        if (due) {
            resume(entry, now, frame);
        }
    }
    --depth_;
    sweep();
}

void RoutineScheduler::resumeEndOfFrame(double now, std::uint64_t frame) {
    ++depth_;
    // Fixed before the pass, so a routine started during it that waits for the end of the frame is
    // left for the next pass.
    const std::size_t waiting = entries_.size();
    for (std::size_t i = 0; i < waiting; ++i) {
        prefetchAhead(i);
        Entry& entry = *entries_[i];
        if (!entry.cancelled && !entry.running && entry.wait == WaitKind::EndOfFrame) {
            resume(entry, now, frame);
        }
    }
    --depth_;
    sweep();
}

// Waiting for half the list spreads the cost of the erasing pass: with 10 entries it first runs at
// the fifth finished one.
void RoutineScheduler::sweep() {
    // Finished entries are skipped wherever the list is read, so they may wait.
    if (depth_ != 0 || finished_ == 0 || finished_ * 2 < entries_.size()) {
        return;
    }
    std::erase_if(entries_, [](const auto& e) { return e->cancelled && !e->handle; });
    finished_ = 0;
}

} // namespace throng
