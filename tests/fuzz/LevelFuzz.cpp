// Throws arbitrary text at the level reader and builds every arena it accepts, the way a
// player's edited level file reaches the game: read, build, a few frames of play.

#include "content/Content.hpp"
#include "content/SourceContent.hpp"
#include "content/levels/LevelBuilder.hpp"
#include "content/levels/LevelData.hpp"
#include "content/levels/LevelFiles.hpp"
#include "engine/core/Engine.hpp"
#include "engine/navigation/NavigationWorld.hpp"
#include "engine/physics/PhysicsWorld.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// A refused file must say why in one line naming the file; anything else is a fault.
void checkRefusal(const std::string& error) {
    if (error.rfind("level file fuzz.json: ", 0) != 0 || error.find('\n') != std::string::npos) {
        __builtin_trap();
    }
}

void buildAndPlay(const throng::LevelData& level) {
    // No data folder: the crowds' reads of the save give the defaults and nothing is written.
    throng::Engine engine;
    engine.log().capture(true);
    throng::installPhysics(engine);
    throng::installNavigation(engine);
    throng::registerContent(engine, throng::sourceContentFolder());
    engine.scenes().add("FuzzLevel",
                        [&level](throng::Engine& e) { throng::buildLevel(e, level, "FuzzLevel"); });
    if (!engine.loadSceneNow("FuzzLevel")) {
        __builtin_trap();
    }
    // The crowds stand and the spawners start on the first frames.
    for (int frame = 0; frame < 3; ++frame) {
        engine.frame(1.0f / 60.0f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<throng::LevelData> level = throng::parseLevel(text, "fuzz.json", error);
    if (!level) {
        checkRefusal(error);
        return 0;
    }
    buildAndPlay(*level);
    return 0;
}
