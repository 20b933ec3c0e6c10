#pragma once
#include "engine/platform/GlApi.hpp"

#include <string>
#include <unordered_map>

namespace throng {

class TextureLibrary;

// GPU copies of the library's textures, uploaded the first time a name is drawn.
class TextureCache {
  public:
    TextureCache(const GlApi& gl, const TextureLibrary& library);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture for `name` ("ui/white" for an empty name); unknown names get the library's
    // checker, so a missing picture shows instead of failing.
    GLuint get(const std::string& name);
    std::size_t size() const { return textures_.size(); }

  private:
    const GlApi& gl_;
    const TextureLibrary& library_;
    std::unordered_map<std::string, GLuint> textures_;
};

} // namespace throng
