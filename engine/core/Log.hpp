#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace throng {

// The debug log: plain lines. The app sends them to standard error; tests capture them.
class Log {
  public:
    using Sink = std::function<void(std::string_view)>;

    void write(std::string_view line);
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
