// Parsing: what a broken data file reports, and how numbers at the edges come out.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/Json.h"

namespace {

using engine::JsonError;
using engine::ParseJson;

struct BrokenCase {
    const char* name;
    // A std::string rather than a char pointer, because two of the cases hold a NUL byte in the
    // middle and give their length explicitly.
    std::string text;
    int line;
    int column;
    std::string message;  // must appear in the error message
};

// Lines and columns start at 1. Input that ends too early is reported one past its last character:
// {"a": 1 has seven, so column 8. A wrong token is reported where it begins, as the 3 in [1, 2 3]
// at column 7, but a fault inside a string points at the character itself, as the q of the bad
// escape at column 10.
TEST(JsonParse, BrokenDocumentsReportLineColumnAndProblem) {
    const BrokenCase cases[] = {
        {"empty", "", 1, 1, "empty document"},
        {"whitespace only", " \n\t \r\n  ", 3, 3, "empty document"},
        {"bom only", "\xEF\xBB\xBF", 1, 1, "empty document"},
        {"truncated object", "{\"a\": 1", 1, 8, "unexpected end of input"},
        {"truncated nested", "{\"a\": [1, {\"b\": ", 1, 17, "unexpected end of input"},
        {"missing comma between members", "{\n  \"a\": 1\n  \"b\": 2\n}", 3, 3, "expected ',' or '}'"},
        {"missing comma between elements", "[1, 2 3]", 1, 7, "expected ',' or ']'"},
        {"missing colon", "{\"a\" 1}", 1, 6, "expected ':'"},
        {"trailing comma in array", "[1,]", 1, 4, "unexpected ']'"},
        {"trailing comma in object", "{\"a\":1,}", 1, 8, "expected string literal"},
        {"unquoted key", "{a: 1}", 1, 2, "invalid literal; expected string literal"},
        {"trailing document", "{} {}", 1, 4, "expected end of input"},
        {"trailing word", "{}\n  oops", 2, 3, "invalid literal; expected end of input"},
        {"misspelt literal", "{\"on\": tru}", 1, 8, "invalid literal"},
        {"bad escape", "{\"a\": \"x\\q\"}", 1, 10, "forbidden character after backslash"},
        {"unterminated string", "[\"abc", 1, 6, "missing closing quote"},
        {"raw newline in string", "[\"a\nb\"]", 1, 4, "control character"},
        {"invalid utf-8 in string", "[\"\xFF\"]", 1, 3, "ill-formed UTF-8"},
        {"comment", "// levels\n{}", 1, 1, "invalid literal"},
        {"bom then error, column counts after the bom", "\xEF\xBB\xBF{\"a\" 1}", 1, 6, "expected ':'"},
        // The column counts characters: "ä" is two bytes but one column.
        {"column counts utf-8 characters", "{\"näme\": tru}", 1, 10, "invalid literal"},
        {"number too big for a double", "{\"a\": [1e400]}", 1, 8, "number out of range: 1e400"},
        {"nul byte after the document", std::string("[1, 2]\0{\"junk\"", 15), 1, 7, "NUL byte"},
        {"nul byte inside a string", std::string("[\"a\0\"]", 6), 1, 4, "control character"},
        {"deep nesting", std::string(100000, '['), 1, 513, "nested deeper than 512 levels"},
    };
    for (const BrokenCase& c : cases) {
        // Puts the case name into the failure messages of this pass, since the checks on line and
        // column do not mention it.
        SCOPED_TRACE(c.name);
        JsonError err;
        EXPECT_FALSE(ParseJson(c.text, &err).has_value());
        EXPECT_EQ(err.line, c.line);
        EXPECT_EQ(err.column, c.column);
        EXPECT_NE(err.message.find(c.message), std::string::npos) << err.message;
        // One plain line, without nlohmann's own byte-counted position or exception tag.
        EXPECT_EQ(err.message.find('\n'), std::string::npos) << err.message;
        EXPECT_EQ(err.message.find("json.exception"), std::string::npos) << err.message;
        EXPECT_EQ(err.message.find("last read"), std::string::npos) << err.message;
        // A null error pointer must be accepted too; the failure then shows only in the empty
        // optional.
        EXPECT_FALSE(ParseJson(c.text, nullptr).has_value());
    }
}

// A line of 0 marks an error without a place in the text, such as running out of memory, and
// ToString then leaves the position out.
TEST(JsonParse, ErrorLineNamesSourceLineAndColumn) {
    const JsonError err{3, 14, "expected ',' or '}'"};
    EXPECT_EQ(err.ToString("Data/UnlockInfo"), "Data/UnlockInfo: line 3, column 14: expected ',' or '}'");
    const JsonError noPlace{0, 0, "could not parse: out of memory"};
    EXPECT_EQ(noPlace.ToString("Data/UnlockInfo"), "Data/UnlockInfo: could not parse: out of memory");
}

TEST(JsonParse, NestingLimitCountsOnlyRealBrackets) {
    const int limit = engine::kMaxJsonDepth;
    // The text is one array inside another and nothing else, so a compact dump has to give back
    // exactly the same characters.
    const std::string atLimit = std::string(limit, '[') + std::string(limit, ']');
    const auto deepest = ParseJson(atLimit, nullptr);
    ASSERT_TRUE(deepest.has_value());
    // Copying and dumping recurse once per level; at the limit that must still be safe (this is
    // the case the sanitizer build's larger frames would show).
    const engine::JsonWriter copy = *deepest->Raw();
    EXPECT_EQ(engine::DumpJson(copy), atLimit);

    JsonError err;
    const std::string overLimit = "{\"a\":" + std::string(limit, '[') + std::string(limit, ']') + "}";
    EXPECT_FALSE(ParseJson(overLimit, &err).has_value());
    EXPECT_EQ(err.column, 5 + limit);  // the last "[": the object plus 512 arrays is one too many

    // Brackets inside strings, escaped quotes included, are text.
    const std::string inText = "[\"\\\"" + std::string(5000, '[') + "\"]";
    const auto doc = ParseJson(inText, nullptr);
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ((*doc)[0].AsString().size(), 5001u);
}

TEST(JsonParse, ByteOrderMarkIsSkipped) {
    const auto doc = ParseJson("\xEF\xBB\xBF{\"moves\": 12}", nullptr);
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->Get("moves").AsInt(), 12);
}

