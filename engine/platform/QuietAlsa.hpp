#pragma once

namespace throng {

// ALSA's library prints its own lines on standard error whenever SDL probes a device that is
// not there (no sound card, no "default" PCM). The game already says in one log line that it
// runs silent, so ALSA's error handler is replaced by one that drops them. Harmless where
// ALSA is absent; call before SDL's audio starts.
void silenceAlsaErrors();

} // namespace throng
