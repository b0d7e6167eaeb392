#pragma once
// RGBA images and PNG files, for screenshots, textures and the asset
// generators. Rows run top to bottom, four bytes a pixel, alpha straight
// (not premultiplied).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ImageRgba {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4

    ImageRgba() = default;
    ImageRgba(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4, 0) {}
    bool Empty() const { return width <= 0 || height <= 0; }
    uint8_t* At(int x, int y) { return pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
    const uint8_t* At(int x, int y) const {
        return pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
    }
};

// Writes the image as an 8-bit RGBA PNG, through a temporary file renamed
// into place so a reader never sees half a file. False with the reason in
// *error when it cannot.
bool WritePng(const std::string& path, const ImageRgba& image, std::string* error = nullptr);

// Reads any PNG (palette, grey, 16-bit, with or without alpha) as RGBA8.
// Nothing, with the reason in *error, for a missing or damaged file or one
// larger than 16384 pixels a side.
std::optional<ImageRgba> ReadPng(const std::string& path, std::string* error = nullptr);
std::optional<ImageRgba> DecodePng(const void* bytes, size_t size, std::string* error = nullptr);

}  // namespace engine
