#include "app/LogRoute.hpp"

#include "engine/core/UserFolders.hpp"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <system_error>

namespace throng {

namespace fs = std::filesystem;

LogRoute::LogRoute(const fs::path& folder, bool verbose, std::ostream& err)
    : err_(err), verbose_(verbose) {
    // No folder to keep it in (no usable HOME): the run says so about its save already.
    if (folder.empty()) {
        return;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::error_code ignored;
    if (ec && !fs::is_directory(folder, ignored)) {
        err_ << "log: cannot create the folder " << folder.string() << ": " << ec.message()
             << "; this run keeps no log file\n";
        return;
    }
    const fs::path path = folder / kFileName;
    // The run before keeps its lines until the next run starts.
    fs::rename(path, folder / kPreviousFileName, ec);
    file_.open(path, std::ios::out | std::ios::trunc);
    if (!file_) {
        err_ << "log: cannot write " << path.string() << ": " << std::strerror(errno)
             << "; this run keeps no log file\n";
        return;
    }
    path_ = path;
}

std::optional<fs::path> LogRoute::defaultFolder() {
    const std::optional<fs::path> state = userFolder("XDG_STATE_HOME", ".local/state");
    if (!state) {
        return std::nullopt;
    }
    return *state / "throng";
}

void LogRoute::write(LogLevel level, std::string_view line) {
    keep(line);
    if (verbose_ || level != LogLevel::Debug) {
        err_ << line << '\n';
    }
}

void LogRoute::report(std::string_view line) {
    keep(line);
    err_ << line << '\n';
}

void LogRoute::keep(std::string_view line) {
    if (!file_.is_open() || written_ > kCapBytes) {
        return;
    }
    written_ += line.size() + 1;
    if (written_ > kCapBytes) {
        file_ << "log: the rest of this run's lines are not kept (the file is full at "
              << (kCapBytes >> 20) << " MiB)\n";
    } else {
        file_ << line << '\n';
    }
    // Flushed line by line: the lines before a crash are the ones a bug report needs.
    file_.flush();
}

} // namespace throng
