/*
 * Holds the fixed look of each skin and the body factors its build stands for. skinLooks hands out
 * one shared, read-only table that is built on first use; a row names a Build, and proportionsOf
 * turns that into numbers on request. The portrait painter reads a row's colours and takes head
 * and width from the factors, so edits here also change the icons.
 */
#include "content/catalogue/SkinLooks.hpp"

#include "content/catalogue/Parts.hpp"

namespace throng {

// The table is a function-local static, so the reference stays good for the rest of the run and
// callers may keep pointers to rows. The array index is the item index, so a new row belongs at
// the end, together with a larger kSkinCount.
const std::array<SkinLook, kSkinCount>& skinLooks() {
    // These two tints matter only on the first call, when the static table below copies them. tan
    // is shared by many rows, so changing it recolours each of them; brown serves the Farmer's
    // beard alone.
    const Color tan = rgb(240, 196, 150);
    const Color brown = rgb(150, 100, 65);
    // Rows are filled by position: name, skin, shirt, pants, accent, detail, headgear, build,
    // extra, crowd. The first five colours stand side by side with one type, so swapping two still
    // compiles. The size is fixed: too many rows fail to compile, while too few leave
    // value-initialised ones at the end with a null name.
    static const std::array<SkinLook, kSkinCount> looks = {{
        {"Classic", tan, rgb(60, 120, 220), rgb(40, 50, 90), rgb(90, 55, 30), rgb(0, 0, 0),
         Headgear::Hair, Build::Regular, Extra::None, rgb(60, 140, 255)},
        {"Ninja", tan, rgb(30, 30, 35), rgb(25, 25, 30), rgb(20, 20, 24), rgb(200, 30, 40),
         Headgear::NinjaHood, Build::Regular, Extra::Belt, rgb(230, 40, 50)},
        {"Knight", tan, rgb(185, 190, 200), rgb(110, 115, 125), rgb(170, 175, 185),
         rgb(180, 30, 40), Headgear::KnightHelmet, Build::Stocky, Extra::Cape, rgb(220, 225, 240)},
        {"Pirate", tan, rgb(245, 245, 235), rgb(30, 30, 30), rgb(210, 35, 35), rgb(40, 25, 15),
         Headgear::Bandana, Build::Regular, Extra::Beard, rgb(255, 110, 90)},
        {"Wizard", tan, rgb(100, 50, 170), rgb(80, 40, 140), rgb(70, 40, 150), rgb(235, 235, 240),
         Headgear::WizardHat, Build::Tall, Extra::Beard, rgb(160, 90, 255)},
        {"Viking", tan, rgb(70, 110, 60), rgb(80, 55, 35), rgb(150, 150, 155), rgb(220, 110, 40),
         Headgear::VikingHelmet, Build::Hulk, Extra::Beard, rgb(255, 140, 40)},
        {"Cowboy", tan, rgb(200, 110, 50), rgb(60, 90, 150), rgb(120, 75, 40), rgb(90, 55, 25),
         Headgear::CowboyHat, Build::Tall, Extra::Belt, rgb(210, 150, 90)},
        {"King", tan, rgb(190, 25, 40), rgb(150, 20, 35), rgb(255, 200, 40), rgb(110, 30, 140),
         Headgear::Crown, Build::Stocky, Extra::Cape, rgb(255, 205, 40)},
        {"Robot", rgb(170, 175, 185), rgb(140, 145, 155), rgb(90, 95, 105), rgb(40, 220, 230),
         rgb(70, 75, 85), Headgear::Antennae, Build::Stocky, Extra::Backpack, rgb(40, 230, 240)},
        {"Zombie", rgb(130, 175, 110), rgb(90, 110, 140), rgb(100, 80, 60), rgb(50, 70, 40),
         rgb(0, 0, 0), Headgear::MessyHair, Build::Regular, Extra::None, rgb(140, 200, 80)},
        {"Skeleton", rgb(240, 238, 225), rgb(30, 30, 30), rgb(30, 30, 30), rgb(240, 238, 225),
         rgb(240, 238, 225), Headgear::Bald, Build::Tall, Extra::None, rgb(245, 245, 230)},
        {"Chef", tan, rgb(250, 250, 250), rgb(40, 40, 45), rgb(255, 255, 255), rgb(220, 40, 40),
         Headgear::ChefHat, Build::Stocky, Extra::Scarf, rgb(255, 130, 130)},
        {"Farmer", tan, rgb(80, 120, 190), rgb(50, 70, 120), rgb(235, 200, 100), brown,
         Headgear::StrawHat, Build::Stocky, Extra::Beard, rgb(240, 220, 110)},
        {"Astronaut", tan, rgb(240, 240, 245), rgb(225, 225, 232), rgb(245, 245, 250),
         rgb(250, 130, 30), Headgear::SpaceHelmet, Build::Stocky, Extra::Tank, rgb(255, 170, 80)},
        {"Clown", rgb(250, 235, 225), rgb(250, 220, 40), rgb(230, 40, 60), rgb(255, 110, 20),
         rgb(40, 170, 80), Headgear::ClownHair, Build::BigHead, Extra::Scarf, rgb(255, 80, 200)},
        {"Police", tan, rgb(40, 70, 150), rgb(25, 35, 75), rgb(25, 35, 75), rgb(250, 205, 60),
         Headgear::PoliceCap, Build::Regular, Extra::Badge, rgb(70, 110, 230)},
        {"Firefighter", tan, rgb(190, 160, 90), rgb(60, 55, 50), rgb(230, 40, 30),
         rgb(250, 220, 60), Headgear::FireHelmet, Build::Hulk, Extra::Tank, rgb(240, 60, 40)},
        {"Doctor", tan, rgb(70, 170, 160), rgb(60, 150, 140), rgb(130, 205, 195), rgb(220, 30, 40),
         Headgear::Beanie, Build::Regular, Extra::Cross, rgb(60, 210, 190)},
        {"Punk", rgb(245, 215, 200), rgb(35, 35, 40), rgb(120, 20, 40), rgb(240, 40, 200),
         rgb(190, 190, 200), Headgear::Mohawk, Build::Tall, Extra::Belt, rgb(255, 60, 170)},
        {"Samurai", tan, rgb(150, 25, 30), rgb(30, 30, 35), rgb(40, 40, 45), rgb(230, 180, 50),
         Headgear::SamuraiHelmet, Build::Stocky, Extra::Belt, rgb(200, 40, 60)},
        {"Pharaoh", rgb(200, 150, 100), rgb(250, 245, 225), rgb(250, 245, 225), rgb(240, 190, 40),
         rgb(40, 80, 180), Headgear::Headdress, Build::Tall, Extra::Belt, rgb(230, 200, 130)},
        {"Santa", tan, rgb(210, 30, 35), rgb(200, 25, 30), rgb(215, 30, 35), rgb(250, 250, 250),
         Headgear::SantaHat, Build::Hulk, Extra::Beard, rgb(255, 60, 60)},
        {"Elf", tan, rgb(50, 160, 60), rgb(35, 110, 45), rgb(60, 175, 70), rgb(210, 40, 40),
         Headgear::ElfHat, Build::Small, Extra::Belt, rgb(60, 200, 80)},
        {"Alien", rgb(150, 230, 90), rgb(190, 60, 170), rgb(120, 40, 110), rgb(20, 20, 25),
         rgb(160, 60, 200), Headgear::AlienEyes, Build::BigHead, Extra::None, rgb(160, 255, 90)},
        {"Devil", rgb(220, 50, 40), rgb(130, 20, 25), rgb(30, 25, 25), rgb(40, 30, 30),
         rgb(160, 25, 30), Headgear::Horns, Build::Regular, Extra::Tail, rgb(200, 30, 40)},
        {"Angel", tan, rgb(205, 228, 255), rgb(185, 210, 245), rgb(255, 215, 60),
         rgb(255, 255, 255), Headgear::Halo, Build::Regular, Extra::Wings, rgb(255, 235, 140)},
        {"Diver", tan, rgb(250, 200, 30), rgb(30, 30, 35), rgb(200, 150, 60), rgb(90, 95, 100),
         Headgear::DiveHelmet, Build::Stocky, Extra::Tank, rgb(255, 210, 40)},
        {"Miner", tan, rgb(80, 95, 120), rgb(90, 70, 50), rgb(250, 210, 40), rgb(60, 40, 25),
         Headgear::MinerHelmet, Build::Stocky, Extra::Beard, rgb(255, 170, 30)},
    }};
    return looks;
}

Color crowdColourOf(const SkinLook& look) {
    return look.crowd;
}

// Factors come back in field order: height, width, head, limbs. Hulk gives 1.1, 1.45, 0.9, 1.5: a
// little taller, much broader, with a smaller head and thick limbs.
Proportions proportionsOf(Build build) {
    switch (build) {
    case Build::Regular:
        // Empty braces take the defaults in Proportions, so each factor is 1.
        return {};
    case Build::Tall:
        return {1.15f, 0.9f, 0.95f, 0.9f};
    case Build::Stocky:
        return {0.9f, 1.3f, 1.0f, 1.25f};
    case Build::Small:
        return {0.8f, 0.9f, 1.15f, 0.9f};
    case Build::BigHead:
        // The portrait caps the head factor at 1.3, so raising this one does not change the icon.
        return {0.95f, 1.0f, 1.45f, 1.0f};
    case Build::Hulk:
        return {1.1f, 1.45f, 0.9f, 1.5f};
    }
    // Reached just for a value outside the enum. The switch has no default, which lets compilers
    // warn when a new Build lacks a case.
    return {};
}

} // namespace throng
