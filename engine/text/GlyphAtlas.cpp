#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Texels left empty right of and below each glyph.
constexpr int kGap = 1;
}  // namespace

GlyphAtlas::GlyphAtlas(int pageSize, int maxPages)
    : pageSize_(std::max(16, pageSize)), maxPages_(std::max(1, maxPages)) {
    AddPage();
}

void GlyphAtlas::AddPage() {
    AtlasPage page;
    page.size = pageSize_;
    page.pixels.assign(size_t(pageSize_) * size_t(pageSize_), 0);
    page.version = nextVersion_++;
    pages_.push_back(std::move(page));
    states_.emplace_back();
}

const AtlasGlyph* GlyphAtlas::Find(const Key& key) const {
    auto it = glyphs_.find(key);
    return it == glyphs_.end() ? nullptr : &it->second;
}

void GlyphAtlas::Reset() {
    pages_.clear();
    states_.clear();
    glyphs_.clear();
    ++generation_;
    AddPage();
}

// Shelf packing: a glyph goes on the first shelf of the page that is tall
// enough without wasting more than a third of its height, else on a new
// shelf below the last. Glyphs of one size are much alike in height, so
// shelves fill well and placing is a short scan.
std::optional<AtlasGlyph> GlyphAtlas::Place(int pageIndex, int width, int height) {
    PageState& state = states_[size_t(pageIndex)];
    const int w = width + kGap;
    const int h = height + kGap;
    for (Shelf& shelf : state.shelves) {
        if (shelf.height >= h && shelf.height * 2 <= h * 3 && shelf.x + w <= pageSize_) {
            AtlasGlyph g;
            g.page = pageIndex;
            g.x = shelf.x;
            g.y = shelf.y;
            shelf.x += w;
            return g;
        }
    }
    if (state.nextShelfY + h > pageSize_ || w > pageSize_) return std::nullopt;
    Shelf shelf;
    shelf.y = state.nextShelfY;
    shelf.height = h;
    shelf.x = w;
    state.nextShelfY += h;
    state.shelves.push_back(shelf);
    AtlasGlyph g;
    g.page = pageIndex;
    g.x = 0;
    g.y = shelf.y;
    return g;
}

const AtlasGlyph& GlyphAtlas::Insert(const Key& key, const uint8_t* bitmap, int width, int height, int pitch,
                                     int bearingX, int bearingY, bool allowReset) {
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    AtlasGlyph nothing;
    nothing.bearingX = bearingX;
    nothing.bearingY = bearingY;
    if (width <= 0 || height <= 0 || bitmap == nullptr) return glyphs_[key] = nothing;
    if (width + kGap > pageSize_ || height + kGap > pageSize_) {
        Log::Warning("Text: a glyph of " + std::to_string(width) + "x" + std::to_string(height) +
                     " pixels is larger than an atlas page; it is not drawn");
        return glyphs_[key] = nothing;
    }

    std::optional<AtlasGlyph> spot;
    for (int p = 0; p < PageCount() && !spot; ++p) spot = Place(p, width, height);
    if (!spot && PageCount() < maxPages_) {
        AddPage();
        spot = Place(PageCount() - 1, width, height);
    }
    if (!spot) {
        if (!allowReset) return glyphs_[key] = nothing;
        Log::Info("Text: the glyph atlas is full (" + std::to_string(maxPages_) +
                  " pages); starting it afresh");
        Reset();
        spot = Place(0, width, height);
        if (!spot) return glyphs_[key] = nothing;  // unreachable: the glyph fits an empty page
    }

    AtlasGlyph g = *spot;
    g.width = width;
    g.height = height;
    g.bearingX = bearingX;
    g.bearingY = bearingY;
    AtlasPage& page = pages_[size_t(g.page)];
    for (int row = 0; row < height; ++row)
        std::memcpy(page.pixels.data() + size_t(g.y + row) * size_t(pageSize_) + size_t(g.x),
                    bitmap + ptrdiff_t(row) * pitch, size_t(width));
    page.version = nextVersion_++;
    return glyphs_[key] = g;
}

}  // namespace engine
