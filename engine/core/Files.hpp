#pragma once
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace throng {

// The persistent data folder and whole-file text access inside it. Paths are relative to the
// folder ("data.qv" or "/data.qv").
class DataFolder {
  public:
    DataFolder() = default;
    explicit DataFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // $XDG_DATA_HOME/throng, or ~/.local/share/throng when that is unset or empty.
    static std::filesystem::path defaultPath();

    const std::filesystem::path& path() const { return folder_; }
    std::filesystem::path resolve(const std::string& name) const;

    // Creates the folder when missing; false (and `error` filled) when it cannot be made.
    bool ensureExists(std::string* error = nullptr) const;

    bool exists(const std::string& name) const;
    // Creates an empty file (truncating any there); false when it cannot be created.
    bool create(const std::string& name) const;
    bool remove(const std::string& name) const;
    // Lines split at CR, LF or CRLF; a final line ending adds no empty line. Empty when the
    // file is missing or unreadable (`ok` tells which).
    std::vector<std::string> readAllLines(const std::string& name, bool* ok = nullptr) const;
    // Every line followed by a line feed. The new text goes to a new temporary file of a
    // name of its own in the same folder (never one that was already there), is flushed to
    // disk and renamed over the old file, so a failed write never leaves a half-written file
    // behind; temporary files a killed run left are removed first. False (and `error`
    // filled) on failure.
    bool writeAllLines(const std::string& name, const std::vector<std::string>& lines,
                       std::string* error = nullptr) const;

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

    std::filesystem::path folder_;
    bool failBeforeRename_ = false;
    std::optional<WriteStep> failingStep_;
    int failingError_ = 0;
};

} // namespace throng
