/*
 * Checks the packing, versioning and reset rules of the glyph atlas with solid bitmaps under
 * made-up keys, so no font is involved. Each test builds its own small atlas, and a glyph with
 * nothing to draw or no room is recognised by page -1. Generation tells whether the atlas was
 * reset, and a page's version tells whether its pixels changed. Insert order matters, since each
 * glyph finds the room that earlier ones left.
 */
#include "engine/text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace engine {
namespace {

// The glyph is a copy, so the checks after the loop compare with the position Insert reported at
// the time.
struct Stored {
    GlyphAtlas::Key key;
    AtlasGlyph glyph;
    uint8_t fill;
};

// A glyph bitmap filled with one value, so a glyph written over another
// shows in the page.
std::vector<uint8_t> Bitmap(int w, int h, uint8_t value) {
    return std::vector<uint8_t>(size_t(w) * size_t(h), value);
}

TEST(GlyphAtlasTest, PackedGlyphsNeverOverlapAndKeepTheirPixels) {
    // Sides average 20.5, or 21.5 with the gap, so 600 glyphs need about 277,000 texels. A page
    // has 65,536, which means more than four pages but fewer than the cap of eight.
    GlyphAtlas atlas(256, 8);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> side(1, 40);
    std::vector<Stored> stored;
    for (uint32_t i = 0; i < 600 && atlas.Generation() == 0; ++i) {
        const int w = side(rng), h = side(rng);
        // Fills run from 1 to 255 and wrap, so glyph 254 gets 255 and glyph 255 gets 1, never 0.
        const uint8_t fill = uint8_t(1 + i % 255);
        const auto bitmap = Bitmap(w, h, fill);
        const GlyphAtlas::Key key{1, i, 20};
        const AtlasGlyph& g = atlas.Insert(key, bitmap.data(), w, h, w, 0, 0);
        if (atlas.Generation() != 0) break;  // filled up; checked in the next test
        ASSERT_GE(g.page, 0);
        stored.push_back({key, g, fill});
    }
    ASSERT_GT(atlas.PageCount(), 1) << "the property needs several pages to mean something";

    for (size_t a = 0; a < stored.size(); ++a) {
        const AtlasGlyph& ga = stored[a].glyph;
        EXPECT_GE(ga.x, 0);
        EXPECT_GE(ga.y, 0);
        EXPECT_LE(ga.x + ga.width, atlas.PageSize());
        EXPECT_LE(ga.y + ga.height, atlas.PageSize());
        for (size_t b = a + 1; b < stored.size(); ++b) {
            const AtlasGlyph& gb = stored[b].glyph;
            // Positions are relative to a page, so only glyphs on the same one can collide.
            if (ga.page != gb.page) continue;
            // A one-texel gap keeps filtering from bleeding between glyphs.
            const bool apart = ga.x + ga.width + 1 <= gb.x || gb.x + gb.width + 1 <= ga.x ||
                               ga.y + ga.height + 1 <= gb.y || gb.y + gb.height + 1 <= ga.y;
            ASSERT_TRUE(apart) << "glyphs " << a << " and " << b << " overlap on page " << ga.page;
        }
        const AtlasPage& page = atlas.Page(ga.page);
        for (int y = 0; y < ga.height; ++y)
            for (int x = 0; x < ga.width; ++x)
                ASSERT_EQ(page.pixels[size_t(ga.y + y) * size_t(page.size) + size_t(ga.x + x)],
                          stored[a].fill);
        EXPECT_EQ(atlas.Find(stored[a].key)->x, ga.x);
    }
}

TEST(GlyphAtlasTest, VersionsGrowOnlyOnChangeAndTheCapResetsTheAtlas) {
    GlyphAtlas atlas(64, 2);
    // Two of these cannot share a page in either direction, because 40 + 40 is more than 64.
    const auto big = Bitmap(40, 40, 9);
    const uint64_t before = atlas.Page(0).version;
    atlas.Insert({1, 1, 10}, big.data(), 40, 40, 40, 0, 0);
    const uint64_t afterFirst = atlas.Page(0).version;
    EXPECT_GT(afterFirst, before);
    atlas.Insert({1, 1, 10}, big.data(), 40, 40, 40, 0, 0);  // already there
    EXPECT_EQ(atlas.Page(0).version, afterFirst);

    atlas.Insert({1, 2, 10}, big.data(), 40, 40, 40, 0, 0);  // opens page 1
    EXPECT_EQ(atlas.PageCount(), 2);
    EXPECT_EQ(atlas.Generation(), 0u);

    const AtlasGlyph& third = atlas.Insert({1, 3, 10}, big.data(), 40, 40, 40, 0, 0);  // no room: reset
    EXPECT_EQ(atlas.Generation(), 1u);
    EXPECT_EQ(atlas.PageCount(), 1);
    EXPECT_EQ(third.page, 0);
    EXPECT_EQ(atlas.GlyphCount(), 1u);
    EXPECT_EQ(atlas.Find({1, 1, 10}), nullptr);
    EXPECT_GT(atlas.Page(0).version, afterFirst) << "a renderer must upload the reset page again";

    // Without permission to reset, a glyph that does not fit draws nothing.
    atlas.Insert({1, 4, 10}, big.data(), 40, 40, 40, 0, 0);
    // Glyph 3 fills page 0 and glyph 4 page 1, so glyph 5 could only enter through a reset.
    EXPECT_EQ(atlas.Insert({1, 5, 10}, big.data(), 40, 40, 40, 0, 0, false).page, -1);
    EXPECT_EQ(atlas.Generation(), 1u);
}

TEST(GlyphAtlasTest, EmptyAndOversizedGlyphsAreStoredAsNothingToDraw) {
    GlyphAtlas atlas(64, 1);
    const AtlasGlyph& space = atlas.Insert({1, 3, 12}, nullptr, 0, 0, 0, 0, 0);
    EXPECT_EQ(space.page, -1);
    // At 80 texels wide it exceeds even an empty 64-texel page, so a reset would gain nothing and
    // must not happen.
    const auto huge = Bitmap(80, 10, 1);
    EXPECT_EQ(atlas.Insert({1, 4, 12}, huge.data(), 80, 10, 80, 0, 0).page, -1);
    EXPECT_EQ(atlas.Generation(), 0u);
    EXPECT_NE(atlas.Find({1, 3, 12}), nullptr) << "asked again, it is not rendered again";
}

}  // namespace
}  // namespace engine
