#pragma once
// Floats to text and back without the locale: the shortest text that reads back as the same
// float, and a strict reader of such text (no leading blank or '+', no hexadecimal), as
// std::to_chars and std::from_chars give them. The browser's libc++ 13 has these only for
// whole numbers; there the same rules are kept on top of the C library (see the detail
// functions, which every build compiles and tests).

#include <string>
#include <string_view>
#include <system_error>

namespace throng {

struct FloatRead {
    // One past the last character read.
    const char* end;
    // std::errc() when a float was read; invalid_argument when none begins the text;
    // result_out_of_range when it does not fit a float (`out` is then left as it was).
    std::errc error;
};

std::string floatText(float v);
FloatRead readFloat(std::string_view text, float& out);

namespace detail {
std::string floatTextByPrintf(float v);
FloatRead readFloatByStrtod(std::string_view text, float& out);
} // namespace detail

} // namespace throng
