/*
 * Lays out a WAV header and then the samples, passing every number through two small writers that
 * emit the low byte first, so the file is little-endian whatever the machine's own order. The
 * sizes come from the sample count before anything is written, so the header never has to be
 * patched afterwards.
 */
#include "engine/audio/WavFile.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace throng {

namespace {
void put32(std::ofstream& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}
void put16(std::ofstream& out, std::uint16_t value) {
    out.put(static_cast<char>(value & 0xFFu));
    out.put(static_cast<char>(value >> 8));
}
} // namespace

bool writeStereoWav(const std::string& path, const std::vector<float>& stereo, int sampleRate,
                    std::string& error) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    constexpr std::uint16_t channels = 2;
    constexpr std::uint16_t bytesPerSample = 2;
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    const auto dataBytes = static_cast<std::uint32_t>(stereo.size() * bytesPerSample);
    out.write("RIFF", 4);
    // Counts what follows this field: 4 bytes of form type, 24 of format chunk, 8 of data heading,
    // then the samples.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // integer PCM
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * channels * bytesPerSample);
    put16(out, channels * bytesPerSample);
    put16(out, 8 * bytesPerSample);
    out.write("data", 4);
    put32(out, dataBytes);
    for (float s : stereo) {
        // Clamping comes first because 1.5 would round to 49151, which wraps negative in 16 bits.
        const long level = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(level)));
    }
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace throng
