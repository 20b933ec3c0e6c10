#pragma once
// The crowds' own pictures, painted by code: the ring each crowd stands in and the mark over
// the player's leader.

namespace throng {
class Engine;

// The picture of a crowd's ring: a band whose middle takes the crowd's colour, with a darker
// line along both edges, so the ring reads on a white floor as on a dark one.
inline constexpr const char* kCrowdRingTexture = "ui/crowdring";
// The arrow over the player's leader (crowd/PlayerMark).
inline constexpr const char* kPlayerMarkTexture = "ui/playermark";

void registerCrowdTextures(Engine& engine);

} // namespace throng
