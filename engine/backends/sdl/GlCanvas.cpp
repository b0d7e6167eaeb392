/*
 * Turns canvas draw items into batched OpenGL triangles in screen pixels. DrawCanvas sets the GL
 * state, works out each item's scissor rect, and hands the item to DrawImage or DrawText, which
 * build vertices and pass them to Add with a batch key. Add queues them while the key stays the
 * same; a different key makes Flush upload and draw the queue first, so items keep their painting
 * order. Init must succeed before drawing, and Begin must give the screen size before DrawCanvas,
 * which uses it in the shader and the scissor.
 */
#include "engine/backends/sdl/GlCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/text/TextEngine.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Input positions are pixels with y down, so y is flipped on the way to clip space. On an 800 x
// 600 screen (0, 0) becomes (-1, 1), and (200, 150) becomes (-0.5, 0.5).
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// Glyph pages have only a red channel, so with uAlphaOnly set red scales the alpha and the colour
// comes from the vertex alone. Otherwise the texel multiplies all four channels.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uAlphaOnly;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    fragColor = uAlphaOnly != 0 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

}  // namespace

GlCanvas::GlCanvas(GlTextureCache& textures, TextEngine& text) : textures_(textures), text_(text) {}

// Needs the GL context still current. Only the glyph page textures are deleted here; sprite
// textures come from the texture cache.
GlCanvas::~GlCanvas() {
    for (Page& p : pages_)
        if (p.texture) glDeleteTextures(1, &p.texture);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlCanvas::Init() {
    if (!program_.Build("canvas", kVertex, kFragment)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // The attribute pointers below record this buffer in the vertex array, so it must be bound
    // before them. The offsets follow Vertex: position at float 0, uv at 2, colour at 4.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void GlCanvas::Begin(int width, int height) {
    width_ = width;
    height_ = height;
    drawCalls_ = 0;
    pending_.clear();
    key_ = {};
}

void GlCanvas::DrawCanvas(const Canvas& canvas, const std::vector<DrawItem>& items) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one, so the target's alpha builds up as coverage:
    // half-transparent over opaque stays 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(program_.Uniform("uScreen"), float(width_), float(height_));
    glUniform1i(program_.Uniform("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    for (const DrawItem& item : items) {
        BatchKey key;
        if (item.clipped) {
            Vec2 tl = canvas.CanvasToScreen({item.clip.x, item.clip.YMax()});
            Vec2 br = canvas.CanvasToScreen({item.clip.XMax(), item.clip.y});
            key.clipped = true;
            key.sx = int(std::floor(tl.x));
            // Scissor rows count from the bottom while screen y runs down, so the lower screen
            // edge gives the start. Rounding outwards keeps partly covered pixels: at height 600,
            // screen y 100.5 to 200.25 gives sy = 399 and sh = 500 - 399 = 101.
            key.sy = int(std::floor(float(height_) - br.y));
            key.sw = std::max(0, int(std::ceil(br.x)) - key.sx);
            key.sh = std::max(0, int(std::ceil(float(height_) - tl.y)) - key.sy);
            // An empty clip hides the whole item, so nothing is queued and the current batch is
            // not broken.
            if (key.sw == 0 || key.sh == 0) continue;
        }
        if (item.kind == DrawItem::Kind::Image)
            DrawImage(canvas, item, key);
        else
            DrawText(canvas, item, key);
    }
    // The queue must be drawn while this canvas's program, uniforms and vertex array are still
    // bound, so batches do not run on into the next canvas.
    Flush();
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void GlCanvas::DrawImage(const Canvas& canvas, const DrawItem& item, BatchKey key) {
    // The white texture leaves the vertex colour unchanged, so a plain rectangle goes through the
    // same shader path as a sprite.
    GlTexture tex = textures_.White();
    Vec2 spriteSize{};
    if (!item.sprite.empty()) {
        tex = textures_.Sprite(item.sprite);
        if (!tex) return;  // missing sprite: Resources said so once; draw nothing
        spriteSize = {float(tex.width), float(tex.height)};
    }
    scratch_.clear();
    AppendImageTriangles(item, spriteSize, scratch_);
    if (scratch_.empty()) return;
    key.texture = tex.id;
    // Vertices are converted in chunks of 96, or 32 triangles. The chunks share one key, so they
    // land in the same batch; a nine-slice image has at most 9 x 6 = 54 vertices and fits in one.
    Vertex buf[96];
    size_t n = 0;
    for (const CanvasVertex& cv : scratch_) {
        Vec2 p = canvas.CanvasToScreen({cv.x, cv.y});
        buf[n++] = {p.x, p.y, cv.u, cv.v, cv.color.r, cv.color.g, cv.color.b, cv.color.a};
        if (n == std::size(buf)) {
            Add(key, buf, n);
            n = 0;
        }
    }
    if (n) Add(key, buf, n);
}

// Returns the GL texture for an atlas page, uploading the whole page again when its version has
// changed. The index must be below the atlas's page count.
unsigned GlCanvas::PageTexture(int index) {
    const GlyphAtlas& atlas = text_.Atlas();
    if (int(pages_.size()) < atlas.PageCount()) pages_.resize(size_t(atlas.PageCount()));
    Page& p = pages_[size_t(index)];
    const AtlasPage& page = atlas.Page(index);
    // The texture test comes first because a new entry has version 0, which alone could match the
    // page's version.
    if (!p.texture || p.version != page.version) {
        if (!p.texture) {
            glGenTextures(1, &p.texture);
            glBindTexture(GL_TEXTURE_2D, p.texture);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        } else {
            glBindTexture(GL_TEXTURE_2D, p.texture);
        }
        // Rows are tightly packed single bytes; the default alignment of 4 would misread sizes
        // that are not a multiple of four.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, page.size, page.size, 0, GL_RED, GL_UNSIGNED_BYTE,
                     page.pixels.data());
        p.version = page.version;
    }
    return p.texture;
}

void GlCanvas::DrawText(const Canvas& canvas, const DrawItem& item, BatchKey key) {
    if (item.text.empty() || item.rect.w <= 0 || item.rect.h <= 0) return;
    const float scale = canvas.ScaleFactor();
    Vec2 topLeft = canvas.CanvasToScreen({item.rect.x, item.rect.YMax()});
    TextLayoutParams params;
    params.text = item.text;
    params.font = item.font;
    // Layout runs in screen pixels, so glyphs are not stretched afterwards: size 14 at scale 1.5
    // is laid out at 21. The minimum of 1 stops a small scale from rounding the size to zero.
    params.fontSize = std::max(1, int(std::lround(float(item.fontSize) * scale)));
    params.width = item.rect.w * scale;
    params.height = item.rect.h * scale;
    params.alignment = item.alignment;
    params.wrap = item.wrap;
    params.bestFit = item.bestFit;
    params.bestFitMinSize = std::max(1, int(std::lround(float(item.bestFitMinSize) * scale)));
    params.bestFitMaxSize = std::max(1, int(std::lround(float(item.bestFitMaxSize) * scale)));
    const TextLayout& layout = text_.Layout(params);
    const GlyphAtlas& atlas = text_.Atlas();
    if (atlas.Generation() != atlasGeneration_) {
        // The atlas was emptied to make room: what is queued was built
        // against the textures as they still are, so draw it first.
        Flush();
        atlasGeneration_ = atlas.Generation();
    }
    // Pages dropped by a reset free their textures.
    while (int(pages_.size()) > atlas.PageCount()) {
        if (pages_.back().texture) glDeleteTextures(1, &pages_.back().texture);
        pages_.pop_back();
    }
    key.alphaOnly = true;
    const Color c = item.color;
    for (const GlyphQuad& q : layout.quads) {
        if (q.page < 0 || q.page >= atlas.PageCount()) continue;
        key.texture = PageTexture(q.page);
        float x0 = topLeft.x + q.x0, y0 = topLeft.y + q.y0, x1 = topLeft.x + q.x1, y1 = topLeft.y + q.y1;
        Vertex v[6] = {{x0, y0, q.u0, q.v0, c.r, c.g, c.b, c.a}, {x1, y0, q.u1, q.v0, c.r, c.g, c.b, c.a},
                       {x1, y1, q.u1, q.v1, c.r, c.g, c.b, c.a}, {x0, y0, q.u0, q.v0, c.r, c.g, c.b, c.a},
                       {x1, y1, q.u1, q.v1, c.r, c.g, c.b, c.a}, {x0, y1, q.u0, q.v1, c.r, c.g, c.b, c.a}};
        Add(key, v, 6);
    }
}

// An empty queue takes any key without a flush, since key_ may be left over from the batch before.
void GlCanvas::Add(const BatchKey& key, const Vertex* v, size_t count) {
    if (!pending_.empty() && !(key == key_)) Flush();
    key_ = key;
    pending_.insert(pending_.end(), v, v + count);
}

// Draws the queue as one call using key_, so Add must call it before replacing the key. It relies
// on the program and vertex array that DrawCanvas bound.
void GlCanvas::Flush() {
    if (pending_.empty()) return;
    if (key_.clipped) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(key_.sx, key_.sy, key_.sw, key_.sh);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, key_.texture);
    glUniform1i(program_.Uniform("uAlphaOnly"), key_.alphaOnly ? 1 : 0);
    // The array buffer binding is not part of the vertex array, so it is bound again before the
    // upload.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(pending_.size() * sizeof(Vertex)), pending_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(pending_.size()));
    ++drawCalls_;
    pending_.clear();
}

}  // namespace engine
