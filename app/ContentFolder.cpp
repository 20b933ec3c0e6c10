/*
 * Picks a content folder and checks it before handing it out, so the caller gets either a folder
 * holding each level file or a one-line reason. findGameContent chains the steps: locate the
 * executable, derive the candidates, choose one and test it with contentFolderProblem. No state is
 * kept between calls, and file-system queries report through error codes, which become text or a
 * fallback.
 */
#include "app/ContentFolder.hpp"

#include "content/levels/LevelFiles.hpp"

#include <system_error>

namespace throng {

namespace {
// A path that cannot be queried counts as no directory, so the search moves on to the next
// candidate.
bool isDirectory(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}
} // namespace

std::string contentFolderProblem(const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(folder, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
        // A loop of links, a name too long, a folder out of reach: said as the system says it.
        return "content folder " + folder.string() + " cannot be reached: " + ec.message();
    }
    if (!std::filesystem::exists(status)) {
        return "content folder " + folder.string() + " does not exist";
    }
    if (!std::filesystem::is_directory(status)) {
        return "content folder " + folder.string() + " is not a folder";
    }
    // Stops at the first level at fault, so the message names one file even when several are
    // missing.
    for (int number = 1; number <= kLevelCount; ++number) {
        const std::filesystem::path file = levelFilePath(folder, number);
        const std::string name = file.lexically_relative(folder).string();
        const std::filesystem::file_status level = std::filesystem::status(file, ec);
        if (std::filesystem::exists(level) && !std::filesystem::is_regular_file(level)) {
            return "content folder " + folder.string() + ": " + name + " is not a regular file";
        }
        if (!std::filesystem::is_regular_file(level)) {
            // The system's reason is added only when it says more than that the file is absent.
            return "content folder " + folder.string() + " has no " + name +
                   (ec && ec != std::errc::no_such_file_or_directory ? " (" + ec.message() + ")"
                                                                     : "");
        }
    }
    return {};
}

std::vector<std::filesystem::path>
contentFolderCandidates(const std::filesystem::path& executableFolder) {
    std::vector<std::filesystem::path> candidates;
    // Joined to an empty path, "content" would be relative and point into the current working
    // folder.
    if (!executableFolder.empty()) {
        candidates.push_back(executableFolder / "content");
        candidates.push_back((executableFolder / THRONG_CONTENT_FROM_BINARY).lexically_normal());
    }
    return candidates;
}

std::optional<std::filesystem::path>
findContentFolder(const std::string& asked, const std::vector<std::filesystem::path>& candidates,
                  std::string& error) {
    std::filesystem::path chosen;
    // A folder asked for is taken without a look at the disk, so the check below can name it in
    // its error.
    if (!asked.empty()) {
        chosen = asked;
    } else {
        for (const std::filesystem::path& candidate : candidates) {
            if (isDirectory(candidate)) {
                chosen = candidate;
                break;
            }
        }
    }
    if (chosen.empty()) {
        std::string places;
        for (const std::filesystem::path& candidate : candidates) {
            places += (places.empty() ? "" : ", ") + candidate.string();
        }
        // Candidates /a and /b give "no content folder in /a, /b; name one with --content-dir".
        error = (places.empty() ? "no content folder found" : "no content folder in " + places) +
                "; name one with --content-dir";
        return std::nullopt;
    }
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(chosen, ec);
    // If no absolute form can be had, the path stays as given and the check below decides.
    if (!ec) {
        chosen = absolute.lexically_normal();
    }
    error = contentFolderProblem(chosen);
    if (!error.empty()) {
        return std::nullopt;
    }
    return chosen;
}

std::filesystem::path executableFolder() {
#if defined(__EMSCRIPTEN__)
    // A page's program is no file; the page packs the game's files at the root of its own.
    return "/";
#else
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // On failure the empty path makes contentFolderCandidates return no places.
    return ec ? std::filesystem::path() : self.parent_path();
#endif
}

std::optional<std::filesystem::path> findGameContent(const std::string& asked, std::string& error) {
    return findContentFolder(asked, contentFolderCandidates(executableFolder()), error);
}

} // namespace throng
