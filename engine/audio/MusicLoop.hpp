#pragma once
#include <vector>

namespace throng {

// The background tune: eight bars at 120 beats a minute of a pad, a bass line, a plucked
// arpeggio and light drums, made as one seamless loop. Notes that ring past the last bar line
// sound at the top of the loop, so playing it round and round is the same as an endless tune.
inline constexpr int kMusicBars = 8;
inline constexpr float kMusicBeatSeconds = 0.5f;
inline constexpr float kMusicLoopSeconds = kMusicBars * 4 * kMusicBeatSeconds;

// Mono samples in -1..1, kMusicLoopSeconds long.
std::vector<float> synthesizeMusicLoop(int sampleRate);

} // namespace throng
