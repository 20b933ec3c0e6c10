#pragma once
#include <string>
#include <vector>

namespace throng {

// Writes interleaved stereo samples in -1..1 as a 16-bit PCM WAV file, for listening to a mix
// or measuring it with other tools. Returns false, with the reason in `error`, when the file
// cannot be written.
bool writeStereoWav(const std::string& path, const std::vector<float>& stereo, int sampleRate,
                    std::string& error);

} // namespace throng
