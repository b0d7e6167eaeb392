// PNG files are what screenshots, generated art and textures travel in: a
// written image must read back exactly, and a damaged file must be refused
// with a reason instead of yielding garbage pixels.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/image/Png.h"

namespace engine::test {
namespace {

// Gives each test a fresh directory of its own, so parallel runs do not overwrite each other's
// files.
class PngFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = "/tmp/pawtrove-png-XXXXXX";
        // mkdtemp replaces the X characters in place, which is why it gets the string's writable
        // buffer and why dir_ is taken from it afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string dir_;
};

// Each channel follows its own formula, so swapped channels or axes show up. Pixel (1, 2) is 7,
// 26, 3, 15; larger products wrap at 256, so y = 20 gives 260, stored as 4.
ImageRgba Gradient(int w, int h) {
    ImageRgba img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = uint8_t(x * 7);
            p[1] = uint8_t(y * 13);
            p[2] = uint8_t(x ^ y);
            p[3] = uint8_t((x + y) * 5);  // straight alpha, including 0 with colour
        }
    return img;
}

TEST_F(PngFiles, WrittenImageReadsBackExactlyAndNoTemporaryIsLeft) {
    const ImageRgba img = Gradient(37, 23);  // odd sizes catch row-stride faults
    const std::string path = dir_ + "/shot.png";
    std::string error;
    ASSERT_TRUE(WritePng(path, img, &error)) << error;
    // The path plus ".tmp" must not remain beside the finished file after a successful write.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    std::optional<ImageRgba> back = ReadPng(path, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 37);
    EXPECT_EQ(back->height, 23);
    EXPECT_EQ(back->pixels, img.pixels);
}

TEST_F(PngFiles, DamagedOrForeignFilesAreRefusedWithAReason) {
    const std::string good = dir_ + "/good.png";
    ASSERT_TRUE(WritePng(good, Gradient(64, 64)));
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    struct Case {
        const char* what;
        std::string bytes;
    };
    // 33 bytes are the 8-byte signature plus the whole IHDR chunk: 4 length, 4 type, 13 data and 4
    // checksum bytes. That file has a valid start but no pixels.
    const Case cases[] = {
        {"empty", ""},
        {"not a PNG", "GIF89a this is something else entirely"},
        {"header only", bytes.substr(0, 33)},
        {"truncated pixel data", bytes.substr(0, bytes.size() / 2)},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a reason left by one case cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(DecodePng(c.bytes.data(), c.bytes.size(), &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    std::string error;
    EXPECT_FALSE(ReadPng(dir_ + "/absent.png", &error));
    // The reason must name the file that could not be read.
    EXPECT_NE(error.find("absent.png"), std::string::npos);
    EXPECT_FALSE(WritePng(dir_ + "/no-such-dir/x.png", Gradient(2, 2), &error));
    EXPECT_FALSE(WritePng(dir_ + "/empty.png", ImageRgba{}, &error));
}

}  // namespace
}  // namespace engine::test
