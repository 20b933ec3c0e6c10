#pragma once
// Text helpers for the save file: its lines are UTF-8 on disk but scrambled unit by unit in
// UTF-16, and its numbers are read as leniently as a hand-edited file deserves.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace throng::savetext {

// UTF-8 to UTF-16 code units. A lone surrogate written in the three-byte form reads back as
// that unit, so scrambled text that happens to hold one survives the trip to disk and back;
// any other malformed byte reads as U+FFFD.
std::u16string toUtf16(std::string_view utf8);
// UTF-16 code units to UTF-8; a lone surrogate is written in the three-byte form.
std::string toUtf8(std::u16string_view utf16);

// A 32-bit integer from text: white space around it and a leading sign are allowed; anything
// else, or a value out of range, gives nothing.
std::optional<int> parseInt(std::string_view text);

std::vector<std::string> split(std::string_view text, char separator);
std::string join(const std::vector<std::string>& entries, char separator);

} // namespace throng::savetext
