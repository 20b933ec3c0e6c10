/*
 * Paints a texture on the first request for its name, uploads it and returns the stored GL name
 * from then on. Entries stay until the destructor, which needs the GL context current.
 */
#include "engine/platform/TextureCache.hpp"

#include "engine/scene/TextureLibrary.hpp"

namespace throng {

TextureCache::TextureCache(const GlApi& gl, const TextureLibrary& library)
    : gl_(gl), library_(library) {}

TextureCache::~TextureCache() {
    for (const auto& [name, id] : textures_) {
        gl_.DeleteTextures(1, &id);
    }
}

GLuint TextureCache::get(const std::string& requested) {
    // The conditional yields a temporary string, which this reference keeps alive to the end of
    // the function.
    const std::string& name = requested.empty() ? std::string("ui/white") : requested;
    if (auto it = textures_.find(name); it != textures_.end()) {
        return it->second;
    }
    const Pixels pixels = library_.paint(name);
    GLuint id = 0;
    gl_.GenTextures(1, &id);
    gl_.BindTexture(GL_TEXTURE_2D, id);
    // RGBA rows are multiples of 4 bytes, so this alignment expects no padding.
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, pixels.rgba.data());
    gl_.GenerateMipmap(GL_TEXTURE_2D);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Stored under the requested name, so a name is painted once.
    textures_.emplace(name, id);
    return id;
}

} // namespace throng
