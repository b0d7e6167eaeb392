/*
 * Turns a UTF-8 string and a box into positioned glyph quads, keeping recent results in a
 * least-recently-used cache. Layout sanitises the parameters and looks them up; on a miss Compute
 * cleans the text, shapes it once, picks a size, places the glyphs and hands them to BuildQuads.
 * BuildQuads fills the atlas as needed and stamps the layout with the atlas generation. A hit with
 * an outdated stamp only has its quads rebuilt from the stored glyphs. Cached and uncached layouts
 * share one atlas, so either kind can make earlier quads stale.
 */
#include "engine/text/TextEngine.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <list>
#include <unordered_map>

#include "engine/core/Globals.h"
#include "engine/text/FontSet.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/TextShaper.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 512;

// What reaches the shaper: tabs as spaces, other control characters
// dropped (fonts draw them as boxes), line breaks kept.
std::u32string CleanText(std::string_view utf8, std::vector<uint32_t>& offsets) {
    // offsets runs parallel to text: entry i is the byte where code point i began. Both are
    // compacted in step, so 'a', U+0001, 'b' with offsets 0, 1, 2 becomes 'a', 'b' with 0, 2.
    std::u32string text = DecodeUtf8(utf8, &offsets);
    size_t out = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c == U'\t') c = U' ';
        const bool control = (c < 0x20 && c != U'\n' && c != U'\r') || (c >= 0x7F && c < 0xA0 && c != 0x85);
        if (control) continue;
        offsets[out] = offsets[i];
        text[out++] = c;
    }
    text.resize(out);
    offsets.resize(out);
    return text;
}

struct KeyView {
    std::string_view text, font, language;
    int fontSize = 0, bestFitMin = 0, bestFitMax = 0;
    float width = 0, height = 0, lineSpacing = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false, bestFit = false;
    bool operator==(const KeyView&) const = default;
};

struct KeyHash {
    size_t operator()(const KeyView& k) const {
        size_t h = std::hash<std::string_view>{}(k.text);
        auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(std::hash<std::string_view>{}(k.font));
        mix(std::hash<std::string_view>{}(k.language));
        // Sizes are not clamped here, so large values may overlap the neighbouring bits. That
        // costs only a collision, since operator== compares the fields themselves.
        mix(size_t(k.fontSize) | size_t(k.bestFitMin) << 12 | size_t(k.bestFitMax) << 24 |
            size_t(k.alignment) << 36 | size_t(k.wrap) << 40 | size_t(k.bestFit) << 41);
        mix(std::hash<float>{}(k.width));
        mix(std::hash<float>{}(k.height));
        mix(std::hash<float>{}(k.lineSpacing));
        return h;
    }
};

KeyView MakeKey(const TextLayoutParams& p, std::string_view language) {
    KeyView k;
    k.text = p.text;
    k.font = p.font;
    k.language = language;
    k.fontSize = p.bestFit ? 0 : p.fontSize;  // best fit ignores fontSize
    // Settings the chosen mode ignores are zeroed, so a label without best fit shares one entry
    // whatever its bounds are.
    k.bestFitMin = p.bestFit ? p.bestFitMinSize : 0;
    k.bestFitMax = p.bestFit ? p.bestFitMaxSize : 0;
    k.width = p.width;
    k.height = p.height;
    k.lineSpacing = p.lineSpacing;
    k.alignment = p.alignment;
    k.wrap = p.wrap;
    k.bestFit = p.bestFit;
    return k;
}

// Boxes and spacing come from layouts and tweens: a NaN or a negative value
// must not turn into NaN quads, nor into a cache key that never matches.
TextLayoutParams Sanitized(TextLayoutParams p) {
    auto finite = [](float v, float fallback) { return std::isfinite(v) ? v : fallback; };
    p.width = std::max(0.0f, finite(p.width, 0));
    p.height = std::max(0.0f, finite(p.height, 0));
    p.lineSpacing = std::max(0.0f, finite(p.lineSpacing, 1));
    return p;
}

}  // namespace

// Entries live in a list because its nodes do not move: index holds iterators to them, and each
// key's views point into its own entry's strings.
struct TextEngine::Cache {
    struct Entry {
        std::string text, font, language;
        KeyView key;  // views into the strings above
        TextLayout layout;
        std::vector<PlacedGlyph> glyphs;
    };
    std::list<Entry> entries;  // most recently used first
    std::unordered_map<KeyView, std::list<Entry>::iterator, KeyHash> index;
};

