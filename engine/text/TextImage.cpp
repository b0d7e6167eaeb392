/*
 * Draws a text layout into an RGBA image by blending glyph coverage from the atlas pages pixel by
 * pixel. RenderTextImage fills an image with the background, asks the engine for an uncached
 * layout and passes it straight to DrawTextLayout. The quads match the atlas only until its next
 * reset, so draw before laying out anything else.
 */
#include "engine/text/TextImage.h"

#include <algorithm>
#include <cmath>

#include "engine/text/TextEngine.h"

namespace engine {

namespace {
uint8_t ToByte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

void DrawTextLayout(const TextLayout& layout, const GlyphAtlas& atlas, ImageRgba& image, int originX,
                    int originY, Color color) {
    if (image.Empty()) return;
    const float cr = std::clamp(color.r, 0.0f, 1.0f), cg = std::clamp(color.g, 0.0f, 1.0f),
                cb = std::clamp(color.b, 0.0f, 1.0f), ca = std::clamp(color.a, 0.0f, 1.0f);
    for (const GlyphQuad& q : layout.quads) {
        if (q.page < 0 || q.page >= atlas.PageCount()) continue;
        const AtlasPage& page = atlas.Page(q.page);
        const int qx = originX + int(std::lround(q.x0)), qy = originY + int(std::lround(q.y0));
        const int qw = int(std::lround(q.x1 - q.x0)), qh = int(std::lround(q.y1 - q.y0));
        if (qw <= 0 || qh <= 0) continue;
        const float tx0 = q.u0 * float(page.size), ty0 = q.v0 * float(page.size);
        const float sx = (q.u1 - q.u0) * float(page.size) / float(qw);
        const float sy = (q.v1 - q.v0) * float(page.size) / float(qh);
        // The bounds clip to the image: a quad at qy -3 with height 10 covers rows 0 to 6, while y
        // - qy still picks the matching texel row.
        for (int y = std::max(0, qy); y < std::min(image.height, qy + qh); ++y) {
            // Sampling at pixel centres copies an unscaled quad one to one: its third row reads
            // ty0 + 2.5, which truncates to texel row ty0 + 2.
            const int ty = std::clamp(int(ty0 + (float(y - qy) + 0.5f) * sy), 0, page.size - 1);
            for (int x = std::max(0, qx); x < std::min(image.width, qx + qw); ++x) {
                const int tx = std::clamp(int(tx0 + (float(x - qx) + 0.5f) * sx), 0, page.size - 1);
                const float a = float(page.pixels[size_t(ty) * size_t(page.size) + size_t(tx)]) / 255.0f * ca;
                if (a <= 0) continue;
                uint8_t* px = image.At(x, y);
                const float da = float(px[3]) / 255.0f;
                const float outA = a + da * (1 - a);
                auto blend = [&](float src, uint8_t dst) {
                    // Straight alpha needs the weighted sum divided by the resulting alpha. Half
                    // coverage of an opaque colour on a clear pixel gives outA 0.5 and the
                    // undimmed source colour.
                    return outA > 0 ? (src * a + float(dst) / 255.0f * da * (1 - a)) / outA : 0.0f;
                };
                px[0] = ToByte(blend(cr, px[0]));
                px[1] = ToByte(blend(cg, px[1]));
                px[2] = ToByte(blend(cb, px[2]));
                px[3] = ToByte(outA);
            }
        }
    }
}

ImageRgba RenderTextImage(TextEngine& engine, const TextLayoutParams& params, Color color, Color background) {
    // A width of 0 still gives one pixel and 100.2 gives 101; the layout itself gets the unrounded
    // params.
    const int w = std::clamp(int(std::ceil(params.width)), 1, 8192);
    const int h = std::clamp(int(std::ceil(params.height)), 1, 8192);
    ImageRgba image(w, h);
    const uint8_t bg[4] = {ToByte(background.r), ToByte(background.g), ToByte(background.b),
                           ToByte(background.a)};
    for (size_t i = 0; i < image.pixels.size(); i += 4)
        std::copy(bg, bg + 4, image.pixels.begin() + ptrdiff_t(i));
    const TextLayout layout = engine.LayoutUncached(params);
    DrawTextLayout(layout, engine.Atlas(), image, 0, 0, color);
    return image;
}

}  // namespace engine
