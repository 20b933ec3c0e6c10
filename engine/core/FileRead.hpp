#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace throng {

// Whole-file reads of what the game is handed (its save, levels, shop file, replays): only a
// regular file is opened, so a pipe, a device or a folder put in a file's place can neither
// block the game nor feed it without end, and no more than `cap` bytes are ever held.
struct FileText {
    enum class Fault { None, Missing, NotRegular, TooLarge, Unreadable };
    std::optional<std::string> text;
    Fault fault = Fault::None;
    // One sentence naming the file (and the cap when it is too large); empty when read.
    std::string error;
};

[[nodiscard]] FileText readFileCapped(const std::filesystem::path& path, std::size_t cap);

// "64 KiB", "1 MiB": a cap as the messages and the README give it.
std::string capText(std::size_t bytes);

} // namespace throng
