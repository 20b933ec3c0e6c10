#pragma once
#include "engine/core/Log.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace throng {

// Where the game's log lines go. Every line goes to the log file, throng.log in the state
// folder (the run before keeps its lines in throng.log.1); warnings and errors go to standard
// error as well, and with --verbose every line does. A player's terminal then shows only what
// is wrong, and the whole story of the last two runs stays on disk for a bug report.
class LogRoute {
  public:
    static constexpr std::string_view kFileName = "throng.log";
    static constexpr std::string_view kPreviousFileName = "throng.log.1";
    // A run that logs without end (a soak, a stuck loop) stops adding to its file here.
    static constexpr std::uintmax_t kCapBytes = 4u << 20;

    // Opens the log file in `folder` (made when missing). When it cannot, standard error hears
    // so once, as a warning, and the run goes on with standard error alone; an empty `folder`
    // keeps no file and says nothing.
    LogRoute(const std::filesystem::path& folder, bool verbose, std::ostream& err);

    // $XDG_STATE_HOME/throng, or ~/.local/state/throng (a relative XDG_STATE_HOME is
    // ignored); none without an absolute HOME.
    static std::optional<std::filesystem::path> defaultFolder();

    // The engine log's sink.
    void write(LogLevel level, std::string_view line);
    // A line for standard error whatever the level (a headless run's summary), kept in the
    // file too.
    void report(std::string_view line);
    // The file this run writes; empty when there is none.
    const std::filesystem::path& file() const { return path_; }

  private:
    void keep(std::string_view line);

    std::ostream& err_;
    bool verbose_;
    std::filesystem::path path_;
    std::ofstream file_;
    std::uintmax_t written_ = 0;
};

} // namespace throng
