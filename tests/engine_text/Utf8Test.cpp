/*
 * Checks that UTF-8 decoding turns well-formed bytes into code points and each bad piece into one
 * replacement character, and that the optional offsets lead back to the source bytes.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr char32_t R = kReplacementCharacter;

struct Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

TEST(Utf8Test, DecodesWellFormedAndReplacesEachBadSubpart) {
    // E4 B8 is a valid but unfinished start, so it gives one replacement; 80 cannot follow E0, so
    // E0 80 AF gives three.
    const Case cases[] = {
        {"ascii and multibyte", "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", U"a\u00E9\u4E2D\U0001F600"},
        {"lone continuation bytes",
         "a\x80\xBF"
         "b",
         {U'a', R, R, U'b'}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"overlong three-byte", "\xE0\x80\xAF", {R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"truncated at the end", "ab\xE4\xB8", {U'a', U'b', R}},
        {"truncated before ascii", "\xE4\xB8z", {R, U'z'}},
        {"bytes that never appear", "\xFE\xFF", {R, R}},
        {"empty", "", U""},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.name;
}

TEST(Utf8Test, OffsetsPointAtEachCodePointsFirstByte) {
    std::vector<uint32_t> offsets;
    // The stray 80 at byte 3 gets an offset like any character, keeping both results equally long.
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\x80\xE4\xB8\xAD", &offsets), (std::u32string{U'a', 0xE9, R, 0x4E2D}));
    EXPECT_EQ(offsets, (std::vector<uint32_t>{0, 1, 3, 4}));
}

}  // namespace
}  // namespace engine
