#pragma once
// Points the resource roots at the source assets and the build's generated
// root, where tools/fonts put the fonts, for every text test.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Globals.h"
#include "engine/core/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/text/TextEngine.h"

namespace engine {

class TextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Globals::ResetAll();
        Paths::SetAssetsDirs({PAWTROVE_SOURCE_DIR "/assets", PAWTROVE_BINARY_DIR "/generated-assets"});
        ASSERT_TRUE(Resources::FilePath("Fonts/NotoSans-Bold", ResourceKind::Font))
            << "the fonts generator has not run (build the assets_fonts target)";
    }

    static TextLayoutParams Params(std::string_view text, float width = 1000, float height = 1000,
                                   int size = 20) {
        TextLayoutParams p;
        p.text = text;
        p.width = width;
        p.height = height;
        p.fontSize = size;
        return p;
    }

    // The quads of each line, top to bottom, each line left to right.
    static std::vector<std::vector<GlyphQuad>> Lines(const TextLayout& layout) {
        std::map<int, std::vector<GlyphQuad>> rows;
        for (const GlyphQuad& q : layout.quads) rows[q.line].push_back(q);
        std::vector<std::vector<GlyphQuad>> out;
        for (auto& [row, quads] : rows) {
            std::sort(quads.begin(), quads.end(),
                      [](const GlyphQuad& a, const GlyphQuad& b) { return a.x0 < b.x0; });
            out.push_back(quads);
        }
        return out;
    }
    // The first (smallest) byte offset drawn on each line: where it starts.
    static std::vector<int> LineStarts(const TextLayout& layout) {
        std::vector<int> starts;
        for (const auto& line : Lines(layout)) {
            int first = 1 << 30;
            for (const GlyphQuad& q : line) first = std::min(first, q.cluster);
            starts.push_back(first);
        }
        return starts;
    }

    TextEngine text_;
};

}  // namespace engine
