#pragma once

namespace throng {

// Who plays the player's crowd in an autoplay run: the skilled bot sees the whole arena and
// runs from danger; the novice knows only what the screen shows (app/NoviceBot.hpp).
enum class BotKind { Skilled, Novice };

} // namespace throng
