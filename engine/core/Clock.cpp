/*
 * Measures local time in ticks, either through a callable that reads the system clock or from a
 * stored count. Whether source_ is set decides which one nowTicks() returns, and advance() moves
 * only the stored count. ticksOf() does the calendar arithmetic that puts the Unix epoch on the
 * same scale.
 */
#include "engine/core/Clock.hpp"

#include <chrono>
#include <cmath>
#include <ctime>

namespace throng {

namespace {
std::int64_t daysFromCivil(int y, int m, int d) {
    // Days since 0001-01-01 for a proleptic Gregorian date.
    y -= m <= 2 ? 1 : 0;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Months count from March, so a leap day falls at the year's end: 1 April gives 155 / 5 = 31,
    // 1 January 306.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t daysSince0000_03_01 = static_cast<std::int64_t>(era) * 146097 + doe;
    // 0001-01-01 is 306 days after 0000-03-01.
    return daysSince0000_03_01 - 306;
}
} // namespace

std::int64_t ticksOf(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t days = daysFromCivil(year, month, day);
    const std::int64_t seconds =
        days * 86400 + std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
    return seconds * Clock::kTicksPerSecond;
}

Clock Clock::system() {
    Clock clock;
    clock.source_ = [] {
        using namespace std::chrono;
        const auto now = system_clock::now();
        const auto sinceEpoch = duration_cast<nanoseconds>(now.time_since_epoch()).count();
        const std::time_t t = system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&t, &local);
        const std::int64_t unixEpochTicks = ticksOf(1970, 1, 1);
        // Nanoseconds over 100 are ticks; tm_gmtoff, in seconds, shifts UTC to local time.
        return unixEpochTicks + sinceEpoch / 100 +
               static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
    };
    return clock;
}

Clock Clock::virtualAt(std::int64_t startTicks) {
    Clock clock;
    clock.virtualTicks_ = startTicks;
    return clock;
}

std::int64_t Clock::nowTicks() const {
    return source_ ? source_() : virtualTicks_;
}

void Clock::advance(double seconds) {
    if (source_ || seconds <= 0.0) {
        return;
    }
    // The fraction of a tick is carried over: 1.5 ticks move the clock by 1 and leave 0.5 for the
    // next call.
    const double ticks = seconds * static_cast<double>(kTicksPerSecond) + carry_;
    const double whole = std::floor(ticks);
    carry_ = ticks - whole;
    virtualTicks_ += static_cast<std::int64_t>(whole);
}

} // namespace throng
