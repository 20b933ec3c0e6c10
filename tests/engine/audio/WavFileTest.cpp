/*
 * Writes six stereo samples to a temporary WAV, reads the raw bytes back and checks header fields
 * and samples. The bytes are decoded by two small readers here, so the layout on disk is tested
 * apart from the writer. A second test expects a failed write to return false and name the path in
 * its error.
 */
#include "engine/audio/WavFile.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace throng {
namespace {

// WAV numbers are little-endian, so the loop starts at the highest byte: 30 00 00 00 gives 0x30,
// or 48. The unsigned cast stops bytes from 0x80 up from sign-extending over the others.
std::uint32_t read32(const std::vector<char>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

std::int16_t read16(const std::vector<char>& bytes, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at]) |
                                     (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

TEST(WavFile, WritesSixteenBitStereoThatReadsBack) {
    const auto path = std::filesystem::temp_directory_path() / "throng-wavfile-test.wav";
    std::string error;
    ASSERT_TRUE(writeStereoWav(path.string(), {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f}, 22050, error))
        << error;
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(path);
    ASSERT_EQ(bytes.size(), 44u + 12u);
    EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
    EXPECT_EQ(read32(bytes, 4), 36u + 12u);
    EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
    EXPECT_EQ(read16(bytes, 22), 2) << "channels";
    EXPECT_EQ(read32(bytes, 24), 22050u);
    EXPECT_EQ(read16(bytes, 34), 16) << "bits";
    EXPECT_EQ(read32(bytes, 40), 12u);
    // Both signs scale by 32767, so -1 becomes -32767, not -32768; 0.5 gives 16383.5, which rounds
    // to 16384.
    const std::vector<std::int16_t> expected = {0, 32767, -32767, 16384, 32767, -32767};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(read16(bytes, 44 + 2 * i), expected[i]) << i << " (past full scale is clamped)";
    }
}

TEST(WavFile, SaysWhenItCannotWrite) {
    std::string error;
    EXPECT_FALSE(writeStereoWav("/no/such/folder/out.wav", {0.0f, 0.0f}, 22050, error));
    EXPECT_NE(error.find("/no/such/folder/out.wav"), std::string::npos);
}

} // namespace
} // namespace throng
