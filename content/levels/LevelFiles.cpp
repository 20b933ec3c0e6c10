#include "content/levels/LevelFiles.hpp"

namespace throng {

std::string levelFilePath(int number) {
    return std::string(THRONG_CONTENT_DIR) + "/levels/level" + std::to_string(number) + ".json";
}

} // namespace throng
