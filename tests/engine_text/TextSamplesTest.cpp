// One sample per script the game ships, laid out, checked for missing
// glyphs and written as PNG into Testing/text-output/ for people to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "TextFixture.h"
#include "engine/text/FontSet.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/TextImage.h"
#include "engine/text/TextShaper.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// The language tag selects fonts for both the shaper and the text engine. The file name serves
// twice, as the stem of the PNG and as the label in failure messages.
struct Sample {
    const char* language;
    const char* file;
    const char* text;
};

// Both the Chinese samples and the Japanese one contain U+76F4, whose shape differs by region, so
// their pictures show whether the language picked the right face. The Arabic and Hebrew samples
// end in digits to mix directions within a line.
const Sample kSamples[] = {
    {"en", "latin", "Claim the board, collect every animal! 1234"},
    {"ru", "cyrillic",
     "\u0421\u043E\u0431\u0435\u0440\u0438 \u0432\u0441\u0435\u0445 \u0437\u0432\u0435\u0440\u0435\u0439 "
     "\u0432 \u0437\u043E\u043E\u043F\u0430\u0440\u043A\u0435!"},
    {"el", "greek",
     "\u039A\u03B1\u03BB\u03CE\u03C2 \u03AE\u03C1\u03B8\u03B1\u03C4\u03B5 \u03C3\u03C4\u03BF "
     "\u03B6\u03C9\u03BF\u03BB\u03BF\u03B3\u03B9\u03BA\u03CC \u03BA\u03AE\u03C0\u03BF!"},
    {"vi", "vietnamese",
     "Ch\u00E0o m\u1EEBng b\u1EA1n \u0111\u1EBFn v\u01B0\u1EDDn th\u00FA! Ti\u1EBFng Vi\u1EC7t"},
    {"ar", "arabic",
     "\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645 \u0641\u064A \u062D\u062F\u064A\u0642\u0629 "
     "\u0627\u0644\u062D\u064A\u0648\u0627\u0646 2024"},
    {"he", "hebrew",
     "\u05D1\u05E8\u05D5\u05DB\u05D9\u05DD \u05D4\u05D1\u05D0\u05D9\u05DD \u05DC\u05D2\u05DF "
     "\u05D4\u05D7\u05D9\u05D5\u05EA 123"},
    {"th", "thai",
     "\u0E22\u0E34\u0E19\u0E14\u0E35\u0E15\u0E49\u0E2D\u0E19\u0E23\u0E31\u0E1A\u0E2A\u0E39\u0E48\u0E2A\u0E27"
     "\u0E19\u0E2A\u0E31\u0E15\u0E27\u0E4C\u0E02\u0E2D\u0E07\u0E40\u0E23\u0E32"},
    {"zh-Hans", "chinese-sc",
     "\u6B22\u8FCE\u6765\u5230\u52A8\u7269\u56ED\uFF01\u76F4\u9AA8\u6536\u96C6\u6240\u6709\u52A8\u7269"
     "\u3002"},
    {"zh-Hant", "chinese-tc",
     "\u6B61\u8FCE\u4F86\u5230\u52D5\u7269\u5712\uFF01\u76F4\u9AA8\u6536\u96C6\u6240\u6709\u52D5\u7269"
     "\u3002"},
    {"ja", "japanese",
     "\u52D5\u7269\u5712\u3078\u3088\u3046\u3053\u305D\uFF01\u76F4\u9AA8\u3059\u3079\u3066\u306E\u52D5\u7269"
     "\u3092\u96C6\u3081\u3088\u3046\u3002"},
    {"ko", "korean",
     "\uB3D9\uBB3C\uC6D0\uC5D0 \uC624\uC2E0 \uAC83\uC744 \uD658\uC601\uD569\uB2C8\uB2E4! \uBAA8\uB4E0 "
     "\uB3D9\uBB3C\uC744 \uBAA8\uC73C\uC138\uC694."},
};

using TextSamplesTest = TextTest;

TEST_F(TextSamplesTest, EveryScriptIsCoveredAndRendered) {
    const std::filesystem::path out = std::filesystem::path(PAWTROVE_BINARY_DIR) / "Testing" / "text-output";
    std::filesystem::create_directories(out);
    FontSet fonts;
    LineBreaker breaker;
    TextShaper shaper(breaker);
    // Each sample takes two routes: a local font set and shaper expose the glyph ids, then the
    // fixture's engine lays out and draws the same text.
    for (const Sample& s : kSamples) {
        fonts.SetLanguage(s.language);
        shaper.Shape(DecodeUtf8(s.text), fonts.Chain(""), s.language, false);
        // Glyph 0 is the missing-glyph box in OpenType fonts, so a nonzero id means some face in
        // the chain covers the character.
        for (const auto& p : shaper.Paragraphs())
            for (const auto& g : p.glyphs)
                EXPECT_NE(g.id, 0u) << s.file << ": no font has the character at " << g.cluster;

        text_.SetLanguage(s.language);
        TextLayoutParams params = Params(s.text, 440, 150, 30);
        params.alignment = TextAnchor::MiddleCenter;
        const ImageRgba image = RenderTextImage(text_, params, {0.18f, 0.2f, 0.35f, 1}, {1, 0.97f, 0.9f, 1});
        int ink = 0;
        // Steps by four to read the first channel of each pixel. The dark colour has red 0.18,
        // about 46 of 255, and the light one 255, so a limit of 128 separates them.
        for (size_t i = 0; i < image.pixels.size(); i += 4) ink += image.pixels[i] < 128;
        EXPECT_GT(ink, 200) << s.file;
        // The checks above do not stop the test, so the picture is written even for a sample that
        // failed them.
        std::string error;
        EXPECT_TRUE(WritePng((out / (std::string(s.file) + ".png")).string(), image, &error)) << error;
    }
}

}  // namespace
}  // namespace engine
