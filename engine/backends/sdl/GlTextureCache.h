#pragma once
// GL textures of images: sprites by resource path, model textures by the
// decoded image they come from. A sprite that cannot be loaded is
// remembered as missing (Resources has already said so once), so it costs
// nothing on later frames.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/image/Png.h"

namespace engine {

struct GlTexture {
    unsigned id = 0;  // 0: none
    int width = 0, height = 0;
    explicit operator bool() const { return id != 0; }
};

class GlTextureCache {
  public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The texture of an Image resource ("Sprites/UI/Panel"); none when the
    // resource is missing or its PNG cannot be read.
    GlTexture Sprite(std::string_view resourcePath);
    // The texture of decoded pixels owned by a model (kept alive here).
    GlTexture Pixels(const std::shared_ptr<const ImageRgba>& image);
    // A 1 x 1 white texture, for untextured draws through textured shaders.
    GlTexture White();

    static GlTexture Upload(const ImageRgba& image);
    static void Release(GlTexture& t);
    size_t Count() const { return sprites_.size() + pixels_.size(); }

  private:
    std::unordered_map<std::string, GlTexture> sprites_;
    struct Held {
        std::shared_ptr<const ImageRgba> image;
        GlTexture texture;
    };
    std::unordered_map<const ImageRgba*, Held> pixels_;
    GlTexture white_;
};

}  // namespace engine
