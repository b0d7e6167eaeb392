/*
 * Paints distance shapes onto a float canvas and turns it into a byte image. The fill and shadow
 * methods sample a shape at each pixel centre, turn the distance into a coverage and hand it with
 * a colour to Blend, which lays it over what is there, so the order of calls is the order of
 * layers. The canvas holds colour already multiplied by alpha; ToImage divides it out again
 * without changing the canvas. ExpandNineSlice works apart from the canvas, on a finished image.
 */
#include "tools/uikit/SdfRaster.h"

#include <algorithm>
#include <cmath>

namespace pawtrove::uikit {

namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The edges must differ, since their gap is a divisor; for the shadows this means a blur other
// than 0.
float SmoothStep(float edge0, float edge1, float x) {
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

// Coverage of a pixel whose centre lies `d` pixels from the outline: an
// exact distance gives a one-pixel ramp, the usual box-filter estimate.
float Coverage(float d) {
    return Clamp01(0.5f - d);
}

uint8_t ToByte(float v) {
    // Clamping comes first because a value past 255 would wrap in the cast.
    return uint8_t(std::lround(Clamp01(v) * 255.0f));
}

// Sample points are pixel centres.
Pt Centre(int x, int y) {
    return {float(x) + 0.5f, float(y) + 0.5f};
}

}  // namespace

Rgba Hex(uint32_t rgb, float alpha) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f,
            alpha};
}

Rgba Mix(Rgba from, Rgba to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

// The sign picks white or black and the size says how far to go, with alpha kept: 0.25 lifts a
// channel of 0.2 to 0.4.
Rgba Shade(Rgba colour, float amount) {
    const Rgba target = amount > 0 ? Rgba{1, 1, 1, colour.a} : Rgba{0, 0, 0, colour.a};
    return Mix(colour, target, std::fabs(amount));
}

Rgba WithAlpha(Rgba colour, float alpha) {
    return {colour.r, colour.g, colour.b, alpha};
}

Paint Solid(Rgba colour) {
    return [colour](Pt) { return colour; };
}

Paint LinearGradient(Pt a, Rgba from, Pt b, Rgba to) {
    const Pt ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    return [=](Pt p) {
        const Pt ap = p - a;
        // Projects the point onto the line from a to b, holding the end colours beyond it; if a
        // and b coincide, the result is the first colour.
        const float t = len2 > 0 ? Clamp01((ap.x * ab.x + ap.y * ab.y) / len2) : 0.0f;
        return Mix(from, to, t);
    };
}

Paint RadialGradient(Pt centre, float radius, Rgba inner, Rgba outer) {
    return [=](Pt p) {
        const Pt d = p - centre;
        return Mix(inner, outer, Clamp01(std::sqrt(d.x * d.x + d.y * d.y) / radius));
    };
}

// Sizes below 1 are raised to 1, and the zero fill makes the canvas fully transparent. The buffer
// is sized from width_ and height_, so both must be declared before it.
SdfRaster::SdfRaster(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(size_t(width_) * size_t(height_) * 4, 0.0f) {}

// Takes a colour not yet multiplied by alpha. With a = 0.5, a channel of 1 over a stored 0.4 gives
// 0.5 + 0.4 * 0.5 = 0.7. x and y are not checked, so callers must stay within the canvas.
void SdfRaster::Blend(int x, int y, Rgba colour, float coverage) {
    const float a = Clamp01(colour.a * coverage);
    if (a <= 0) return;
    float* px = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    const float keep = 1.0f - a;
    px[0] = colour.r * a + px[0] * keep;
    px[1] = colour.g * a + px[1] * keep;
    px[2] = colour.b * a + px[2] * keep;
    px[3] = a + px[3] * keep;
}

void SdfRaster::Fill(const Sdf& shape, const Paint& paint, float opacity) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Pt p = Centre(x, y);
            const float cover = Coverage(shape(p)) * opacity;
            if (cover > 0) Blend(x, y, paint(p), cover);
        }
    }
}

void SdfRaster::Fill(const Sdf& shape, Rgba colour, float opacity) {
    Fill(shape, Solid(colour), opacity);
}

