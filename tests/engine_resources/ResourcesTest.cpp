/*
 * Checks resource loading against real files in a temporary folder: path normalising, lookup by
 * kind, caching, once-only reports, PNG sizes and folder listings. Most tests run on the
 * AssetFolder fixture, which points the resource root at a fresh directory and resets the globals
 * around each test, so a problem reported in one test can be reported again in the next. A test
 * writes files, calls Resources, then checks the returned values together with the lines a
 * LogCapture collected. PngHeader supplies image bytes both to the parser test and to the files
 * behind the image tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "AssetFolder.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

using namespace engine;
using Kind = ResourceKind;
using Strings = std::vector<std::string>;

namespace {

using Resources_ = engine::test::AssetFolder;

TEST_F(Resources_, PathsAreNormalisedOrRefused) {
    using namespace std::string_literals;
    struct Case {
        std::string path;
        std::optional<std::string> want;
    };
    // Backslashes count as separators, and empty or "." segments drop out, so "a\/\b" becomes
    // "a/b". A ".." segment refuses the path even when, as in "a\..\b", it would stay inside the
    // root. The empty path is accepted and stands for the root folder. The s suffix keeps the
    // embedded NUL; a plain literal would end at "a", a valid path.
    const Case cases[] = {
        {"UIPrefab\\UIPlay", "UIPrefab/UIPlay"},
        {"Data/UnlockInfo", "Data/UnlockInfo"},
        {"Data//UnlockInfo", "Data/UnlockInfo"},
        {"a\\/\\b", "a/b"},
        {"./a/./b/", "a/b"},
        {"Music\\", "Music"},
        {"", ""},
        {"a/..b/c..", "a/..b/c.."},  // dots inside a name are just a name
        {"..", std::nullopt},
        {"a/../../b", std::nullopt},
        {"a\\..\\b", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"\\\\server\\share", std::nullopt},
        {"C:\\Windows", std::nullopt},
        {"c:x", std::nullopt},
        {"a\0b"s, std::nullopt},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(Resources::NormalizePath(c.path), c.want) << c.path;
        EXPECT_EQ(log.Lines().size(), c.want ? 0u : 1u) << c.path;
        // Clearing the capture leaves only what the second call logs, which shows that the memory
        // of reported paths is kept apart from the captured lines.
        log.Clear();
        Resources::NormalizePath(c.path);
        EXPECT_TRUE(log.Lines().empty()) << "a refusal is reported once: " << c.path;
    }
}

TEST_F(Resources_, NothingOutsideTheRootIsRead) {
    // The file really exists one level above the root, and writing Data/x.txt creates the Data
    // folder, so these paths would reach it if ".." were followed. Without both files the calls
    // could fail just because nothing was there.
    WriteOutside("secret.txt", "password");
    Write("Data/x.txt", "x");
    for (const char* path : {"../secret", "Data/../../secret", "Data\\..\\..\\secret"}) {
        EXPECT_FALSE(Resources::LoadText(path)) << path;
        EXPECT_FALSE(Resources::Exists(path)) << path;
        EXPECT_TRUE(Resources::List(path, Kind::Text).empty()) << path;
    }
    EXPECT_TRUE(Resources::List("..", Kind::Text).empty());
}

TEST_F(Resources_, TextTriesJsonThenTxtThenBytes) {
    Write("Data/Both.json", "{\"from\": \"json\"}");
    Write("Data/Both.txt", "from txt");
    Write("Data/Plain.txt", "plain");
    // The length is passed because the bytes contain a NUL; without it the string would stop after
    // the first byte.
    Write("Data/Raw.bytes", std::string("\x01\x00\x02", 3));
    // Both Both.json and Both.txt exist, so this pins the order in which extensions are tried.
    EXPECT_EQ(Resources::LoadText("Data/Both"), "{\"from\": \"json\"}");
    EXPECT_EQ(Resources::LoadText("Data\\Plain"), "plain");
    EXPECT_EQ(Resources::LoadText("Data/Raw"), std::string("\x01\x00\x02", 3));
    EXPECT_TRUE(Resources::Exists("Data/Raw"));
    EXPECT_FALSE(Resources::Exists("Data/Raw", Kind::Image));
    EXPECT_FALSE(Resources::Exists("Data"));  // a folder is not a resource
}

TEST_F(Resources_, MissingResourceIsReportedOncePerPath) {
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("Data/Nope"));
    EXPECT_FALSE(Resources::LoadText("Data\\Nope"));  // the same resource
    EXPECT_FALSE(Resources::LoadImage("Icons/Nope"));
    EXPECT_FALSE(Resources::AudioClipPath("Music/Nope"));
    EXPECT_FALSE(Resources::Exists("Data/Other"));  // a question, not a failure
    // Five calls leave three lines: the backslash spelling normalises to a path already reported,
    // and Exists logs nothing.
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Count("\"Data/Nope\""), 1);
    EXPECT_EQ(log.Count("\"Icons/Nope\""), 1);
    EXPECT_EQ(log.Count("\"Music/Nope\""), 1);

    // Clearing the cache also forgets which misses were reported. The capture still holds the
    // first line, so the count below goes from 1 to 2.
    Resources::ClearCache();
    Resources::LoadText("Data/Nope");
    EXPECT_EQ(log.Count("\"Data/Nope\""), 2) << "reported again after the cache is cleared";
}

TEST_F(Resources_, TextsAreCachedUntilCleared) {
    Write("Data/Table.txt", "one");
    EXPECT_EQ(Resources::LoadText("Data/Table"), "one");
    Write("Data/Table.txt", "two");
    // The file on disk already says "two", so the cached text is returned without noticing the
    // change.
    EXPECT_EQ(Resources::LoadText("Data/Table"), "one");
    Resources::ClearCache();
    EXPECT_EQ(Resources::LoadText("Data/Table"), "two");
}

TEST_F(Resources_, MalformedJsonNamesFileLineAndColumnOnce) {
    Write("Data/Bad.json", "{\n  \"a\": 1,\n  \"b\" 2\n}\n");
    LogCapture log;
    EXPECT_FALSE(Resources::LoadJson("Data/Bad"));
    EXPECT_FALSE(Resources::LoadJson("Data/Bad"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count(Root() + "/Data/Bad.json: line 3, column 7"), 1) << log.Lines()[0];
    // The raw text is still there for whoever wants it.
    EXPECT_TRUE(Resources::LoadText("Data/Bad"));

    Write("Data/Good.json", "{\"unlock\": [1, 2]}");
    std::optional<JsonValue> good = Resources::LoadJson("Data/Good");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->Get("unlock").Size(), 2u);
}

// Builds the 33 bytes that open a PNG: 8 of signature, 4 of chunk length, 4 of chunk type, 13 of
// data and 4 of CRC. Width therefore sits at offset 16 and height at 20, which the damaged cases
// below rely on.
std::string PngHeader(uint32_t width, uint32_t height) {
    std::string b("\x89PNG\r\n\x1a\n", 8);
    // PNG stores numbers high byte first: 720 is 0x2D0 and goes out as 00 00 02 D0.
    auto be32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) b.push_back(char((v >> s) & 0xff));
    };
    // The length counts only the chunk's data: 4 bytes of width, 4 of height and 5 more.
    be32(13);
    b += "IHDR";
    be32(width);
    be32(height);
    b += std::string("\x08\x06\x00\x00\x00", 5);  // depth, colour type, methods
    be32(0);                                      // CRC: not checked for the size
    return b;
}

TEST(PngHeader, SizeFromTheIhdrChunk) {
    struct Case {
        std::string bytes;
        std::optional<std::pair<int, int>> want;
    };
    // Each copy breaks one thing: offset 1 is the P of the signature, offset 11 the low byte of
    // the chunk length, and offsets 12 to 15 the chunk type.
    std::string badSignature = PngHeader(4, 4);
    badSignature[1] = 'J';
    std::string otherChunk = PngHeader(4, 4);
    otherChunk.replace(12, 4, "IDAT");
    std::string wrongLength = PngHeader(4, 4);
    wrongLength[11] = 12;
    // The height ends at byte 24, so a cut to 23 bytes must fail. 0x7fffffff is the largest size
    // accepted and still fits the int fields of ImageInfo; one more would not.
    const Case cases[] = {
        {PngHeader(1, 1), std::pair{1, 1}},
        {PngHeader(720, 1280), std::pair{720, 1280}},
        {PngHeader(0x7fffffff, 3), std::pair{0x7fffffff, 3}},
        {PngHeader(0x80000000u, 3), std::nullopt},  // beyond what PNG allows
        {PngHeader(0, 5), std::nullopt},
        {PngHeader(64, 64).substr(0, 23), std::nullopt},  // cut inside the height
        {badSignature, std::nullopt},
        {otherChunk, std::nullopt},
        {wrongLength, std::nullopt},
        {"GIF89a", std::nullopt},
        {"", std::nullopt},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::optional<ImageInfo> got = Resources::ParsePngHeader(cases[i].bytes);
        ASSERT_EQ(got.has_value(), cases[i].want.has_value()) << "case " << i;
        if (got) {
            EXPECT_EQ(std::pair(got->width, got->height), *cases[i].want) << "case " << i;
        }
    }
}

TEST_F(Resources_, ImageSizeFromTheFileAndDamagedImageReportedOnce) {
    // Only zeros follow the header, so there are no pixels to decode; a size of 96 by 48 can only
    // come from the header.
    Write("Icons/Coin.png", PngHeader(96, 48) + std::string(100, '\0'));
    Write("Icons/Fake.png", "not an image at all, just text");
    std::optional<ImageInfo> coin = Resources::LoadImage("Icons\\Coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->width, 96);
    EXPECT_EQ(coin->height, 48);
    EXPECT_EQ(coin->path, Root() + "/Icons/Coin.png");

    LogCapture log;
    EXPECT_FALSE(Resources::LoadImage("Icons/Fake"));
    EXPECT_FALSE(Resources::LoadImage("Icons/Fake"));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("Icons/Fake.png: not a PNG image"), 1);
}

TEST_F(Resources_, FolderListingIsSortedAndFilteredByKind) {
    const char* tmpl = "{\"name\": \"X\", \"components\": []}";
    // Empty files are enough here because audio, font and text entries are listed by name.
    // Templates are told apart by content, so the Animals files need real JSON.
    Write("Music/b.ogg", "");
    Write("Music/a.wav", "");
    Write("Music/a.ogg", "");  // one clip, whichever format
    Write("Music/B.wav", "");
    Write("Music/notes.txt", "");
    Write("Music/.hidden.wav", "");
    Write("Music/.wav", "");
    Write("Music/Old/x.wav", "");  // only the folder itself is listed
    Write("Music/theme.wav.bak", "");
    Write("Animals/Dog.json", "{\"children\": []}");
    Write("Animals/Cat.json", tmpl);
    Write("Animals/Variant.json", "{\"template\": \"Animals/Cat\"}");
    Write("Animals/Stats.json", "{\"name\": \"stats\", \"hp\": 3}");  // a table, not a template
    Write("Animals/Order.json", "[1, 2]");
    Write("Animals/Broken.json", "{\"children\": [");
    Write("Animals/Cat.png", PngHeader(8, 8));
    Write("Fonts/Rounded.ttf", "");
    Write("Fonts/Noto.otf", "");
    Write("Top.txt", "");

    // Names sort by byte value, so "B" comes before "a", and a.wav and a.ogg merge into one entry.
    // Dot files, subfolders and the .bak file stay out.
    EXPECT_EQ(Resources::List("Music", Kind::Audio), (Strings{"Music/B", "Music/a", "Music/b"}));
    EXPECT_EQ(Resources::List("Music\\", Kind::Text), (Strings{"Music/notes"}));
    EXPECT_EQ(Resources::List("Fonts", Kind::Font), (Strings{"Fonts/Noto", "Fonts/Rounded"}));
    EXPECT_EQ(Resources::List("Animals", Kind::Image), (Strings{"Animals/Cat"}));
    EXPECT_EQ(Resources::List("", Kind::Text), (Strings{"Top"}));

    LogCapture log;
    // A JSON file counts as a template when it is an object with members such as "components",
    // "children" or "template". Stats has none of them and Order is an array.
    EXPECT_EQ(Resources::List("Animals", Kind::Template),
              (Strings{"Animals/Cat", "Animals/Dog", "Animals/Variant"}));
    EXPECT_EQ(log.Count("Animals/Broken.json: line 1"), 1) << "a damaged template is not dropped silently";
    // As text, all six JSON files count, including the table, the array and the damaged one.
    EXPECT_EQ(Resources::List("Animals", Kind::Text).size(), 6u);
    EXPECT_TRUE(Resources::Exists("Animals/Cat", Kind::Template));
    EXPECT_FALSE(Resources::Exists("Animals/Stats", Kind::Template));
    EXPECT_EQ(Resources::FilePath("Fonts/Noto", Kind::Font), Root() + "/Fonts/Noto.otf");

    EXPECT_TRUE(Resources::List("NoSuchFolder", Kind::Audio).empty());
    EXPECT_TRUE(Resources::List("Top", Kind::Text).empty());  // a file, not a folder
    EXPECT_EQ(log.Lines().size(), 1u) << "listing a missing folder is a question, not a failure";
}

}  // namespace
