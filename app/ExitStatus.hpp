#pragma once

namespace throng {

// What the game's process ends with; the manual page's EXIT STATUS lists the same.
// The run ended as asked.
inline constexpr int kExitDone = 0;
// The game could not run: no content, no display, a data folder the system refuses, a level
// that does not open, a replay that went another way, an autoplay run with nothing to play.
inline constexpr int kExitFailed = 1;
// Bad options or a file refused (a broken replay), or a run that could not start.
inline constexpr int kExitRefused = 2;
// The moment `--until` names did not show before the run ended.
inline constexpr int kExitMomentMissed = 3;

} // namespace throng
