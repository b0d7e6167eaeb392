/*
 * Lays out short texts in several scripts and checks the resulting quads: their order on a line,
 * where lines break, how they sit in the box and what the caches hand back. A quad's cluster is
 * the byte offset of its source character in the UTF-8 text, which ties a position on screen back
 * to a letter. The language is set before the layout, because it affects both the choice of glyphs
 * and the cache key. Layout goes through the cache, while LayoutUncached serves comparisons that
 * need a fresh result. The cache and atlas reset tests build their own engines with small limits.
 */
#include "engine/text/TextEngine.h"

#include <gtest/gtest.h>
#include <unicode/ubrk.h>

#include <cmath>
#include <set>

#include "TextFixture.h"
#include "engine/core/Log.h"
#include "engine/text/TextImage.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

using TextEngineTest = TextTest;

// Returns the first quad whose cluster is exactly this byte offset, or null when no glyph starts
// there. In text with two-byte letters, offset 1 finds nothing. The pointer refers into
// layout.quads, so it must not outlive that layout.
const GlyphQuad* QuadOf(const TextLayout& layout, int cluster) {
    for (const GlyphQuad& q : layout.quads)
        if (q.cluster == cluster) return &q;
    return nullptr;
}

TEST_F(TextEngineTest, ArabicRunsRightToLeft) {
    text_.SetLanguage("ar");
    const std::string word = "\u0628\u064A\u062A";  // two bytes a letter
    const TextLayout& layout = text_.Layout(Params(word));
    ASSERT_EQ(layout.quads.size(), 3u);
    // The letters start at bytes 0, 2 and 4, so cluster 4 is the last letter in reading order.
    const GlyphQuad *first = QuadOf(layout, 0), *last = QuadOf(layout, 4);
    ASSERT_TRUE(first && last);
    // The loop also visits the first and last quads themselves, hence comparisons that allow
    // equality.
    for (const GlyphQuad& q : layout.quads) {
        EXPECT_LE(q.x0, first->x0) << "the first letter must be rightmost";
        EXPECT_GE(q.x0, last->x0) << "the last letter must be leftmost";
    }
}

TEST_F(TextEngineTest, HebrewKeepsTheDigitsOfANumberInOrder) {
    text_.SetLanguage("he");
    const std::string line = "\u05DE\u05D7\u05D9\u05E8 1234 \u05E9\u05E7\u05DC";  // "price 1234 shekel"
    const TextLayout& layout = text_.Layout(Params(line));
    // Four two-byte letters and a space come first, so the digits occupy bytes 9 to 12.
    const size_t digits = line.find('1');
    std::vector<const GlyphQuad*> number;
    for (int i = 0; i < 4; ++i) number.push_back(QuadOf(layout, int(digits) + i));
    for (int i = 0; i < 4; ++i) ASSERT_NE(number[size_t(i)], nullptr);
    for (int i = 0; i + 1 < 4; ++i)
        EXPECT_LT(number[size_t(i)]->x0, number[size_t(i) + 1]->x0) << "digit " << i;
    // The words around it read right to left: the first word right of the
    // number, the last one left of it.
    EXPECT_GT(QuadOf(layout, 0)->x0, number[3]->x0);
    EXPECT_LT(QuadOf(layout, int(line.find("\u05E9")))->x0, number[0]->x0);
}

// Byte offsets where ICU sees a Thai word start or end.
std::set<int> ThaiWordBoundaries(const std::string& utf8) {
    std::u16string utf16;
    std::vector<int> bytes;                        // byte offset of each UTF-16 unit
    for (size_t i = 0; i < utf8.size(); i += 3) {  // all Thai: three bytes, one unit each
        // For the bytes E0 B8 A2 the masks leave 0, 0x38 and 0x22, which combine to 0x0E00 + 0x22
        // = U+0E22. Masking also removes the sign extension of a signed char.
        const char32_t c =
            char32_t((utf8[i] & 0x0F) << 12 | (utf8[i + 1] & 0x3F) << 6 | (utf8[i + 2] & 0x3F));
        utf16.push_back(char16_t(c));
        bytes.push_back(int(i));
    }
    // ICU also reports the end of the text as a boundary, at an index one past the last unit, so
    // the table needs an entry for it.
    bytes.push_back(int(utf8.size()));
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* words = ubrk_open(UBRK_WORD, "th", reinterpret_cast<const UChar*>(utf16.data()),
                                      int32_t(utf16.size()), &status);
    std::set<int> out;
    // An empty set makes the caller's size check fail, so a missing break iterator cannot pass
    // unnoticed.
    if (U_FAILURE(status)) return out;
    for (int32_t p = ubrk_first(words); p != UBRK_DONE; p = ubrk_next(words)) out.insert(bytes[size_t(p)]);
    ubrk_close(words);
    return out;
}

