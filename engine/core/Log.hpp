#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace throng {

// How much a log line matters. The game's own running commentary is debug; a problem the
// player or a packager should hear of (a damaged save, a missing file) is a warning; what stops
// a run is an error. The app decides where each level goes.
enum class LogLevel { Debug, Warning, Error };

// The game's log: plain lines with a level. The app routes them; tests capture them.
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    void write(std::string_view line) { write(LogLevel::Debug, line); }
    void warn(std::string_view line) { write(LogLevel::Warning, line); }
    void error(std::string_view line) { write(LogLevel::Error, line); }
    void write(LogLevel level, std::string_view line);
    void setSink(Sink sink) { sink_ = std::move(sink); }
    // Keep every line in memory too (tests read them back).
    void capture(bool on) { capturing_ = on; }
    const std::vector<std::string>& captured() const { return captured_; }
    bool contains(std::string_view line) const;
    void clearCaptured() { captured_.clear(); }

  private:
    Sink sink_;
    bool capturing_ = false;
    std::vector<std::string> captured_;
};

} // namespace throng
