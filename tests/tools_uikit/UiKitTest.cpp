// The UI kit as the screens will load it: the files the generator writes,
// checked against its catalogue and against the README that screen builders
// read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/image/Png.h"
#include "tools/uikit/UiKit.h"

namespace fs = std::filesystem;
using pawtrove::uikit::SliceBorder;
using pawtrove::uikit::SpriteKind;
using pawtrove::uikit::UiKit;
using pawtrove::uikit::UiSprite;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Compares width * 4 bytes in one go, which relies on the pixels of a row lying next to each
// other, four bytes each.
bool SameRow(const engine::ImageRgba& img, int a, int b) {
    return std::equal(img.At(0, a), img.At(0, a) + img.width * 4, img.At(0, b));
}

// The pixels of a column are a whole row apart in memory, so they are compared one by one, alpha
// included.
bool SameColumn(const engine::ImageRgba& img, int a, int b) {
    for (int y = 0; y < img.height; ++y)
        if (!std::equal(img.At(a, y), img.At(a, y) + 4, img.At(b, y))) return false;
    return true;
}

// One generator run for the whole suite, into a folder of its own.
class UiKitOutput : public testing::Test {
  protected:
    // Runs once before the first test of the suite. The process id keeps runs side by side out of
    // each other's folder, and the removal clears what an earlier process with the same id may
    // have left. A failure is only stored here; SetUp reports it.
    static void SetUpTestSuite() {
        root_ = fs::temp_directory_path() / ("pawtrove-uikit-" + std::to_string(getpid()));
        fs::remove_all(root_);
        std::string error;
        ok_ = UiKit::WriteAll(root_.string(), &error);
        error_ = error;
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }

    // A fatal failure here skips the test body, so after a failed generator run each test reports
    // the generator's error instead of a string of missing files.
    void SetUp() override { ASSERT_TRUE(ok_) << error_; }

    static fs::path File(const UiSprite& s) { return root_ / "Sprites/UI" / (std::string(s.name) + ".png"); }

    // A file that cannot be read fails the test but does not stop it: the caller gets an empty
    // image and must check the size before it reads pixels by position.
    static engine::ImageRgba Load(const UiSprite& s) {
        std::string error;
        auto image = engine::ReadPng(File(s).string(), &error);
        EXPECT_TRUE(image) << s.name << ": " << error;
        return image ? *image : engine::ImageRgba{};
    }

    // Static because the framework makes a new fixture object for every test, while the folder and
    // the result of the run belong to the whole suite.
    static inline fs::path root_;
    static inline bool ok_ = false;
    static inline std::string error_;
};

}  // namespace

TEST_F(UiKitOutput, WritesEveryCatalogueImageAsAPngOfItsSizeAndNothingElse) {
    std::set<std::string> expected;
    for (const UiSprite& s : UiKit::Catalogue()) {
        // The insertion fails when the name is already there, which would mean two sprites writing
        // to one file.
        EXPECT_TRUE(expected.insert(std::string(s.name) + ".png").second)
            << "twice in the catalogue: " << s.name;
        const engine::ImageRgba image = Load(s);
        EXPECT_EQ(image.width, s.width) << s.name;
        EXPECT_EQ(image.height, s.height) << s.name;
    }
    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(root_ / "Sprites/UI"))
        written.insert(entry.path().filename());
    EXPECT_EQ(written, expected);  // no temporary or stale file left behind
}

TEST_F(UiKitOutput, ReadmeListsEveryImageWithItsSizeAndBorder) {
    // Rows look like: | `Name` | 128x128 | sliced | 40, 52, 40, 40 | yes | use |
    std::ifstream in(std::string(PAWTROVE_SOURCE_DIR) + "/tools/uikit/README.md");
    ASSERT_TRUE(in);
    std::map<std::string, std::string> rows;
    std::string line;
    while (std::getline(in, line)) {
        // Keeps the table rows whose first cell starts with a backquote and passes over headings,
        // separators and prose.
        if (line.rfind("| `", 0) != 0) continue;
        // The opening backquote is at index 2, so the name starts at 3. In "| `Name` |" the
        // closing one is at 7, and the four characters between are the key.
        const size_t end = line.find('`', 3);
        rows[line.substr(3, end - 3)] = line;
    }
    // With equal counts and every sprite found below, the README cannot hold a row for an image
    // that no longer exists.
    EXPECT_EQ(rows.size(), UiKit::Catalogue().size());
    for (const UiSprite& s : UiKit::Catalogue()) {
        auto row = rows.find(std::string(s.name));
        ASSERT_NE(row, rows.end()) << s.name << " is missing from the README";
        std::vector<std::string> cells;
        std::stringstream cols(row->second);
        std::string cell;
        // A row begins with a bar, so cell 0 is empty and the name is cell 1; size, border and
        // tint follow as cells 2, 4 and 5. The bar at the end adds no cell, which makes seven in
        // all.
        while (std::getline(cols, cell, '|')) {
            const size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
            cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
        }
        ASSERT_GE(cells.size(), 7u) << row->second;
        EXPECT_EQ(cells[2], std::to_string(s.width) + "x" + std::to_string(s.height)) << s.name;
        const SliceBorder b = s.border;
        // The README gives borders as left, bottom, right, top: "40, 52, 40, 40" has its 52 at the
        // bottom.
        const std::string border = s.kind == SpriteKind::Sliced
                                       ? std::to_string(b.left) + ", " + std::to_string(b.bottom) + ", " +
                                             std::to_string(b.right) + ", " + std::to_string(b.top)
                                       : "-";
        EXPECT_EQ(cells[4], border) << s.name;
        EXPECT_EQ(cells[5], s.tintable ? "yes" : "") << s.name;
    }
}