TEST_F(TextEngineTest, ThaiWithoutSpacesBreaksOnlyAtWordBoundaries) {
    text_.SetLanguage("th");
    const std::string thai =
        "\u0E22\u0E34\u0E19\u0E14\u0E35\u0E15\u0E49\u0E2D\u0E19\u0E23\u0E31\u0E1A\u0E2A\u0E39\u0E48"
        "\u0E2A\u0E27\u0E19\u0E2A\u0E31\u0E15\u0E27\u0E4C\u0E02\u0E2D\u0E07\u0E40\u0E23\u0E32"
        "\u0E17\u0E38\u0E01\u0E04\u0E19";  // "welcome to our zoo, everyone"
    const std::set<int> words = ThaiWordBoundaries(thai);
    // The start and end of the text alone would give two entries. Requiring more than five shows
    // that ICU really found words inside the unspaced text.
    ASSERT_GT(words.size(), 5u);
    // Different widths push the breaks to different places. The height of 1000 leaves ample room,
    // so only the width shapes the lines.
    for (float width : {70.f, 110.f, 160.f}) {
        const TextLayout& layout = text_.Layout(Params(thai, width, 1000, 20));
        EXPECT_GE(layout.lineCount, 2) << width;
        for (int start : LineStarts(layout))
            EXPECT_TRUE(words.count(start))
                << "a line starts inside a word at byte " << start << " (width " << width << ")";
        for (const GlyphQuad& q : layout.quads) EXPECT_LE(q.x1, width + 1) << width;
    }
}

TEST_F(TextEngineTest, CjkBreaksBetweenCharactersButNeverBeforeClosingPunctuation) {
    text_.SetLanguage("ja");
    // Seven ideographs fill the 140-pixel line exactly; the punctuation
    // would start the next line if nothing held it back.
    for (const char* closing : {"\u3002", "\u3001", "\u300D", "\uFF09", "\uFF01"}) {
        // Each character takes three bytes, so the seventh starts at byte 18 and the punctuation
        // at byte 21. At size 20, seven characters use 7 x 20 = 140 pixels and leave no room for
        // an eighth.
        const std::string text = std::string("\u4ECA\u65E5\u306F\u826F\u3044\u5929\u6C17") + closing +
                                 "\u660E\u65E5\u3082\u6674\u308C\u308B";
        const TextLayout& layout = text_.Layout(Params(text, 140, 1000, 20));
        const std::vector<int> starts = LineStarts(layout);
        ASSERT_GE(starts.size(), 2u) << closing;
        // The last ideograph moves down with the punctuation: the break falls
        // between two ideographs.
        EXPECT_EQ(starts[1], 18) << closing;
        for (int start : starts) EXPECT_NE(start, 21) << closing << " starts a line";
    }
}

