#pragma once
// Draws the 2D canvases over the 3D view: images (sprites through the
// texture cache, plain rectangles without one) and texts (laid out by the
// text engine, glyphs from its atlas pages). Consecutive items that share a
// texture, a kind of sampling and a clip rect go into one draw.
#include <cstdint>
#include <vector>

#include "engine/backends/sdl/CanvasGeometry.h"
#include "engine/backends/sdl/GlProgram.h"
#include "engine/backends/sdl/GlTextureCache.h"
#include "engine/ui/CanvasRenderer.h"

namespace engine {

class TextEngine;

class GlCanvas : public CanvasRenderer {
  public:
    GlCanvas(GlTextureCache& textures, TextEngine& text);
    ~GlCanvas() override;
    bool Init();

    // Sets up the 2D state for a frame of the given drawable size.
    void Begin(int width, int height);
    void DrawCanvas(const Canvas& canvas, const std::vector<DrawItem>& items) override;
    // Draw calls made since Begin.
    int DrawCalls() const { return drawCalls_; }

  private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
    };
    struct BatchKey {
        unsigned texture = 0;
        bool alphaOnly = false;  // glyph pages: coverage in the red channel
        bool clipped = false;
        int sx = 0, sy = 0, sw = 0, sh = 0;  // scissor, GL pixels
        bool operator==(const BatchKey&) const = default;
    };
    void Add(const BatchKey& key, const Vertex* v, size_t count);
    void Flush();
    void DrawImage(const Canvas& canvas, const DrawItem& item, BatchKey key);
    void DrawText(const Canvas& canvas, const DrawItem& item, BatchKey key);
    unsigned PageTexture(int page);

    GlTextureCache& textures_;
    TextEngine& text_;
    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
    int width_ = 0, height_ = 0;
    int drawCalls_ = 0;
    BatchKey key_;
    std::vector<Vertex> pending_;
    std::vector<CanvasVertex> scratch_;
    struct Page {
        unsigned texture = 0;
        uint64_t version = 0;
    };
    std::vector<Page> pages_;
    uint64_t atlasGeneration_ = 0;
};

}  // namespace engine
