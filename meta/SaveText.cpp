/*
 * Converts the save file's text between its forms: UTF-8 to UTF-16 units and back for scrambling,
 * text to int, and lists to separated lines and back. The functions share no state and report bad
 * input in their results: toUtf16 puts in a replacement character, and parseInt returns nothing.
 * toUtf16 and toUtf8 must stay a matching pair, since scrambled text passes through both on its
 * way to disk and back.
 */
#include "meta/SaveText.hpp"

#include <charconv>
#include <cstdint>

namespace throng::savetext {

namespace {
// U+FFFD, the Unicode replacement character; it stands in for each byte that cannot be decoded.
constexpr char16_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char c) {
    // UTF-8 bytes after the first have the bit form 10xxxxxx.
    return (c & 0xC0) == 0x80;
}

bool isSpace(char c) {
    // Tab to carriage return are the codes 9 to 13, which include line feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}
} // namespace

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    const std::size_t n = utf8.size();
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
    while (i < n) {
        const unsigned char lead = at(i);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t code = 0;
        // The smallest code that needs this length. It rejects overlong forms: the bytes C0 80
        // decode to 0, below 0x80.
        std::uint32_t minimum = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
            minimum = 0x10000;
        }
        // Length 0 means the byte cannot start a character. The bound is tested before the loop,
        // which would otherwise read past the end of a cut-off sequence.
        bool valid = length != 0 && i + length <= n;
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = isContinuation(at(i + k));
            code = (code << 6) | (at(i + k) & 0x3F);
        }
        valid = valid && code >= minimum && code <= 0x10FFFF;
        if (!valid) {
            out.push_back(kReplacement);
            // Skips one byte, not the whole sequence, so a good character right after a broken
            // start is still found.
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            // Split into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose top bits 0x3D
            // give 0xD83D and low bits 0x200 give 0xDE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return out;
}

std::string toUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        std::uint32_t code = utf16[i];
        const bool high = code >= 0xD800 && code <= 0xDBFF;
        // A surrogate without its partner falls through and is written as three bytes. toUtf16
        // accepts that form, so such a unit survives the round trip.
        if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

// Takes one optional sign and digits, with blanks around them: " +12 " gives 12, while "", "-" and
// "1 2" give nothing.
std::optional<int> parseInt(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars accepts a minus of its own, so without this test "--5" would come out as 5.
    if (text.empty() || text.front() == '+' || text.front() == '-') {
        return std::nullopt;
    }
    // Parsed wide so that the most negative value, whose magnitude has no positive int, fits.
    long long magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // The digits must run to the end, so "12a" is refused, as is a number too large for long long.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// Always gives at least one entry, and keeps empty ones: "" gives one, "1,,0" gives three and "1,"
// gives two.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            entries.emplace_back(text.substr(start));
            return entries;
        }
        entries.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Undone by split as long as no entry contains the separator. An empty list is the exception: it
// joins to "", which splits into one empty entry.
std::string join(const std::vector<std::string>& entries, char separator) {
    std::string text;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) {
            text.push_back(separator);
        }
        text += entries[i];
    }
    return text;
}

} // namespace throng::savetext
