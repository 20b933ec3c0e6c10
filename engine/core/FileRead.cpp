#include "engine/core/FileRead.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace throng {

namespace {

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a plain file";
}

FileText failed(FileText::Fault fault, std::string error) {
    FileText out;
    out.fault = fault;
    out.error = std::move(error);
    return out;
}

FileText notRegular(const std::filesystem::path& path, mode_t mode) {
    return failed(FileText::Fault::NotRegular,
                  path.string() + " is " + kindOf(mode) + ", not a regular file");
}

FileText tooLarge(const std::filesystem::path& path, std::size_t cap) {
    return failed(FileText::Fault::TooLarge,
                  path.string() + " is larger than its cap of " + capText(cap));
}

FileText unreadable(const std::filesystem::path& path, int error) {
    // A file below something that is not a folder is as absent as one that was never made.
    if (error == ENOENT || error == ENOTDIR) {
        return failed(FileText::Fault::Missing, path.string() + " does not exist");
    }
    if (error == ELOOP) {
        return failed(FileText::Fault::NotRegular,
                      path.string() + " is a loop of symbolic links, not a regular file");
    }
    return failed(FileText::Fault::Unreadable,
                  "cannot read " + path.string() + ": " + std::strerror(error));
}

} // namespace

std::string capText(std::size_t bytes) {
    constexpr std::size_t kKiB = 1024;
    if (bytes % (kKiB * kKiB) == 0) {
        return std::to_string(bytes / (kKiB * kKiB)) + " MiB";
    }
    if (bytes % kKiB == 0) {
        return std::to_string(bytes / kKiB) + " KiB";
    }
    return std::to_string(bytes) + " bytes";
}

FileText readFileCapped(const std::filesystem::path& path, std::size_t cap) {
    // Looked at before it is opened: opening a device or a pipe can have effects of its own.
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) {
        return unreadable(path, errno);
    }
    if (!S_ISREG(before.st_mode)) {
        return notRegular(path, before.st_mode);
    }
    if (static_cast<std::size_t>(before.st_size) > cap) {
        return tooLarge(path, cap);
    }
    // Non-blocking, in case something else was put there between the look and the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return unreadable(path, errno);
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        const mode_t mode = opened.st_mode;
        ::close(fd);
        return notRegular(path, mode);
    }
    std::string text;
    text.resize(std::min(cap, static_cast<std::size_t>(opened.st_size)) + 1);
    std::size_t done = 0;
    for (;;) {
        if (done == text.size()) {
            if (done > cap) {
                break;
            }
            text.resize(std::min(cap + 1, text.size() * 2));
        }
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return unreadable(path, error);
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // A file that grew past the cap while it was read is refused like one that was too large.
    if (done > cap) {
        return tooLarge(path, cap);
    }
    text.resize(done);
    FileText out;
    out.text = std::move(text);
    return out;
}

} // namespace throng
