#include "engine/core/Files.hpp"

#include "engine/core/FileRead.hpp"
#include "engine/core/UserFolders.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace throng {

namespace fs = std::filesystem;

// The mark of a write's temporary files ("data.qv.tmpAbC123").
constexpr const char* kTemporaryMark = ".tmp";

struct DataFolder::Lock {
    explicit Lock(int descriptor) : fd(descriptor) {}
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    ~Lock() { ::close(fd); }
    int fd;
};

std::optional<fs::path> DataFolder::defaultPath(std::string* why) {
    const std::optional<fs::path> data = userFolder("XDG_DATA_HOME", ".local/share", why);
    if (!data) {
        return std::nullopt;
    }
    return *data / "throng";
}

fs::path DataFolder::resolve(const std::string& name) const {
    std::string relative = name;
    while (!relative.empty() && relative.front() == '/') {
        relative.erase(relative.begin());
    }
    return folder_ / relative;
}

bool DataFolder::ensureExists(std::string* error, bool* refused) const {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    std::error_code ignored;
    if (ec && !fs::is_directory(folder_, ignored)) {
        if (error) {
            *error = ec.message();
        }
        if (refused) {
            const int code = ec.value();
            *refused = code == ENAMETOOLONG || code == ENOTDIR || code == ELOOP || code == EEXIST ||
                       code == EINVAL || code == EILSEQ;
        }
        return false;
    }
    return true;
}

namespace {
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
} // namespace

DataFolder::Claim DataFolder::claim(std::string* error) {
    if (lock_) {
        return Claim::Taken;
    }
    const fs::path file = folder_ / kLockFile;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (error) {
            *error = "cannot open " + file.string() + ": " + std::strerror(errno);
        }
        return Claim::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        ::close(fd);
        if (error) {
            *error = "cannot lock " + file.string() + ": " + std::strerror(code);
        }
        return code == EWOULDBLOCK ? Claim::Busy : Claim::Failed;
    }
    lock_ = std::make_shared<Lock>(fd);
    return Claim::Taken;
}

bool DataFolder::exists(const std::string& name) const {
    std::error_code ec;
    return fs::is_regular_file(resolve(name), ec);
}

bool DataFolder::create(const std::string& name) const {
    if (!saving_) {
        return false;
    }
    // Never through a link, and never waiting on a pipe that stands where the file should.
    const int fd = ::open(resolve(name).c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return changed(true);
}

bool DataFolder::remove(const std::string& name) const {
    std::error_code ec;
    return changed(fs::remove(resolve(name), ec));
}

std::vector<std::string> DataFolder::readAllLines(const std::string& name, bool* ok,
                                                  std::string* error) const {
    std::vector<std::string> lines;
    FileText read = readFileCapped(resolve(name), kReadCap);
    if (ok) {
        *ok = read.text.has_value();
    }
    if (error) {
        *error = read.error;
    }
    if (!read.text) {
        return lines;
    }
    return splitLines(*read.text);
}

std::vector<std::string> DataFolder::splitLines(std::string_view text) {
    std::vector<std::string> lines;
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

bool DataFolder::changed(bool made) const {
    if (made && afterWrite_) {
        afterWrite_();
    }
    return made;
}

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
    if (!saving_) {
        return fail("another copy of the game holds " + folder_.string());
    }
    if (claimed()) {
        removeStrayTemporaries(target);
    }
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
    return changed(true);
}

bool DataFolder::keepCopy(const std::string& name, const std::string& copy,
                          std::string* error) const {
    if (!saving_) {
        return false;
    }
    const fs::path source = resolve(name);
    const fs::path target = resolve(copy);
    if (claimed()) {
        removeStrayTemporaries(target);
    }
    // A fresh name beside the copy, then the link made under it: the copy's name only ever
    // names a whole file.
    std::string pattern = target.string() + kTemporaryMark + "XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(pattern.c_str());
        if (::link(source.c_str(), pattern.c_str()) == 0) {
            const bool renamed = ::rename(pattern.c_str(), target.c_str()) == 0;
            // A rename between two links of one file does nothing and leaves both names.
            ::unlink(pattern.c_str());
            if (renamed) {
                return changed(true);
            }
        }
    }
    // No links here (or no room for the name): the copy is written, as the save itself is.
    bool ok = false;
    const std::vector<std::string> lines = readAllLines(name, &ok, error);
    return ok && writeAllLines(copy, lines, error);
}

bool DataFolder::rename(const std::string& name, const std::string& to, std::string* error) const {
    std::error_code ec;
    fs::rename(resolve(name), resolve(to), ec);
    if (ec && error) {
        *error = "cannot rename " + resolve(name).string() + " to " + resolve(to).string() + ": " +
                 ec.message();
    }
    return changed(!ec);
}

} // namespace throng
