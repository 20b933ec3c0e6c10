#pragma once
#include "engine/core/Routine.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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
    std::size_t size() const { return entries_.size(); }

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
    void sweep();

    std::vector<std::unique_ptr<Entry>> entries_;
    int depth_ = 0;
};

} // namespace throng
