#pragma once
// Where the game's data files (the level files and whatever joins them) live at run time.
// The game looks, in this order:
//   1. where --content-dir points (and only there, when it is given);
//   2. "content" beside the executable (a modder's or a packed copy);
//   3. <prefix>/share/throng/content, the executable being <prefix>/games/throng (an install).
// The first folder of 2 and 3 that exists is the one used, whole or broken. A build tree links
// "content" beside each of its programs to the source tree's, so a developer build plays what
// the source holds; the executable itself never knows where it was built, so two builds of
// one source in two folders are the same file.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace throng {

// What is wrong with `folder` as a content folder, in a few words; empty when nothing is.
std::string contentFolderProblem(const std::filesystem::path& folder);

// Places 2 and 3 above for an executable in `executableFolder`.
std::vector<std::filesystem::path>
contentFolderCandidates(const std::filesystem::path& executableFolder);

// `asked` when it is not empty, else the first of `candidates` that exists, made absolute.
// Nothing, with `error` set to one line, when that folder is missing or broken.
std::optional<std::filesystem::path>
findContentFolder(const std::string& asked, const std::vector<std::filesystem::path>& candidates,
                  std::string& error);

// The folder of the running executable (empty when the system does not say).
std::filesystem::path executableFolder();

// The content folder of this run: findContentFolder over the running executable's candidates.
std::optional<std::filesystem::path> findGameContent(const std::string& asked, std::string& error);

} // namespace throng
