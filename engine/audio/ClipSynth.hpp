#pragma once
#include <string>
#include <vector>

namespace throng {

// The game's sounds, made from oscillators and noise at start-up instead of sample files:
// "buttonclick", "food" (a bite), "killinfo" (size-up), "leading", "gank", "death",
// "victory", "coins", "spin", "timeout" and the looping "music". Any other name gets a soft
// blip, so a clip that nobody made yet is heard, not silent. Mono samples in -1..1; the same
// name and rate always give the same samples.
std::vector<float> synthesizeClip(const std::string& name, int sampleRate);

// The names above.
std::vector<std::string> synthesizedClipNames();

// Whether the clip is made to loop: its end runs straight on into its start.
bool isLoopClip(const std::string& name);

} // namespace throng
