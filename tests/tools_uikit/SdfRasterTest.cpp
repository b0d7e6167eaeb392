// The painter under the UI kit: shapes cover the area they should, edges
// blend as coverage, shadows land where they are sent, slices widen right.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/uikit/SdfRaster.h"

using namespace pawtrove::uikit;

namespace {

// Sum of coverage over the raster, in pixels.
double Area(const engine::ImageRgba& image) {
    double sum = 0;
    for (size_t i = 3; i < image.pixels.size(); i += 4) sum += image.pixels[i] / 255.0;
    return sum;
}

engine::ImageRgba Painted(const Sdf& shape, int size = 96) {
    SdfRaster r(size, size);
    r.Fill(shape, Hex(0xFFFFFF));
    return r.ToImage();
}

}  // namespace

TEST(SdfRaster, ShapesCoverTheirArea) {
    const Pt c{48, 48};
    // A regular five-point star of outer radius R has its inner points at
    // R sin 18 / sin 126 and is ten triangles of area R r sin 36 / 2.
    const float starR = 30, starInner = starR * std::sin(kPi / 10) / std::sin(7 * kPi / 10);
    const double starArea = 10 * starR * starInner * std::sin(kPi / 5) / 2;
    struct Case {
        const char* name;
        Sdf shape;
        double area;
    };
    const Case cases[] = {
        {"circle", Circle(c, 20), kPi * 400},
        {"off-grid circle", Circle({47.3f, 50.8f}, 13.5f), kPi * 13.5 * 13.5},
        {"box", RoundBox(c, {20, 10}, 0), 800},
        {"rounded box", RoundBox(c, {20, 10}, 5), 800 - (4 - kPi) * 25},
        {"one rounded corner", RoundBox4(c, {20, 10}, 0, 0, 8, 0), 800 - (1 - kPi / 4) * 64},
        {"capsule", Capsule({28, 48}, {68, 48}, 5), 400 + kPi * 25},
        {"triangle", Polygon({{10, 80}, {50, 80}, {10, 40}}), 800},
        {"reversed triangle", Polygon({{10, 40}, {50, 80}, {10, 80}}), 800},
        {"ring", Subtract(Circle(c, 30), Circle(c, 20)), kPi * 500},
        {"half arc with round ends", Arc(c, 20, 6, 0, 180), kPi * 20 * 6 + kPi * 9},
        {"grown circle", Offset(Circle(c, 20), 5), kPi * 625},
        {"turned box", Rotate(RoundBox(c, {20, 10}, 0), c, 30), 800},
        {"scaled circle", Scale(Circle(c, 10), c, 2), kPi * 400},
        {"mirrored union", Union(Circle({30, 48}, 10), MirrorX(Circle({30, 48}, 10), 48)), 2 * kPi * 100},
        {"star", Star(c, starR, starInner, 5), starArea},
    };
    for (const Case& k : cases) EXPECT_NEAR(Area(Painted(k.shape)), k.area, k.area * 0.01) << k.name;
}

TEST(SdfRaster, CoverageAndOpacityCompositeAsOver) {
    SdfRaster r(4, 1);
    const Sdf all = [](Pt) { return -1e9f; };
    r.Fill(all, Hex(0x000000));
    r.Fill(all, Hex(0xFFFFFF), 0.5f);  // half white over opaque black
    auto img = r.ToImage();
    EXPECT_EQ(img.At(0, 0)[0], 128);
    EXPECT_EQ(img.At(0, 0)[3], 255);

    SdfRaster twice(1, 1);
    twice.Fill(all, Hex(0xFF0000), 0.5f);
    twice.Fill(all, Hex(0xFF0000), 0.5f);
    img = twice.ToImage();
    EXPECT_EQ(img.At(0, 0)[3], 191);  // 1 - 0.5 * 0.5
    EXPECT_EQ(img.At(0, 0)[0], 255);  // straight colour, not darkened by alpha

    // A pixel centre on the outline is half covered.
    SdfRaster edge(2, 1);
    edge.Fill(HalfPlane({1.5f, 0}, {1, 0}), Hex(0xFFFFFF));
    img = edge.ToImage();
    EXPECT_EQ(img.At(0, 0)[3], 255);
    EXPECT_EQ(img.At(1, 0)[3], 128);
}

TEST(SdfRaster, ShadowFollowsItsOffsetAndInnerShadowStaysInside) {
    SdfRaster r(96, 96);
    r.Shadow(Circle({48, 40}, 16), {0, 8}, 6, Hex(0x000000));
    const auto img = r.ToImage();
    double sum = 0, sumX = 0, sumY = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const double a = img.At(x, y)[3];
            sum += a, sumX += a * (x + 0.5), sumY += a * (y + 0.5);
        }
    }
    EXPECT_NEAR(sumX / sum, 48, 0.2);
    EXPECT_NEAR(sumY / sum, 48, 0.2);

    SdfRaster well(64, 64);
    const Sdf box = RoundBox({32, 32}, {20, 20}, 4);
    well.InnerShadow(box, {0, 4}, 2, Hex(0x000000));
    const auto inner = well.ToImage();
    EXPECT_EQ(inner.At(32, 5)[3], 0);     // outside the shape: nothing
    EXPECT_GT(inner.At(32, 13)[3], 200);  // just inside the top edge: dark
    EXPECT_EQ(inner.At(32, 48)[3], 0);    // lower part: lit
}

TEST(SdfRaster, TransparentPixelsTakeTheColourOfTheirNeighbours) {
    SdfRaster r(8, 1);
    r.Fill(Polygon({{0, -1}, {2, -1}, {2, 2}, {0, 2}}), Hex(0x3080F0));
    const auto img = r.ToImage();
    EXPECT_EQ(img.At(2, 0)[3], 0);
    EXPECT_EQ(img.At(2, 0)[2], 0xF0);  // bled from the visible pixel beside it
    EXPECT_EQ(img.At(7, 0)[2], 0);     // beyond the bleed: left black
}

TEST(SdfRaster, NineSliceKeepsCornersAndRepeatsTheMiddle) {
    // A 3 x 3 design whose pixels are numbered 0..8 in their red channel.
    engine::ImageRgba design(3, 3);
    for (int i = 0; i < 9; ++i) design.pixels[size_t(i) * 4] = uint8_t(i);
    struct Case {
        int width, height;
        const char* rows;  // the red channel, row by row
    };
    const Case cases[] = {
        {3, 3, "012|345|678"},
        {5, 4, "01112|34445|34445|67778"},
        {2, 2, "02|68"},  // narrower than the borders: the corners meet
    };
    for (const Case& k : cases) {
        const auto out = ExpandNineSlice(design, {1, 1, 1, 1}, k.width, k.height);
        std::string rows;
        for (int y = 0; y < out.height; ++y) {
            if (y) rows += '|';
            for (int x = 0; x < out.width; ++x) rows += char('0' + out.At(x, y)[0]);
        }
        EXPECT_EQ(rows, k.rows) << k.width << "x" << k.height;
    }
}