TEST_F(UiKitOutput, SlicedImagesStretchOnlyUniformMiddles) {
    int sliced = 0;
    for (const UiSprite& s : UiKit::Catalogue()) {
        if (s.kind != SpriteKind::Sliced) continue;
        ++sliced;
        const SliceBorder b = s.border;
        // Strictly less, so that at least one column, and below one row, is left in the middle to
        // stretch.
        ASSERT_LT(b.left + b.right, s.width) << s.name;
        ASSERT_LT(b.top + b.bottom, s.height) << s.name;
        const engine::ImageRgba image = Load(s);
        // An image that failed to load has no pixels, and the comparisons below would read outside
        // it.
        ASSERT_EQ(image.width, s.width);
        // Comparing with the first middle row is enough to make them all equal. For a height of
        // 128 with borders of 40 at the top and 52 at the bottom, the middle is rows 40 to 75.
        for (int y = b.top + 1; y < s.height - b.bottom; ++y)
            ASSERT_TRUE(SameRow(image, b.top, y)) << s.name << ": row " << y << " differs from row " << b.top;
        for (int x = b.left + 1; x < s.width - b.right; ++x)
            ASSERT_TRUE(SameColumn(image, b.left, x))
                << s.name << ": column " << x << " differs from column " << b.left;
        // A border so wide that the body lies wholly in it would pass the
        // checks above and stretch nothing but air.
        EXPECT_GT(image.At(b.left, b.top)[3], 200) << s.name << ": the middle is not the body";
    }
    // Without a sliced sprite the loop would check nothing and still pass.
    EXPECT_GT(sliced, 0);
}

TEST_F(UiKitOutput, IconsAreShapesWithSoftEdgesNotBoxes) {
    for (const UiSprite& s : UiKit::Catalogue()) {
        if (s.kind != SpriteKind::Icon && s.kind != SpriteKind::Effect) continue;
        const engine::ImageRgba image = Load(s);
        int seen = 0, solid = 0, partial = 0;
        // Alpha is the fourth byte of a pixel, hence the start at 3 and the step of 4.
        for (size_t i = 3; i < image.pixels.size(); i += 4) {
            const uint8_t a = image.pixels[i];
            seen += a > 0;
            solid += a == 255;
            partial += a > 0 && a < 255;
        }
        const int area = image.width * image.height;
        // The visible part must lie between a twentieth and nineteen twentieths of the box: for 64
        // x 64 pixels, more than 204 and fewer than 3891.
        EXPECT_GT(seen, area / 20) << s.name << " is nearly empty";
        EXPECT_LT(seen, area * 19 / 20) << s.name << " fills its whole box";
        EXPECT_GT(partial, 0) << s.name << " has no anti-aliased edge";
        // Effects may be soft throughout, so only icons need a fully opaque part.
        if (s.kind == SpriteKind::Icon) {
            EXPECT_GT(solid, area / 20) << s.name << " is washed out";
        }
        for (auto [x, y] : {std::pair{0, 0},
                            {image.width - 1, 0},
                            {0, image.height - 1},
                            {image.width - 1, image.height - 1}})
            EXPECT_EQ(image.At(x, y)[3], 0) << s.name << " corner " << x << "," << y;
    }
}

