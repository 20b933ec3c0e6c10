#pragma once
#include "engine/core/Routine.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace throng {

class Component;

// Keeps the running routines of every component and resumes them when their waits end.
class RoutineScheduler {
  public:
    ~RoutineScheduler();

    void start(Component& owner, std::string name, Routine routine, double now,
               std::uint64_t frame);
    void stop(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    int running(const Component& owner, std::string_view name) const;
    // Routines held: running or waiting, or cancelled while running.
    std::size_t size() const { return entries_.size() - finished_; }

    // Resumes routines waiting for seconds that are over at `now`, and those waiting for a
    // frame that began before `frame`.
    void resumeTimed(double now, std::uint64_t frame);
    void resumeEndOfFrame(double now, std::uint64_t frame);

  private:
    struct Entry {
        Component* owner;
        std::string name;
        Routine::Handle handle;
        WaitKind wait = WaitKind::None;
        double wakeAt = 0.0;
        std::uint64_t suspendedFrame = 0;
        bool running = false;
        bool cancelled = false;
    };
    void resume(Entry& entry, double now, std::uint64_t frame);
    // Every frame reads each entry's wait, and the entries lie scattered over the heap: the
    // passes ask for the one a few places on while they read this one.
    static constexpr std::size_t kAhead = 8;
    void prefetchAhead(std::size_t i) const;
    void cancel(Entry& entry);
    // Stops the owner's routines of that name, or all of them without one.
    void stopMatching(const Component& owner, const std::string_view* name);
    void sweep();

    std::vector<std::unique_ptr<Entry>> entries_;
    // Routines not yet cancelled, by owner, in the order they started: stopping a figure's
    // routines reads only its own, not every routine of the arena.
    std::unordered_map<const Component*, std::vector<Entry*>> live_;
    // Cancelled entries whose frame is gone, waiting for a sweep; the list is swept once they
    // are half of it, so a figure that goes costs the same in a small arena and a big one.
    std::size_t finished_ = 0;
    int depth_ = 0;
};

} // namespace throng
