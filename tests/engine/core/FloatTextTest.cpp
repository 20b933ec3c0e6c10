/*
 * Checks that a float written as text comes back as the same bits, and that two readers accept and
 * refuse the same texts. Each value goes through both writers, and each resulting text through
 * both readers, so every pairing is covered. A table of texts then goes through the readers with
 * one expected outcome per row. The output float is preset to a number that no case expects, which
 * exposes a reader that reports success without storing anything.
 */
#include "engine/core/FloatText.hpp"

#include "engine/core/BitCast.hpp"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace throng {
namespace {

// Comparing bits tells -0.0f from 0.0f, which == treats as equal.
std::uint32_t bitsOf(float v) {
    return bitCast<std::uint32_t>(v);
}

// The browser build writes and reads replays and screen sizes through the C library's
// printf/strtof; every float it writes must read back as the same bits in both builds.
TEST(FloatText, EveryWayOfWritingReadsBackTheSameBits) {
    // 16777217 is 2^24 + 1, one more bit than a float can hold, so that literal is already
    // 16777216 here. The neighbour of 1.0f differs from it in the last bit alone, so a writer that
    // drops digits would turn it back into 1.
    const float values[] = {0.0f,
                            -0.0f,
                            1.0f,
                            0.1f,
                            1.0f / 60.0f,
                            1280.0f,
                            -3.75f,
                            16777217.0f,
                            1e-40f, // subnormal
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::nextafter(1.0f, 2.0f),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (const float v : values) {
        for (const std::string& text : {floatText(v), detail::floatTextByPrintf(v)}) {
            SCOPED_TRACE(text);
            float back = 12345.0f;
            const FloatRead read = readFloat(text, back);
            EXPECT_EQ(read.error, std::errc());
            // The end is a pointer into text itself, and reaching text's own end means nothing was
            // left unread.
            EXPECT_EQ(read.end, text.data() + text.size());
            EXPECT_EQ(bitsOf(back), bitsOf(v));
            float strtodBack = 12345.0f;
            EXPECT_EQ(detail::readFloatByStrtod(text, strtodBack).error, std::errc());
            EXPECT_EQ(bitsOf(strtodBack), bitsOf(v));
        }
    }
}

TEST(FloatText, PrintfWritingIsTheShortestThatReadsBack) {
    EXPECT_EQ(detail::floatTextByPrintf(0.1f), "0.1");
    EXPECT_EQ(detail::floatTextByPrintf(-3.75f), "-3.75");
    // NaN is checked as text only, since the word carries none of the payload bits that a round
    // trip would compare.
    EXPECT_EQ(detail::floatTextByPrintf(std::nanf("")), "nan");
}

// The stand-in reader must refuse and stop where std::from_chars does, or a replay line the
// desktop refuses would play in the browser.
TEST(FloatText, StrictReadingStopsAndRefusesWhereTheStandardReaderDoes) {
    // readLength counts characters from the start of the text and is compared unless the error is
    // invalid_argument. The value is compared only when there is no error, so the 0.0f in refused
    // rows is never looked at.
    struct Case {
        const char* text;
        std::errc error;
        std::size_t readLength;
        float value;
    };
    // An exponent without digits is not part of the number, so "2e+" stops after the 2. "0x10"
    // reads as 0 and stops at the x, though strtod alone would take hexadecimal, a leading space
    // or a plus sign. Out-of-range texts still report their full length, 4 for "1e60".
    const Case cases[] = {
        {"2.5", std::errc(), 3, 2.5f},
        {"-.5", std::errc(), 3, -0.5f},
        {"5.", std::errc(), 2, 5.0f},
        {"1e3", std::errc(), 3, 1000.0f},
        {"1E-2", std::errc(), 4, 0.01f},
        {"2e", std::errc(), 1, 2.0f},
        {"2e+", std::errc(), 1, 2.0f},
        {"7x", std::errc(), 1, 7.0f},
        {"0x10", std::errc(), 1, 0.0f},
        {"INF", std::errc(), 3, std::numeric_limits<float>::infinity()},
        {"-infinity", std::errc(), 9, -std::numeric_limits<float>::infinity()},
        {"", std::errc::invalid_argument, 0, 0.0f},
        {"+1", std::errc::invalid_argument, 0, 0.0f},
        {" 1", std::errc::invalid_argument, 0, 0.0f},
        {"-", std::errc::invalid_argument, 0, 0.0f},
        {".", std::errc::invalid_argument, 0, 0.0f},
        {"e5", std::errc::invalid_argument, 0, 0.0f},
        {"1e60", std::errc::result_out_of_range, 4, 0.0f},
        {"1e-60", std::errc::result_out_of_range, 5, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The returned end is measured from this string's data, so both readers must be given this
        // copy and not c.text.
        const std::string text = c.text;
        for (const bool standIn : {false, true}) {
            float out = 99.0f;
            const FloatRead read =
                standIn ? detail::readFloatByStrtod(text, out) : readFloat(text, out);
            EXPECT_EQ(read.error, c.error) << (standIn ? "stand-in" : "build's own");
            if (c.error != std::errc::invalid_argument) {
                EXPECT_EQ(read.end - text.data(), static_cast<std::ptrdiff_t>(c.readLength));
            }
            if (c.error == std::errc()) {
                EXPECT_EQ(out, c.value);
            } else {
                EXPECT_EQ(out, 99.0f) << "a refused text leaves the float as it was";
            }
        }
    }
}

} // namespace
} // namespace throng
