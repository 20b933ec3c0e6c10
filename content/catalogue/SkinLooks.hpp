#pragma once
// How each of the 28 skins looks: colours, headgear, build and one extra. Item index order is
// the shop's and the save file's; item 0 is the skin every player owns.

#include "engine/scene/Texture.hpp"

#include <array>
#include <cstddef>

namespace throng {

enum class Headgear {
    Hair,
    NinjaHood,
    KnightHelmet,
    Bandana,
    WizardHat,
    VikingHelmet,
    CowboyHat,
    Crown,
    Antennae,
    MessyHair,
    Bald,
    ChefHat,
    StrawHat,
    SpaceHelmet,
    ClownHair,
    PoliceCap,
    FireHelmet,
    Beanie,
    Mohawk,
    SamuraiHelmet,
    Headdress,
    SantaHat,
    ElfHat,
    AlienEyes,
    Horns,
    Halo,
    DiveHelmet,
    MinerHelmet,
};

enum class Build { Regular, Tall, Stocky, Small, BigHead, Hulk };

enum class Extra { None, Belt, Cape, Beard, Backpack, Scarf, Badge, Cross, Tail, Wings, Tank };

struct SkinLook {
    const char* name;
    Color skin;
    Color shirt;
    Color pants;
    Color accent; // headgear
    Color detail; // the extra
    Headgear headgear;
    Build build;
    Extra extra;
    // The crowd's own colour on rings and bursts: bright, and as far from the other skins'
    // as 28 colours allow.
    Color crowd;
};

inline constexpr std::size_t kSkinCount = 28;

const std::array<SkinLook, kSkinCount>& skinLooks();

// The one colour a crowd of this skin shows on its rings and bursts.
Color crowdColourOf(const SkinLook& look);

// Proportions of a build, as factors on the regular figure.
struct Proportions {
    float height = 1.0f; // legs and torso
    float width = 1.0f;  // torso
    float head = 1.0f;
    float limbs = 1.0f; // thickness of arms and legs
};
Proportions proportionsOf(Build build);

} // namespace throng
