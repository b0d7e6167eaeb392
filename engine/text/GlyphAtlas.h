#pragma once
// The glyph atlas: 8-bit coverage (A8) bitmaps of rendered glyphs, packed on
// shelves into square pages. A renderer keeps one texture per page and
// uploads a page again only when its version has changed since the last
// upload.
//
// Glyphs are keyed by (face, glyph id, pixel size). A page that is full
// opens the next; when the page cap is reached and a glyph still does not
// fit, the whole atlas is reset: every page is cleared, pages past the first
// are dropped (PageCount() shrinks: their textures can be freed), versions
// are bumped and Generation() grows, so layouts made before refer to nothing
// and are rebuilt. Glyphs are packed with a one-texel gap so bilinear
// filtering never bleeds a neighbour in.
//
// Main thread only.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

struct AtlasPage {
    int size = 0;                 // width and height in texels
    std::vector<uint8_t> pixels;  // size * size, row 0 at the top
    uint64_t version = 0;         // grows on every change of the pixels
};

// Where a glyph's bitmap is, and how it sits on the pen position.
struct AtlasGlyph {
    int page = -1;     // -1: nothing to draw (a space, or too big to store)
    int x = 0, y = 0;  // top-left texel in the page
    int width = 0, height = 0;
    int bearingX = 0;  // pen to the bitmap's left edge, pixels
    int bearingY = 0;  // baseline up to the bitmap's top edge, pixels
};

class GlyphAtlas {
  public:
    static constexpr int kDefaultPageSize = 1024;
    static constexpr int kDefaultMaxPages = 4;

    explicit GlyphAtlas(int pageSize = kDefaultPageSize, int maxPages = kDefaultMaxPages);

    struct Key {
        uint32_t face = 0;
        uint32_t glyph = 0;
        uint32_t pixelSize = 0;
        bool operator==(const Key&) const = default;
    };

    // The stored glyph, if any.
    const AtlasGlyph* Find(const Key& key) const;

    // Stores a bitmap (width * height bytes, rows top down, `pitch` bytes
    // apart) under the key and returns where it went. A zero-sized bitmap is
    // stored as nothing to draw. A bitmap larger than a page is refused
    // (nothing to draw) rather than failing. May reset the atlas (see above)
    // unless allowReset is false, in which case a glyph that does not fit
    // anywhere is stored as nothing to draw.
    const AtlasGlyph& Insert(const Key& key, const uint8_t* bitmap, int width, int height, int pitch,
                             int bearingX, int bearingY, bool allowReset = true);

    int PageSize() const { return pageSize_; }
    int MaxPages() const { return maxPages_; }
    int PageCount() const { return int(pages_.size()); }
    const AtlasPage& Page(int index) const { return pages_[size_t(index)]; }
    size_t GlyphCount() const { return glyphs_.size(); }
    // Grows on every reset.
    uint64_t Generation() const { return generation_; }

    // Empties the atlas now (what happens by itself at the cap).
    void Reset();

  private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    struct PageState {
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            uint64_t h = (uint64_t(k.face) << 40) ^ (uint64_t(k.pixelSize) << 28) ^ k.glyph;
            h ^= h >> 33;
            h *= 0xff51afd7ed558ccdULL;
            h ^= h >> 33;
            return size_t(h);
        }
    };

    std::optional<AtlasGlyph> Place(int page, int width, int height);
    void AddPage();

    int pageSize_;
    int maxPages_;
    std::vector<AtlasPage> pages_;
    std::vector<PageState> states_;
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
    uint64_t generation_ = 0;
    uint64_t nextVersion_ = 1;
};

}  // namespace engine