// The shadow also lies beneath the shape itself, so it belongs before the shape's own fill. It is
// half strength on the moved outline and fades out blur pixels beyond it.
void SdfRaster::Shadow(const Sdf& shape, Pt offset, float blur, Rgba colour) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float d = shape(Centre(x, y) - offset);
            Blend(x, y, colour, 1.0f - SmoothStep(-blur, blur, d));
        }
    }
}

void SdfRaster::InnerShadow(const Sdf& shape, Pt offset, float blur, Rgba colour) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Pt p = Centre(x, y);
            const float inside = Coverage(shape(p));
            if (inside <= 0) continue;
            // Darkens what the moved copy of the shape leaves bare: an offset of (0, 4) shades the
            // top edge. Multiplying by the shape's own coverage keeps the shadow within it.
            const float lit = 1.0f - SmoothStep(-blur, blur, shape(p - offset));
            Blend(x, y, colour, inside * (1.0f - lit));
        }
    }
}

void SdfRaster::FillPattern(const Paint& paint) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Rgba c = paint(Centre(x, y));
            Blend(x, y, c, 1.0f);
        }
    }
}

engine::ImageRgba SdfRaster::ToImage() const {
    const size_t count = size_t(width_) * size_t(height_);
    std::vector<float> straight(count * 3, 0.0f);
    std::vector<uint8_t> known(count, 0);
    for (size_t i = 0; i < count; ++i) {
        const float a = pixels_[i * 4 + 3];
        // Skipped pixels avoid a division by a tiny or zero alpha and take their colour from
        // neighbours below.
        if (a * 255.0f < 0.5f) continue;  // rounds to a transparent byte
        for (int c = 0; c < 3; ++c) straight[i * 3 + c] = pixels_[i * 4 + c] / a;
        known[i] = 1;
    }
    // Two rings of colour bleed cover what bilinear filtering can reach
    // when a sprite is drawn at up to half or double its size.
    for (int pass = 0; pass < 2; ++pass) {
        // Writing to copies while reading the old state limits each pass to one ring; in place,
        // colour would run on along the scan direction.
        std::vector<uint8_t> next = known;
        std::vector<float> grown = straight;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const size_t i = size_t(y) * size_t(width_) + size_t(x);
                if (known[i]) continue;
                float sum[3] = {0, 0, 0};
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        const size_t j = size_t(ny) * size_t(width_) + size_t(nx);
                        if (!known[j]) continue;
                        for (int c = 0; c < 3; ++c) sum[c] += straight[j * 3 + c];
                        ++n;
                    }
                }
                if (n == 0) continue;
                for (int c = 0; c < 3; ++c) grown[i * 3 + c] = sum[c] / float(n);
                next[i] = 1;
            }
        }
        known.swap(next);
        straight.swap(grown);
    }
    engine::ImageRgba out(width_, height_);
    for (size_t i = 0; i < count; ++i) {
        for (int c = 0; c < 3; ++c) out.pixels[i * 4 + size_t(c)] = ToByte(straight[i * 3 + size_t(c)]);
        // Alpha comes from the canvas, so pixels given a bled colour still end up with alpha 0.
        out.pixels[i * 4 + 3] = ToByte(pixels_[i * 4 + 3]);
    }
    return out;
}

engine::ImageRgba ExpandNineSlice(const engine::ImageRgba& design, SliceBorder border, int width,
                                  int height) {
    engine::ImageRgba out(width, height);
    if (design.Empty() || width <= 0 || height <= 0) return out;
    // Output column -> design column: borders keep their pixels, everything
    // between them repeats the design's first middle column (row alike).
    auto source = [](int v, int size, int designSize, int low, int high) {
        if (v < low) return std::min(v, designSize - 1);
        // With a design 20 wide, borders of 6 and an output of 50, column 3 reads 3, column 30
        // reads 6 and column 45 reads 45 - 30 = 15. The clamps keep the index inside the design
        // when the borders exceed either size.
        if (v >= size - high) return std::clamp(v - (size - designSize), 0, designSize - 1);
        return std::min(low, designSize - 1);
    };
    for (int y = 0; y < height; ++y) {
        const int sy = source(y, height, design.height, border.top, border.bottom);
        for (int x = 0; x < width; ++x) {
            const int sx = source(x, width, design.width, border.left, border.right);
            std::copy_n(design.At(sx, sy), 4, out.At(x, y));
        }
    }
    return out;
}

}  // namespace pawtrove::uikit