// breaker is declared before shaper because members are constructed in that order and the shaper
// is built from it. glyphs and offsets are scratch buffers kept between calls.
struct TextEngine::Impl {
    LineBreaker breaker;
    TextShaper shaper{breaker};
    std::vector<PlacedGlyph> glyphs;
    std::vector<uint32_t> offsets;
};

TextEngine::TextEngine() : TextEngine(Options{}) {}

TextEngine::TextEngine(const Options& options)
    : options_(options),
      atlas_(options.atlasPageSize, options.atlasMaxPages),
      fonts_(std::make_unique<FontSet>()),
      cache_(std::make_unique<Cache>()),
      impl_(std::make_unique<Impl>()) {
    // With a limit of 0 the eviction loop in Layout would call back() on an empty list. One entry
    // must also live to back the returned reference.
    options_.layoutCacheEntries = std::max<size_t>(1, options_.layoutCacheEntries);
    // SetLanguage would return early here, as language_ already holds "en", so the font set is
    // told directly.
    fonts_->SetLanguage(language_);
}

TextEngine::~TextEngine() = default;

TextEngine& TextEngine::Instance() {
    // Fonts, atlas and layouts are caches of the font files; the language is
    // the one setting, so a reset of the process state puts back only that
    // (an empty tag is the first language, English).
    static TextEngine* instance = [] {
        auto* text = new TextEngine();
        Globals::Join("engine::TextEngine::Instance", [text] { text->SetLanguage({}); });
        return text;
    }();
    return *instance;
}

// Cached layouts stay, because the language is part of their key and switching back finds them
// again. Their glyphs still point at the faces they were shaped with, so the font set must keep
// those alive.
void TextEngine::SetLanguage(std::string_view language) {
    if (language.empty()) language = "en";
    if (language == language_) return;
    language_ = std::string(language);
    fonts_->SetLanguage(language_);
}

void TextEngine::ClearLayoutCache() {
    cache_->index.clear();
    cache_->entries.clear();
}

size_t TextEngine::LayoutCacheSize() const {
    return cache_->entries.size();
}

std::string TextEngine::FaceFor(char32_t codePoint, std::string_view font) {
    for (const FontFace* face : fonts_->Chain(font))
        if (face->Has(codePoint)) return face->Name();
    return "";
}

void TextEngine::Compute(const TextLayoutParams& params, TextLayout& out, std::vector<PlacedGlyph>& glyphs) {
    out = TextLayout{};
    glyphs.clear();
    std::vector<uint32_t>& offsets = impl_->offsets;
    const std::u32string text = CleanText(params.text, offsets);
    const std::vector<FontFace*>& chain = fonts_->Chain(params.font);
    TextShaper& shaper = impl_->shaper;
    // Shaping does not depend on the pixel size, so it runs once and the size search below only
    // measures.
    shaper.Shape(text, chain, language_, params.wrap && params.width > 0);

    int size = std::clamp(params.fontSize, kMinSize, kMaxSize);
    if (params.bestFit) {
        int lo = std::clamp(params.bestFitMinSize, kMinSize, kMaxSize);
        int hi = std::clamp(params.bestFitMaxSize, kMinSize, kMaxSize);
        if (lo > hi) std::swap(lo, hi);
        // Fitting is monotonic in the size (in all but freak cases of
        // wrapping), so a binary search finds the largest fitting size.
        size = lo;
        if (shaper.Measure(hi, params).fits) {
            size = hi;
        } else {
            // mid is rounded up so that lo = mid makes progress: with lo 10 and hi 11 it is 11,
            // where rounding down would give 10 again and loop for ever. If no size fits, the
            // search ends at the minimum and the text overflows with fits false.
            while (lo < hi) {
                const int mid = lo + (hi - lo + 1) / 2;
                if (shaper.Measure(mid, params).fits)
                    lo = mid;
                else
                    hi = mid - 1;
            }
            size = lo;
        }
    }
    const TextMetrics m = shaper.Place(size, params, glyphs);
    // From code points of the cleaned text back to bytes of the caller's.
    for (PlacedGlyph& g : glyphs)
        g.source = g.source >= 0 && size_t(g.source) < offsets.size() ? int(offsets[size_t(g.source)]) : 0;
    out.width = m.width;
    out.height = m.height;
    // Emptiness is judged on the cleaned text, so a string of only dropped control characters
    // counts as empty, while a lone line break makes two lines.
    out.lineCount = text.empty() ? 0 : m.lineCount;
    out.fits = m.fits;
    out.fontSize = size;
    if (text.empty()) {
        out.width = out.height = 0;
        out.fits = true;
    }
    BuildQuads(glyphs, size, out);
}

