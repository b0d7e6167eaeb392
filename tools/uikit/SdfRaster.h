#pragma once
// A small deterministic painter for the UI kit: fills signed-distance shapes
// with colours and gradients, anti-aliased over one pixel, composited in
// premultiplied floating point and handed out as straight-alpha RGBA8.
// Same calls, same bytes: no threads, no clocks, no random source.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/image/Png.h"
#include "tools/uikit/Sdf.h"

namespace pawtrove::uikit {

// Straight (not premultiplied) colour, channels 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

Rgba Hex(uint32_t rgb, float alpha = 1);
Rgba Mix(Rgba from, Rgba to, float t);
// Towards white for amount > 0, towards black for amount < 0; alpha kept.
Rgba Shade(Rgba colour, float amount);
Rgba WithAlpha(Rgba colour, float alpha);

using Paint = std::function<Rgba(Pt)>;

Paint Solid(Rgba colour);
// Colour `from` at point a to `to` at point b, clamped beyond them.
Paint LinearGradient(Pt a, Rgba from, Pt b, Rgba to);
Paint RadialGradient(Pt centre, float radius, Rgba inner, Rgba outer);

class SdfRaster {
  public:
    SdfRaster(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Paints `shape` over what is there, `opacity` scaling its coverage.
    void Fill(const Sdf& shape, const Paint& paint, float opacity = 1);
    void Fill(const Sdf& shape, Rgba colour, float opacity = 1);
    // A soft copy of the shape moved by `offset`, faded over `blur` pixels
    // either side of its outline: drop shadows and glows.
    void Shadow(const Sdf& shape, Pt offset, float blur, Rgba colour);
    // Shade inside the shape where the shape moved by `offset` does not reach:
    // the sunken look of wells and slots.
    void InnerShadow(const Sdf& shape, Pt offset, float blur, Rgba colour);
    // Paints every pixel by a function giving colour and coverage at once
    // (ray bursts and other patterns that are not one shape).
    void FillPattern(const Paint& paint);

    // Straight-alpha pixels. Fully transparent pixels take the colour of
    // their visible neighbours, so a filtering renderer does not pull dark
    // fringes in from the transparent surroundings.
    engine::ImageRgba ToImage() const;

  private:
    void Blend(int x, int y, Rgba colour, float coverage);

    int width_;
    int height_;
    std::vector<float> pixels_;  // premultiplied RGBA
};

// Widens a nine-slice design, whose middle row and column are one pixel, to
// width x height by repeating that middle row and column. The borders are
// the design's corner sizes: left, bottom, right, top as the canvas Image
// takes them.
struct SliceBorder {
    int left = 0, bottom = 0, right = 0, top = 0;
    bool IsSliced() const { return left || bottom || right || top; }
    bool operator==(const SliceBorder&) const = default;
};
engine::ImageRgba ExpandNineSlice(const engine::ImageRgba& design, SliceBorder border, int width, int height);

}  // namespace pawtrove::uikit
