#pragma once
#include <cstdint>
#include <functional>

namespace throng {

// Local date and time as 100-nanosecond ticks since the start of year 1 (midnight, 1 January
// of year 1). Real runs read the system clock; tests and headless runs use a virtual clock
// that starts at a fixed date and moves with game time, so that reseeds are reproducible.
class Clock {
  public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    // 2026-01-01 00:00:00, the virtual clock's fixed start.
    static constexpr std::int64_t kVirtualEpoch = 639'028'224'000'000'000;

    // The system's local time.
    static Clock system();
    // A clock that starts at `startTicks` and advances only through advance().
    static Clock virtualAt(std::int64_t startTicks);

    std::int64_t nowTicks() const;
    // The low 32 bits of nowTicks(), the seed the game reseeds from.
    std::uint32_t seedFromNow() const { return static_cast<std::uint32_t>(nowTicks()); }

    bool isVirtual() const { return !source_; }
    // Moves a virtual clock on by game time; a system clock ignores it.
    void advance(double seconds);

  private:
    std::function<std::int64_t()> source_;
    std::int64_t virtualTicks_ = kVirtualEpoch;
    double carry_ = 0.0;
};

// Ticks of a civil date and time (proleptic Gregorian), for tests and the system clock.
std::int64_t ticksOf(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

} // namespace throng
