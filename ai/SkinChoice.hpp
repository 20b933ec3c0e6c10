#pragma once
#include <cstddef>
#include <optional>
#include <vector>

namespace throng {

// The skins an AI crowd draws its own from, in catalogue order, so that the player never meets
// a crowd in its own skin and no two AI crowds look alike while the catalogue lasts: those of
// the `catalogue` that nobody wears (`worn` holds the skins of the crowds already dressed,
// `playerSkin` the player's choice), else, once all are taken, every skin but the player's,
// else (a catalogue of one) every skin. Empty only for an empty catalogue.
std::vector<std::size_t> skinsToDrawFrom(std::size_t catalogue,
                                         const std::vector<std::size_t>& worn,
                                         std::optional<std::size_t> playerSkin);

} // namespace throng