TEST_F(TextEngineTest, LatinNeverSplitsAWordThatFits) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    for (float width : {90.f, 130.f, 180.f, 250.f}) {
        const TextLayout& layout = text_.Layout(Params(text, width, 1000, 20));
        EXPECT_TRUE(layout.fits) << width;
        EXPECT_GE(layout.lineCount, 2) << width;
        // A line may start at byte 0 or directly after a space, so the space at a break counts
        // with the line above.
        for (int start : LineStarts(layout))
            EXPECT_TRUE(start == 0 || text[size_t(start) - 1] == ' ')
                << "split at byte " << start << ", width " << width;
        for (const GlyphQuad& q : layout.quads) EXPECT_LE(q.x1, width + 1) << width;
    }
    // A word wider than the box is the one exception: cut to fit, and
    // reported as not fitting (best fit shrinks it instead).
    const TextLayout& longWord = text_.Layout(Params("Supercalifragilisticexpialidocious", 100, 1000, 20));
    EXPECT_GE(longWord.lineCount, 2);
    EXPECT_FALSE(longWord.fits);
    // The box is 100 wide, with the same one pixel of slack as above.
    for (const GlyphQuad& q : longWord.quads) EXPECT_LE(q.x1, 101);
}

TEST_F(TextEngineTest, AnUnknownFontFallsBackToTheDefaultChainLoggedOnce) {
    // The capture has to exist before the first layout, since the message is expected only once.
    LogCapture log;
    TextLayoutParams p = Params("Hello");
    p.font = "Fonts/NoSuchFont";
    EXPECT_EQ(text_.Layout(p).quads.size(), 5u);
    // New text cannot be answered from the layout cache, so the missing font is looked up again
    // without a second message. The space draws no quad, which leaves 5 + 5 = 10.
    p.text = "Hello again";
    EXPECT_EQ(text_.Layout(p).quads.size(), 10u);
    EXPECT_EQ(log.Count("Fonts/NoSuchFont"), 1);

    p.font = "Fonts/NotoSans-Bold";  // a real one goes first
    EXPECT_NE(text_.FaceFor(U'A', p.font).find("NotoSans-Bold"), std::string::npos);
    EXPECT_NE(text_.FaceFor(U'A').find("Comfortaa"), std::string::npos);
}

TEST_F(TextEngineTest, JapaneseAndChineseDrawTheSameHanCharacterDifferently) {
    TextLayoutParams p = Params("\u76F4\u9AA8", 60, 40, 28);  // shapes that differ by region
    text_.SetLanguage("ja");
    const ImageRgba ja = RenderTextImage(text_, p, {0, 0, 0, 1}, {1, 1, 1, 1});
    // The parameters stay the same and only the language changes, so a cached Japanese layout must
    // not be reused here.
    text_.SetLanguage("zh-Hans");
    const ImageRgba zh = RenderTextImage(text_, p, {0, 0, 0, 1}, {1, 1, 1, 1});
    // Makes sure that some font covers the character, so the comparison is not about missing
    // glyphs.
    EXPECT_NE(text_.FaceFor(U'\u76F4'), "");
    EXPECT_NE(ja.pixels, zh.pixels);
}

TEST_F(TextEngineTest, AlignmentPlacesTheTextInTheBox) {
    constexpr float W = 300, H = 200;
    TextLayoutParams p = Params("Hello\nworld", W, H, 24);
    // Upper left means no shift, so these positions are the zero point from which the other
    // anchors are measured.
    const TextLayout base = text_.LayoutUncached(p);  // upper left
    ASSERT_FALSE(base.quads.empty());
    struct Case {
        TextAnchor anchor;
        float column, row;  // 0, 0.5, 1 of the free space
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},        {TextAnchor::UpperCenter, .5f, 0},
        {TextAnchor::UpperRight, 1, 0},       {TextAnchor::MiddleLeft, 0, .5f},
        {TextAnchor::MiddleCenter, .5f, .5f}, {TextAnchor::MiddleRight, 1, .5f},
        {TextAnchor::LowerLeft, 0, 1},        {TextAnchor::LowerCenter, .5f, 1},
        {TextAnchor::LowerRight, 1, 1},
    };
    for (const Case& c : cases) {
        p.alignment = c.anchor;
        const TextLayout layout = text_.LayoutUncached(p);
        ASSERT_EQ(layout.quads.size(), base.quads.size());
        // The free height is what the text block leaves of the box. A row of 0.5 moves the block
        // down by half of it, and a row of 1 by all of it.
        const float dy = c.row * (H - base.height);
        for (size_t i = 0; i < layout.quads.size(); ++i) {
            const GlyphQuad &q = layout.quads[i], &b = base.quads[i];
            // Each line moves by its own free space ("Hello" and "world"
            // differ in width), the whole block by the height's.
            float lineWidth = 0;
            // Lines in the base layout start at the left edge, so the largest x1 on a line stands
            // for its width. That is a glyph edge, which is why the horizontal check allows more
            // slack than the vertical one.
            for (const GlyphQuad& o : base.quads)
                if (o.line == b.line) lineWidth = std::max(lineWidth, o.x1);
            EXPECT_NEAR(q.y0 - b.y0, dy, 1.0f) << int(c.anchor);
            EXPECT_NEAR(q.x0 - b.x0, c.column * (W - lineWidth), 3.0f) << int(c.anchor);
        }
    }
}

