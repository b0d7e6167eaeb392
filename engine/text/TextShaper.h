#pragma once
// From code points to placed glyphs. Shape() does the work that does not
// depend on the size: paragraphs, bidi levels (FriBidi), runs by script and
// by font coverage along the chain, HarfBuzz shaping in font units, and the
// break opportunities (ICU). Measure() and Place() then break lines and
// place glyphs at a pixel size, cheaply, so best fit can try many sizes.
//
// Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextLayout.h"

struct hb_buffer_t;

namespace engine {

struct FontFace;
class LineBreaker;

// A glyph on its pen position (the baseline's left end), pixels relative
// to the box's top-left, y down.
struct PlacedGlyph {
    const FontFace* face = nullptr;
    uint32_t glyph = 0;
    int source = 0;  // code point offset in the whole text given to Shape()
    int line = 0;
    float x = 0, y = 0;
};

struct TextMetrics {
    float width = 0;
    float height = 0;
    int lineCount = 0;
    bool fits = true;
};

class TextShaper {
  public:
    explicit TextShaper(LineBreaker& breaker);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    void Shape(std::u32string_view text, const std::vector<FontFace*>& chain, std::string_view language,
               bool wantBreaks);

    // Lines and size at a pixel size, for the box and options of params.
    TextMetrics Measure(int pixelSize, const TextLayoutParams& params) const;
    // The same, placing every glyph (aligned in the box) into out.
    TextMetrics Place(int pixelSize, const TextLayoutParams& params, std::vector<PlacedGlyph>& out) const;

    // The glyphs of a shaped paragraph in logical run order, for tests.
    struct Glyph {
        uint32_t id = 0;
        int cluster = 0;                              // code point offset in the paragraph
        float advance = 0, offsetX = 0, offsetY = 0;  // ems, y down
    };
    struct Run {
        int start = 0, end = 0;  // code points
        const FontFace* face = nullptr;
        int level = 0;        // bidi embedding level; odd is right to left
        uint32_t script = 0;  // hb_script_t
        int firstGlyph = 0, glyphCount = 0;
    };
    struct Paragraph {
        std::u32string text;
        int offset = 0;  // of text[0] in the whole text
        std::vector<Run> runs;
        std::vector<Glyph> glyphs;  // per run, in HarfBuzz's (visual) order
        std::vector<float> prefix;  // advance of text[0..i), ems; size + 1 entries
        std::vector<uint8_t> clusterStart;
        std::vector<uint8_t> levels;
        std::vector<int> breaks;
    };
    const std::vector<Paragraph>& Paragraphs() const { return paragraphs_; }

  private:
    struct Line {
        int paragraph = 0;
        int start = 0, end = 0;                  // visible code points [start, end)
        float width = 0;                         // pixels
        float ascent = 0, descent = 0, gap = 0;  // ems
    };

    void ShapeParagraph(Paragraph& p, const std::vector<FontFace*>& chain, std::string_view language);
    bool BreakLines(int pixelSize, const TextLayoutParams& params, std::vector<Line>& lines) const;
    TextMetrics Metrics(int pixelSize, const TextLayoutParams& params, const std::vector<Line>& lines,
                        bool brokeWord) const;

    LineBreaker& breaker_;
    hb_buffer_t* buffer_ = nullptr;
    const FontFace* primary_ = nullptr;
    std::vector<Paragraph> paragraphs_;
    mutable std::vector<Line> lines_;
};

}  // namespace engine
