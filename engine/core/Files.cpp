#include "engine/core/Files.hpp"

#include "engine/core/UserFolders.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace throng {

namespace fs = std::filesystem;

fs::path DataFolder::defaultPath() {
    return userFolder("XDG_DATA_HOME", ".local/share") / "throng";
}

fs::path DataFolder::resolve(const std::string& name) const {
    std::string relative = name;
    while (!relative.empty() && relative.front() == '/') {
        relative.erase(relative.begin());
    }
    return folder_ / relative;
}

bool DataFolder::ensureExists(std::string* error) const {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec && !fs::is_directory(folder_)) {
        if (error) {
            *error = ec.message();
        }
        return false;
    }
    return true;
}

bool DataFolder::exists(const std::string& name) const {
    std::error_code ec;
    return fs::is_regular_file(resolve(name), ec);
}

bool DataFolder::create(const std::string& name) const {
    std::ofstream out(resolve(name), std::ios::binary | std::ios::trunc);
    return static_cast<bool>(out);
}

bool DataFolder::remove(const std::string& name) const {
    std::error_code ec;
    return fs::remove(resolve(name), ec);
}

std::vector<std::string> DataFolder::readAllLines(const std::string& name, bool* ok) const {
    std::vector<std::string> lines;
    std::ifstream in(resolve(name), std::ios::binary);
    if (ok) {
        *ok = static_cast<bool>(in);
    }
    if (!in) {
        return lines;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(current));
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) {
        lines.push_back(std::move(current));
    }
    return lines;
}

namespace {

// Marks the temporary files a write makes beside its target ("data.qv.tmpAbC123").
constexpr const char* kTemporaryMark = ".tmp";

// Temporary files of `target` left by a run that was killed mid-write. Removing a link
// removes only the link.
void removeStrayTemporaries(const fs::path& target) {
    const std::string prefix = target.filename().string() + kTemporaryMark;
    std::error_code ec;
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().filename().string().starts_with(prefix)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

bool writeFully(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace

bool DataFolder::injectedFailure(WriteStep step) const {
    if (failingStep_ != step) {
        return false;
    }
    errno = failingError_;
    return true;
}

bool DataFolder::writeAllLines(const std::string& name, const std::vector<std::string>& lines,
                               std::string* error) const {
    auto fail = [&](const std::string& what) {
        if (error) {
            *error = what;
        }
        return false;
    };
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += '\n';
    }
    const fs::path target = resolve(name);
    removeStrayTemporaries(target);
    // A new file of our own under a name nobody can guess: whatever was planted beside the
    // save (a link, a pipe) is never opened, let alone written through.
    std::string pattern = target.string() + kTemporaryMark + "XXXXXX";
    const int fd = injectedFailure(WriteStep::Open) ? -1 : ::mkostemp(pattern.data(), O_CLOEXEC);
    const fs::path temporary = pattern;
    if (fd < 0) {
        return fail("cannot create a temporary file beside " + target.string() + ": " +
                    std::strerror(errno));
    }
    bool written = false;
    if (injectedFailure(WriteStep::Write)) {
        const int injected = errno;
        writeFully(fd, text.substr(0, text.size() / 2));
        errno = injected;
    } else {
        written =
            writeFully(fd, text) && (injectedFailure(WriteStep::Flush) ? false : ::fsync(fd) == 0);
    }
    const int savedErrno = errno;
    ::close(fd);
    if (!written) {
        ::unlink(temporary.c_str());
        // Named by the target, not the temporary's one-off name: the same trouble reads the same
        // each time, so it is reported once.
        return fail("cannot write the new " + target.string() + ": " + std::strerror(savedErrno));
    }
    if (failBeforeRename_) {
        return fail("write interrupted before replacing " + target.string());
    }
    if (injectedFailure(WriteStep::Rename) || ::rename(temporary.c_str(), target.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(temporary.c_str());
        return fail("cannot replace " + target.string() + ": " + std::strerror(renameErrno));
    }
    // The new file is in place whatever the folder's sync says; a failed sync only means the
    // rename may not outlive a power cut, which still leaves the old file or the new one.
    const int dir = injectedFailure(WriteStep::FolderSync)
                        ? -1
                        : ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace throng