TEST_F(TextEngineTest, BestFitTakesTheLargestSizeThatFits) {
    TextLayoutParams p = Params("A rather long label that has to shrink to fit its box", 200, 60);
    p.bestFit = true;
    p.bestFitMinSize = 10;
    p.bestFitMaxSize = 40;
    const TextLayout& shrunk = text_.Layout(p);
    EXPECT_LT(shrunk.fontSize, 40);
    EXPECT_GT(shrunk.fontSize, 10);
    EXPECT_TRUE(shrunk.fits);
    EXPECT_LE(shrunk.height, 60.5f);
    // Shows that the chosen size is the largest: the same text and box at one size more, with best
    // fit off, must no longer fit.
    TextLayoutParams bigger = p;
    bigger.bestFit = false;
    bigger.fontSize = shrunk.fontSize + 1;
    EXPECT_FALSE(text_.LayoutUncached(bigger).fits);

    p.text = "OK";
    // Short text stops at the maximum size even though the box has room for more.
    EXPECT_EQ(text_.Layout(p).fontSize, 40);
    p.text = "Nothing fits in here";
    // In a 5 by 5 box the search ends at the minimum size, and fits tells the caller that the text
    // still overflows.
    p.width = p.height = 5;
    EXPECT_EQ(text_.Layout(p).fontSize, 10);
    EXPECT_FALSE(text_.Layout(p).fits);
}

TEST_F(TextEngineTest, WrapOffKeepsOneLinePerParagraph) {
    TextLayoutParams p = Params("a line much longer than its box", 100, 100);
    p.wrap = false;
    const TextLayout& one = text_.Layout(p);
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_GT(one.width, 100);
    EXPECT_FALSE(one.fits);
    // All three line endings separate paragraphs, and \r\n counts as one. Counting it twice would
    // give five lines.
    p.text = "one\ntwo\r\nthree\rfour";
    EXPECT_EQ(text_.Layout(p).lineCount, 4);
}

TEST_F(TextEngineTest, EmptyAndDamagedTextDoNotBreakTheLayout) {
    const TextLayout& empty = text_.Layout(Params(""));
    EXPECT_EQ(empty.lineCount, 0);
    EXPECT_TRUE(empty.quads.empty());
    EXPECT_EQ(empty.width, 0);
    const TextLayout& blank = text_.Layout(Params("\n"));
    // A lone newline separates two empty paragraphs, which take up height but draw nothing.
    EXPECT_EQ(blank.lineCount, 2);
    EXPECT_TRUE(blank.quads.empty());
    EXPECT_GT(blank.height, 0);

    // A box gone wrong upstream (NaN, negative) lays out as an empty box.
    const size_t cached = text_.LayoutCacheSize();
    // NaN never equals itself, so a key holding the raw width would miss on each call and add two
    // entries. Growth by exactly one shows that the second call found the first one's layout.
    for (int i = 0; i < 2; ++i) {
        const TextLayout& odd = text_.Layout(Params("Hello", std::nanf(""), -5));
        EXPECT_EQ(odd.lineCount, 1);
        for (const GlyphQuad& q : odd.quads) EXPECT_TRUE(std::isfinite(q.x0) && std::isfinite(q.y0));
    }
    EXPECT_EQ(text_.LayoutCacheSize(), cached + 1);

    // Damaged bytes are drawn as the replacement character, so the offsets expected below depend
    // on a font that has it.
    ASSERT_NE(text_.FaceFor(kReplacementCharacter), "");
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<int> drawn;  // byte offsets of what shows, in order
    };
    // Bytes that can't begin a valid sequence are replaced one by one, so C0 AF gives quads at 0
    // and 1. The cut-off sequence E4 B8 gives a single one at 2. Some literals are split because a
    // hex escape would otherwise swallow the following b as another digit.
    const Case cases[] = {
        {"lone continuation",
         "a\x80"
         "b",
         {0, 1, 2}},
        {"overlong", "\xC0\xAFz", {0, 1, 2}},
        {"truncated", "ab\xE4\xB8", {0, 1, 2}},
        {"control bytes dropped",
         "a\x01\x7F"
         "b",
         {0, 3}},
        {"only garbage", "\xFF\xFE\xFD", {0, 1, 2}},
    };
    for (const Case& c : cases) {
        const TextLayout& layout = text_.Layout(Params(c.bytes));
        std::vector<int> drawn;
        for (const GlyphQuad& q : layout.quads) drawn.push_back(q.cluster);
        EXPECT_EQ(drawn, c.drawn) << c.name;
    }
}

