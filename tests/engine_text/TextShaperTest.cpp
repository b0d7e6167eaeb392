// Shaping below the layout: which face each run gets and which glyphs
// HarfBuzz picks.
#include "engine/text/TextShaper.h"

#include <gtest/gtest.h>

#include "TextFixture.h"
#include "engine/text/FontSet.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

class TextShaperTest : public TextTest {
  protected:
    const TextShaper::Paragraph& Shape(std::string_view utf8, std::string_view language = "en") {
        fonts_.SetLanguage(language);
        shaper_.Shape(DecodeUtf8(utf8), fonts_.Chain(""), language, false);
        return shaper_.Paragraphs().at(0);
    }
    // The glyph drawing the character at a code point offset.
    static uint32_t GlyphAt(const TextShaper::Paragraph& p, int cluster) {
        for (const auto& g : p.glyphs)
            if (g.cluster == cluster) return g.id;
        return 0;
    }
    static std::string FaceAt(const TextShaper::Paragraph& p, int cluster) {
        for (const auto& run : p.runs)
            if (cluster >= run.start && cluster < run.end) return run.face->path;
        return "";
    }

    FontSet fonts_;
    LineBreaker breaker_;
    TextShaper shaper_{breaker_};
};

TEST_F(TextShaperTest, ArabicLettersTakeTheirJoinedForms) {
    // ب ي ت: initial, medial, final inside the word; each alone is isolated.
    const char* letters[] = {"\u0628", "\u064A", "\u062A"};
    uint32_t isolated[3];
    for (int i = 0; i < 3; ++i) isolated[i] = GlyphAt(Shape(letters[i], "ar"), 0);
    const auto& word = Shape("\u0628\u064A\u062A", "ar");
    ASSERT_EQ(word.runs.size(), 1u);
    EXPECT_EQ(word.runs[0].level & 1, 1) << "Arabic runs right to left";
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(isolated[i], 0u);
        EXPECT_NE(GlyphAt(word, i), isolated[i]) << "letter " << i << " was not joined";
    }
}

TEST_F(TextShaperTest, CharactersMissingFromTheFirstFontFallThroughTheChain) {
    // Latin in the rounded font, the Thai letter in the Thai font; the space
    // stays with the face before it.
    const auto& p = Shape("Hi \u0E01!");
    EXPECT_NE(FaceAt(p, 0).find("Comfortaa"), std::string::npos);
    EXPECT_EQ(FaceAt(p, 2), FaceAt(p, 0));
    EXPECT_NE(FaceAt(p, 3).find("Thai"), std::string::npos);
    for (const auto& g : p.glyphs) EXPECT_NE(g.id, 0u) << "a missing-glyph box at " << g.cluster;

    // A mark stays in its base's cluster: a Vietnamese letter with a
    // combining accent is not split across fonts.
    const auto& vi = Shape("a\u0301", "vi");
    EXPECT_EQ(vi.runs.size(), 1u);
}

TEST_F(TextShaperTest, TheLanguagePicksTheCjkFace) {
    struct Case {
        const char* language;
        int face;
    };
    const Case cases[] = {{"ja", 0},      {"ko", 1},    {"zh", 2},    {"zh-Hans", 2}, {"zh_CN", 2},
                          {"zh-Hant", 3}, {"zh-TW", 3}, {"zh-HK", 3}, {"en", 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(FontSet::CjkFaceIndex(c.language), c.face) << c.language;
        fonts_.SetLanguage(c.language);
        const FontFace* han = nullptr;
        for (const FontFace* f : fonts_.Chain(""))
            if (f->Has(U'\u76F4')) {
                han = f;
                break;
            }
        ASSERT_NE(han, nullptr) << c.language;
        EXPECT_EQ(han->index, c.face) << c.language;
    }
}

}  // namespace
}  // namespace engine