TEST(JsonParse, ScalarDocumentsAreDocuments) {
    const auto number = ParseJson("  42 \n", nullptr);
    ASSERT_TRUE(number.has_value());
    EXPECT_EQ(number->AsInt(), 42);
    // A literal null is a successful parse: the optional is filled and the value exists, which
    // keeps it apart from a failed parse and from a missing member.
    const auto null = ParseJson("null", nullptr);
    ASSERT_TRUE(null.has_value());
    EXPECT_TRUE(null->Exists());
    EXPECT_TRUE(null->IsNull());
}

// Each row: a number as written, and what every typed read makes of it (nullopt: the default stays).
struct NumberCase {
    const char* text;
    std::optional<int> asInt;
    std::optional<std::int64_t> asInt64;
    std::optional<double> asDouble;
    std::optional<float> asFloat;
};

TEST(JsonParse, NumbersAtTheEdges) {
    // The defaults differ from the expected values below and from one another, so a target that
    // was left alone cannot be mistaken for one that was written.
    constexpr int kIntDefault = -7;
    constexpr std::int64_t kInt64Default = -77;
    constexpr double kDoubleDefault = -0.25;
    constexpr float kFloatDefault = -0.5f;
    // A whole number is accepted for an integer however it is written, so 3.0 and 1e2 fit while
    // 3.5 does not. The range of the target decides next: 2147483648 is one past int but fits
    // int64, 9.3e18 is past the int64 maximum of about 9.22e18, and 1e39 is past the float maximum
    // of about 3.4e38. Rounding to the nearest float is no reason to refuse.
    const NumberCase cases[] = {
        {"2147483647", 2147483647, 2147483647, 2147483647.0, 2147483647.0f},
        {"2147483648", {}, 2147483648LL, 2147483648.0, 2147483648.0f},
        {"-2147483649", {}, -2147483649LL, -2147483649.0, -2147483649.0f},
        {"9223372036854775807", {}, INT64_MAX, 9223372036854775807.0, 9223372036854775807.0f},
        {"-9223372036854775808", {}, INT64_MIN, -9223372036854775808.0, -9223372036854775808.0f},
        // Unsigned beyond int64, then beyond 64 bits (nlohmann makes that one a double).
        {"18446744073709551615", {}, {}, 18446744073709551615.0, 18446744073709551615.0f},
        {"18446744073709551616", {}, {}, 18446744073709551616.0, 18446744073709551616.0f},
        {"3.0", 3, 3, 3.0, 3.0f},
        {"1e2", 100, 100, 100.0, 100.0f},
        {"3.5", {}, {}, 3.5, 3.5f},
        {"-2.5e-3", {}, {}, -2.5e-3, -2.5e-3f},
        {"1e39", {}, {}, 1e39, {}},  // fits a double, not a float
        {"9.3e18", {}, {}, 9.3e18, 9.3e18f},
        {"1e-400", 0, 0, 0.0, 0.0f},  // underflows to zero rather than failing
        {"-0", 0, 0, 0.0, 0.0f},
        {"-0.0", 0, 0, -0.0, -0.0f},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The number is wrapped in an object because Read looks values up by key.
        const auto doc = ParseJson(std::string("{\"n\": ") + c.text + "}", nullptr);
        ASSERT_TRUE(doc.has_value());
        int i = kIntDefault;
        std::int64_t i64 = kInt64Default;
        double d = kDoubleDefault;
        float f = kFloatDefault;
        // The return value tells whether the target was written, and has to agree with the value
        // checks that follow.
        EXPECT_EQ(doc->Read("n", i), c.asInt.has_value());
        EXPECT_EQ(doc->Read("n", i64), c.asInt64.has_value());
        EXPECT_EQ(doc->Read("n", d), c.asDouble.has_value());
        EXPECT_EQ(doc->Read("n", f), c.asFloat.has_value());
        EXPECT_EQ(i, c.asInt.value_or(kIntDefault));
        EXPECT_EQ(i64, c.asInt64.value_or(kInt64Default));
        // These comparisons allow a few units in the last place and treat 0.0 and -0.0 as equal,
        // so the sign of zero needs the separate checks after the loop.
        EXPECT_DOUBLE_EQ(d, c.asDouble.value_or(kDoubleDefault));
        EXPECT_FLOAT_EQ(f, c.asFloat.value_or(kFloatDefault));
    }
    // "-0" is the integer zero; "-0.0" keeps its sign.
    EXPECT_FALSE(std::signbit(ParseJson("-0", nullptr)->AsDouble(1.0)));
    // The fallback 1.0 is positive, so a failed read could not pass for the negative zero.
    EXPECT_TRUE(std::signbit(ParseJson("-0.0", nullptr)->AsDouble(1.0)));
}

}  // namespace
