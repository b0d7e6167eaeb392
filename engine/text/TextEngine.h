#pragma once
// Text in every script the game ships: fonts with a fallback chain, bidi,
// shaping, line breaking, layout in a box, and the glyph atlas the quads
// point into.
//
// The default chain, tried character by character: a rounded bold font for
// Latin, Greek and Cyrillic ("Fonts/Comfortaa-Bold"), then Noto Sans,
// Noto Sans Arabic, Hebrew and Thai, and Noto Sans CJK, whose face follows
// the language (Simplified Chinese by default, Traditional for zh-Hant /
// zh-TW / zh-HK, Japanese for ja, Korean for ko). Fonts are loaded on first
// need. A `font` naming a font resource goes in front of the chain; a name
// that does not resolve is logged once and the default chain serves alone.
//
// Layout results are cached, keyed by everything that shapes them (text,
// font, size, box, alignment, wrap, best fit, line spacing, language), so
// drawing the same label every frame costs one hash lookup. The cache is
// bounded (least recently used entries go first).
//
// Typical use by a renderer, per text item:
//     const TextLayout& layout = text.Layout(params);
//     for each changed page (text.Atlas().Page(i).version): upload it;
//     draw layout.quads with the item's colour.
// The returned reference stays valid until the next Layout call; draw (or
// copy) it before laying out the next item, since that one may reset the
// atlas.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

namespace engine {

class FontSet;
struct PlacedGlyph;

class TextEngine {
  public:
    struct Options {
        int atlasPageSize = GlyphAtlas::kDefaultPageSize;
        int atlasMaxPages = GlyphAtlas::kDefaultMaxPages;
        size_t layoutCacheEntries = 1024;
    };

    TextEngine();
    explicit TextEngine(const Options& options);
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // The one the game's renderer and localisation share.
    static TextEngine& Instance();

    // A language tag such as "en", "ar", "th", "ja", "zh-Hans", "zh_TW", "ko".
    // It picks the CJK face and the line-breaking rules, and is handed to the
    // shaper (local glyph forms).
    void SetLanguage(std::string_view language);
    const std::string& Language() const { return language_; }

    // Lays out a text (cached); the reference lives until the next Layout call.
    const TextLayout& Layout(const TextLayoutParams& params);
    // Lays out without the cache (for measuring and benchmarks).
    TextLayout LayoutUncached(const TextLayoutParams& params);

    const GlyphAtlas& Atlas() const { return atlas_; }

    // Drops cached layouts (fonts and atlas stay).
    void ClearLayoutCache();
    size_t LayoutCacheSize() const;

    // For tests: the face (font file and face index) that the chain picks
    // for a code point in the current language, as "path#index", or "".
    std::string FaceFor(char32_t codePoint, std::string_view font = {});

  private:
    struct Cache;
    struct Impl;

    void Compute(const TextLayoutParams& params, TextLayout& out, std::vector<PlacedGlyph>& glyphs);
    void BuildQuads(const std::vector<PlacedGlyph>& glyphs, int size, TextLayout& out);

    Options options_;
    std::string language_ = "en";
    GlyphAtlas atlas_;
    std::unique_ptr<FontSet> fonts_;
    std::unique_ptr<Cache> cache_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