void TextEngine::BuildQuads(const std::vector<PlacedGlyph>& glyphs, int size, TextLayout& out) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint64_t generation = atlas_.Generation();
        out.quads.clear();
        out.quads.reserve(glyphs.size());
        for (const PlacedGlyph& placed : glyphs) {
            const GlyphAtlas::Key key{placed.face->id, placed.glyph, uint32_t(size)};
            const AtlasGlyph* stored = atlas_.Find(key);
            if (!stored) {
                GlyphBitmap bitmap;
                if (!fonts_->Rasterize(*placed.face, placed.glyph, size, bitmap)) bitmap = GlyphBitmap{};
                // A reset in the first pass would orphan the quads made so
                // far; the second pass starts on the fresh atlas and must not
                // reset it again.
                stored = &atlas_.Insert(key, bitmap.pixels, bitmap.width, bitmap.height, bitmap.pitch,
                                        bitmap.bearingX, bitmap.bearingY, attempt == 0);
                // The generation moved, so the quads built so far point at old atlas contents;
                // leave the loop and start over.
                if (atlas_.Generation() != generation) break;
            }
            if (stored->page < 0) continue;
            const float page = float(atlas_.PageSize());
            GlyphQuad q;
            q.page = stored->page;
            q.cluster = placed.source;
            q.line = placed.line;
            // Rounding puts the bitmap on whole pixels. y runs down, so bearingY is subtracted: y
            // 20.4 with bearingY 15 and height 18 gives y0 5 and y1 23.
            q.x0 = std::round(placed.x) + float(stored->bearingX);
            q.y0 = std::round(placed.y) - float(stored->bearingY);
            q.x1 = q.x0 + float(stored->width);
            q.y1 = q.y0 + float(stored->height);
            q.u0 = float(stored->x) / page;
            q.v0 = float(stored->y) / page;
            q.u1 = float(stored->x + stored->width) / page;
            q.v1 = float(stored->y + stored->height) / page;
            out.quads.push_back(q);
        }
        if (atlas_.Generation() == generation) break;
    }
    out.atlasGeneration = atlas_.Generation();
}

TextLayout TextEngine::LayoutUncached(const TextLayoutParams& params) {
    TextLayout out;
    // The glyphs go to a scratch buffer that the next uncached call overwrites, so a returned
    // layout cannot be rebuilt after an atlas reset.
    Compute(Sanitized(params), out, impl_->glyphs);
    return out;
}

const TextLayout& TextEngine::Layout(const TextLayoutParams& raw) {
    const TextLayoutParams params = Sanitized(raw);
    Cache& cache = *cache_;
    const KeyView key = MakeKey(params, language_);
    if (auto it = cache.index.find(key); it != cache.index.end()) {
        auto entry = it->second;
        // splice moves the node without invalidating iterators, so the index needs no update.
        if (entry != cache.entries.begin()) cache.entries.splice(cache.entries.begin(), cache.entries, entry);
        // Size and metrics still hold after an atlas reset; only the quads and the generation are
        // redone.
        if (entry->layout.atlasGeneration != atlas_.Generation())
            BuildQuads(entry->glyphs, entry->layout.fontSize, entry->layout);
        return entry->layout;
    }
    while (cache.entries.size() >= options_.layoutCacheEntries) {
        // Erase from the index while the entry is alive, since the lookup hashes and compares the
        // strings its key views.
        cache.index.erase(cache.entries.back().key);
        cache.entries.pop_back();
    }
    cache.entries.emplace_front();
    Cache::Entry& entry = cache.entries.front();
    entry.text = std::string(params.text);
    entry.font = std::string(params.font);
    entry.language = language_;
    // The copied key still views the caller's text and font and language_, which may change or
    // vanish, so all three are pointed at the entry's own strings before the key enters the index.
    entry.key = key;
    entry.key.text = entry.text;
    entry.key.font = entry.font;
    entry.key.language = entry.language;
    Compute(params, entry.layout, entry.glyphs);
    cache.index.emplace(entry.key, cache.entries.begin());
    return entry.layout;
}

}  // namespace engine
