#pragma once
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace throng {

// The persistent data folder and whole-file text access inside it. Paths are relative to the
// folder ("data.qv" or "/data.qv").
class DataFolder {
  public:
    DataFolder() = default;
    explicit DataFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // $XDG_DATA_HOME/throng, or ~/.local/share/throng when that is unset, empty or relative
    // (a relative one would follow the working folder, and the save with it). None, with
    // `why` filled, when neither gives an absolute place.
    [[nodiscard]] static std::optional<std::filesystem::path>
    defaultPath(std::string* why = nullptr);

    // The largest save or other file of the folder that is read (far above the few hundred
    // bytes of a save; a bigger file is not one the game wrote).
    static constexpr std::size_t kReadCap = std::size_t{64} * 1024;

    const std::filesystem::path& path() const { return folder_; }
    std::filesystem::path resolve(const std::string& name) const;

    // Creates the folder when missing; false (and `error` filled) when it cannot be made.
    // `refused` tells a path the system will never take (a name too long, a file in the way of
    // a folder, a loop of links) from a passing trouble (no permission, a full disk).
    [[nodiscard]] bool ensureExists(std::string* error = nullptr, bool* refused = nullptr) const;

    // One game per folder: an advisory lock on a lock file in it, held by this folder (and its
    // copies) until the last of them ends. Busy: another run holds it; this one must not write.
    enum class Claim { Taken, Busy, Failed };
    static constexpr const char* kLockFile = "throng.lock";
    [[nodiscard]] Claim claim(std::string* error = nullptr);
    bool claimed() const { return lock_ != nullptr; }
    // A run that found the folder held by another reads the save but never writes.
    void stopSaving() { saving_ = false; }
    bool saving() const { return saving_; }

    [[nodiscard]] bool exists(const std::string& name) const;
    // Creates an empty file (truncating any there); false when it cannot be created.
    [[nodiscard]] bool create(const std::string& name) const;
    [[nodiscard]] bool remove(const std::string& name) const;
    // Text split at CR, LF or CRLF; a final line ending adds no empty line.
    [[nodiscard]] static std::vector<std::string> splitLines(std::string_view text);
    // Lines split at CR, LF or CRLF; a final line ending adds no empty line. Empty when the
    // file is missing, unreadable, not a regular file or over kReadCap (`ok` tells which,
    // `error` says why).
    [[nodiscard]] std::vector<std::string> readAllLines(const std::string& name, bool* ok = nullptr,
                                                        std::string* error = nullptr) const;
    // Every line followed by a line feed. The new text goes to a new temporary file of a
    // name of its own in the same folder (never one that was already there), is flushed to
    // disk and renamed over the old file, so a failed write never leaves a half-written file
    // behind. While the folder is claimed, temporary files of `name` are another run's leftovers
    // (only the claim's holder writes) and are removed first. False (and `error` filled) on
    // failure, and always once saving stopped.
    [[nodiscard]] bool writeAllLines(const std::string& name, const std::vector<std::string>& lines,
                                     std::string* error = nullptr) const;
    // Makes `copy` the file `name` is now, in one step (a link to it, renamed into place; a
    // written copy where links cannot be made): `name` is only ever replaced whole, so the copy
    // stays as it is when `name` is written again.
    [[nodiscard]] bool keepCopy(const std::string& name, const std::string& copy,
                                std::string* error = nullptr) const;
    // Renames `name` to `to`; false (and `error` filled) when it cannot be.
    [[nodiscard]] bool rename(const std::string& name, const std::string& to,
                              std::string* error = nullptr) const;

    // Called after each change this folder (or a copy of it) makes to its files: where the
    // folder is a copy of a store kept elsewhere (a browser page's IndexedDB), the hook puts
    // the change there.
    void setAfterWrite(std::function<void()> hook) { afterWrite_ = std::move(hook); }

    // Test hook: make the next writes fail between the temporary file and the rename.
    void failWritesBeforeRename(bool fail) { failBeforeRename_ = fail; }

    // The system calls of a write, in order.
    enum class WriteStep { Open, Write, Flush, Rename, FolderSync };
    // Test hook: every later write meets a failure of `step` with the system error `error`,
    // as a full disk or a pulled card would give it (a failed Write has written half the
    // text). None: writes go through again.
    void failWritesAt(std::optional<WriteStep> step, int error = EIO) {
        failingStep_ = step;
        failingError_ = error;
    }

  private:
    // True (with errno set) when the test hook makes `step` fail.
    bool injectedFailure(WriteStep step) const;
    // `made`, after the after-write hook has heard of the change when one was made.
    bool changed(bool made) const;

    struct Lock;
    std::filesystem::path folder_;
    std::shared_ptr<Lock> lock_;
    bool saving_ = true;
    bool failBeforeRename_ = false;
    std::optional<WriteStep> failingStep_;
    int failingError_ = 0;
    std::function<void()> afterWrite_;
};

} // namespace throng
