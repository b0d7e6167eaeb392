/*
 * Uploads decoded images as GL textures and hands the same texture out on later requests. Sprite
 * and Pixels each look in their own map and go through Upload only on a miss. What they return is
 * a copy of a handle the cache still owns, so callers don't Release it and it is dead once the
 * cache is destroyed. Uploading and releasing, the destructor included, need the GL context
 * current.
 */
#include "engine/backends/sdl/GlTextureCache.h"

#include "engine/backends/sdl/GlProgram.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

GlTextureCache::~GlTextureCache() {
    for (auto& [k, t] : sprites_) Release(t);
    for (auto& [k, h] : pixels_) Release(h.texture);
    Release(white_);
}

GlTexture GlTextureCache::Upload(const ImageRgba& image) {
    GlTexture t;
    if (image.Empty()) return t;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    // Only level 0 is uploaded, and GL's default minifying filter wants mipmaps; left at that, the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.id = id;
    t.width = image.width;
    t.height = image.height;
    return t;
}

void GlTextureCache::Release(GlTexture& t) {
    if (t.id) {
        GLuint id = t.id;
        glDeleteTextures(1, &id);
    }
    t = {};
}

GlTexture GlTextureCache::Sprite(std::string_view path) {
    std::string key(path);
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    GlTexture t;
    if (auto info = Resources::LoadImage(path)) {
        std::string why;
        if (auto img = ReadPng(info->path, &why))
            t = Upload(*img);
        else
            Resources::LogOnce("sprite " + key + ": " + info->path + ": " + why);
    }
    sprites_.emplace(std::move(key), t);
    return t;
}

GlTexture GlTextureCache::Pixels(const std::shared_ptr<const ImageRgba>& image) {
    if (!image) return {};
    if (auto it = pixels_.find(image.get()); it != pixels_.end()) return it->second.texture;
    GlTexture t = Upload(*image);
    // Held keeps the image alive, so its address, the key, cannot be reused by another image.
    pixels_.emplace(image.get(), Held{image, t});
    return t;
}

GlTexture GlTextureCache::White() {
    if (!white_) {
        ImageRgba w(1, 1);
        w.pixels = {255, 255, 255, 255};
        white_ = Upload(w);
    }
    return white_;
}

}  // namespace engine
