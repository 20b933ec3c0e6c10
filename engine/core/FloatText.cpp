#include "engine/core/FloatText.hpp"

#include "engine/core/BitCast.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace throng {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `text` starts with `word`, in any case.
bool startsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (lower(text[i]) != word[i]) {
            return false;
        }
    }
    return true;
}

// The length of the longest start of `text` that is a decimal float ("-1.5e3", ".5", "inf",
// "nan"); 0 when none is.
std::size_t floatLength(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        ++i;
    }
    const std::string_view rest = text.substr(i);
    if (startsWithWord(rest, "infinity")) {
        return i + 8;
    }
    if (startsWithWord(rest, "inf") || startsWithWord(rest, "nan")) {
        return i + 3;
    }
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return 0;
    }
    // An exponent counts only when digits follow it: "2e" reads as 2, stopping at the 'e'.
    if (i < text.size() && lower(text[i]) == 'e') {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) {
                ++j;
            }
            i = j;
        }
    }
    return i;
}

} // namespace

namespace detail {

std::string floatTextByPrintf(float v) {
    if (std::isnan(v)) {
        return std::signbit(v) ? "-nan" : "nan";
    }
    if (std::isinf(v)) {
        return v < 0 ? "-inf" : "inf";
    }
    // Nine significant digits always read back exactly; the first precision that does is the
    // shortest text.
    char buffer[48];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(v));
        if (bitCast<std::uint32_t>(std::strtof(buffer, nullptr)) == bitCast<std::uint32_t>(v)) {
            break;
        }
    }
    return buffer;
}

FloatRead readFloatByStrtod(std::string_view text, float& out) {
    const std::size_t length = floatLength(text);
    if (length == 0) {
        return {text.data(), std::errc::invalid_argument};
    }
    const std::string number(text.substr(0, length));
    errno = 0;
    const float value = std::strtof(number.c_str(), nullptr);
    // Too large, or too small to be anything but zero; a subnormal result is a float.
    if (errno == ERANGE && (std::isinf(value) || value == 0.0f)) {
        return {text.data() + length, std::errc::result_out_of_range};
    }
    out = value;
    return {text.data() + length, std::errc()};
}

} // namespace detail

#if defined(__cpp_lib_to_chars)

std::string floatText(float v) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : detail::floatTextByPrintf(v);
}

FloatRead readFloat(std::string_view text, float& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return {end, ec};
}

#else

std::string floatText(float v) {
    return detail::floatTextByPrintf(v);
}

FloatRead readFloat(std::string_view text, float& out) {
    return detail::readFloatByStrtod(text, out);
}

#endif

} // namespace throng