TEST_F(UiKitOutput, TintableImagesAreGreyAndAlphaIsStraight) {
    for (const UiSprite& s : UiKit::Catalogue()) {
        if (!s.tintable) continue;
        const engine::ImageRgba image = Load(s);
        // Transparent pixels are checked too, so colour hidden under zero alpha also fails.
        for (size_t i = 0; i < image.pixels.size(); i += 4) {
            const uint8_t* p = &image.pixels[i];
            ASSERT_TRUE(p[0] == p[1] && p[1] == p[2]) << s.name << " has colour at pixel " << i / 4;
        }
    }
    // White with a soft edge stays white in its half-covered pixels: a
    // premultiplied file would darken every edge the renderer blends.
    const engine::ImageRgba white = Load(*UiKit::Find("Rounded_White"));
    int edge = 0;
    for (size_t i = 0; i < white.pixels.size(); i += 4) {
        // Only partly covered pixels tell the two forms apart: at alpha 128, straight white stores
        // 255 and premultiplied white 128.
        if (white.pixels[i + 3] == 0 || white.pixels[i + 3] == 255) continue;
        ++edge;
        EXPECT_EQ(white.pixels[i], 255) << "pixel " << i / 4;
    }
    EXPECT_GT(edge, 0);
    // Every byte must be 255, alpha included, so the image is opaque white right up to its border.
    const engine::ImageRgba pixel = Load(*UiKit::Find("Pixel_White"));
    EXPECT_TRUE(std::all_of(pixel.pixels.begin(), pixel.pixels.end(), [](uint8_t v) { return v == 255; }));
}

TEST_F(UiKitOutput, DocumentedTipsAreWhereTheReadmeSays) {
    // Screens place these two by their tips, so the numbers must hold.
    struct Tip {
        const char* name;
        int x, y;
        bool fromTop;  // the topmost visible pixel, else the bottommost
    };
    // Find's result is dereferenced at once, so these names must stay in the catalogue.
    for (const Tip& tip : {Tip{"Hand_Pointer", 46, 12, true}, Tip{"Qte_Needle", 20, 92, false}}) {
        const engine::ImageRgba image = Load(*UiKit::Find(tip.name));
        // If no pixel is visible both stay at -1, which is more than 6 away from either tip and
        // fails the test.
        int bestX = -1, bestY = -1;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                // Faint edge pixels are left out; a pixel counts as visible from about half
                // coverage.
                if (image.At(x, y)[3] < 128) continue;
                // Rows are scanned from the top and the comparison is strict, so within the chosen
                // row the leftmost visible pixel is kept.
                if (bestY < 0 || (tip.fromTop ? y < bestY : y > bestY)) bestX = x, bestY = y;
            }
        }
        EXPECT_NEAR(bestX, tip.x, 6) << tip.name;
        EXPECT_NEAR(bestY, tip.y, 6) << tip.name;
    }
}

// The fixture's folder serves as the first run, so only one more is made. Anything that varies
// between runs, such as a time or an unordered walk that reaches the files, would show up here.
TEST_F(UiKitOutput, TwoRunsWriteTheSameBytes) {
    const fs::path again = root_.string() + "-again";
    fs::remove_all(again);
    std::string error;
    ASSERT_TRUE(UiKit::WriteAll(again.string(), &error)) << error;
    for (const UiSprite& s : UiKit::Catalogue()) {
        const std::string name = std::string(s.name) + ".png";
        EXPECT_EQ(ReadBytes(root_ / "Sprites/UI" / name), ReadBytes(again / "Sprites/UI" / name)) << s.name;
    }
    fs::remove_all(again);
}

// The sheet goes to the build folder and is left there for a person to open; the test itself
// checks only that it can be written and has a sensible size.
TEST_F(UiKitOutput, WritesTheContactSheetForLookingOver) {
    const fs::path folder = fs::path(PAWTROVE_BINARY_DIR) / "Testing/uikit-output";
    fs::create_directories(folder);
    const engine::ImageRgba sheet = UiKit::ContactSheet();
    std::string error;
    ASSERT_TRUE(engine::WritePng((folder / "contact.png").string(), sheet, &error)) << error;
    EXPECT_GE(sheet.width, 160);
    EXPECT_GE(sheet.height, 160);
}

// Does not use the fixture, as it needs no generated images.
TEST(UiKitTool, CommandLineAndWriteFailures) {
    const fs::path blocker = fs::temp_directory_path() / ("pawtrove-uikit-file-" + std::to_string(getpid()));
    // An ordinary file stands at the root path, so no folder can be created below it and writing
    // must fail.
    std::ofstream(blocker) << "a file where the root folder should be";
    std::string error;
    EXPECT_FALSE(UiKit::WriteAll(blocker.string(), &error));
    EXPECT_NE(error.find(blocker.string()), std::string::npos) << error;

    testing::internal::CaptureStderr();
    // Status 1 is a failed write and 2 a wrong command line: no root, one argument too many, or
    // --contact with nothing after it.
    EXPECT_EQ(UiKit::Run({blocker.string()}), 1);
    EXPECT_EQ(UiKit::Run({}), 2);
    EXPECT_EQ(UiKit::Run({"a", "b"}), 2);
    EXPECT_EQ(UiKit::Run({"a", "--contact"}), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(blocker.string()), std::string::npos) << err;
    EXPECT_NE(err.find("usage:"), std::string::npos) << err;
    fs::remove(blocker);
}