TEST_F(TextEngineTest, TheCacheReturnsTheSameLayoutAndStaysBounded) {
    TextEngine::Options options;
    options.layoutCacheEntries = 3;
    TextEngine text(options);
    const TextLayoutParams p = Params("Score: 120");
    const TextLayout* first = &text.Layout(p);
    // Comparing addresses proves that the stored layout itself came back, not an equal one built
    // again.
    EXPECT_EQ(&text.Layout(p), first);
    EXPECT_EQ(text.LayoutCacheSize(), 1u);
    text.SetLanguage("ja");  // the language is part of the key
    text.Layout(p);
    EXPECT_EQ(text.LayoutCacheSize(), 2u);
    std::vector<std::string> labels;
    for (int i = 0; i < 10; ++i) labels.push_back("Level " + std::to_string(i));
    // Ten different labels pass through three slots, so older entries have to be dropped.
    for (const std::string& label : labels) text.Layout(Params(label));
    EXPECT_EQ(text.LayoutCacheSize(), 3u);
}

TEST_F(TextEngineTest, ACachedLayoutSurvivesAnAtlasReset) {
    TextEngine::Options options;
    options.atlasPageSize = 128;
    options.atlasMaxPages = 1;
    TextEngine text(options);
    const TextLayoutParams label = Params("Pawtrove", 400, 100, 30);
    text.Layout(label);
    // Enough other glyphs to overflow the one small page.
    text.Layout(Params("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 2000, 100, 40));
    // Without a reset the cached label would still be valid and the checks below would prove
    // nothing.
    ASSERT_GT(text.Atlas().Generation(), 0u);

    // The cached quads point at atlas positions from before the reset, so the engine must place
    // the glyphs again and update the layout's generation before returning it.
    const TextLayout& again = text.Layout(label);
    EXPECT_EQ(again.atlasGeneration, text.Atlas().Generation());
    ASSERT_EQ(again.quads.size(), 8u);
    for (const GlyphQuad& q : again.quads) {
        ASSERT_LT(q.page, text.Atlas().PageCount());
        // The quad's texels hold ink, so they are this glyph, not a stale spot.
        const AtlasPage& page = text.Atlas().Page(q.page);
        int ink = 0;
        // Texture coordinates are fractions of the page, so multiplying by its size gives texel
        // rows and columns. With a size of 128, v0 = 0.25 is row 32. A texel counts as ink when
        // its value is above 128.
        for (int y = int(q.v0 * float(page.size)); y < int(q.v1 * float(page.size)); ++y)
            for (int x = int(q.u0 * float(page.size)); x < int(q.u1 * float(page.size)); ++x)
                ink += page.pixels[size_t(y) * size_t(page.size) + size_t(x)] > 128;
        EXPECT_GT(ink, 0) << q.cluster;
    }
}

}  // namespace
}  // namespace engine
