/*
 * Encodes and decodes RGBA images through libpng's simplified png_image interface. WritePng
 * encodes in memory, writes the bytes to a temporary file and renames it; ReadPng loads a whole
 * file and passes it to DecodePng, which leaves the work to Finish. Failure is a false or empty
 * result, with the reason in *error if the caller gave one.
 */
#include "engine/image/Png.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

constexpr int kMaxSide = 16384;

void SetError(std::string* error, std::string why) {
    if (error) *error = std::move(why);
}

// The order is fixed by libpng: begin reads the header, and only then are the dimensions known.
// The image must arrive zeroed with its version set.
std::optional<ImageRgba> Finish(png_image& image, const void* bytes, size_t size, std::string* error) {
    if (!png_image_begin_read_from_memory(&image, bytes, size)) {
        SetError(error, std::string("not a readable PNG: ") + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    // Checked before the pixels are allocated, so the header cannot ask for more than 16384 *
    // 16384 * 4 bytes, which is 1 GiB.
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        SetError(error, "PNG of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                            " pixels is out of range");
        png_image_free(&image);
        return std::nullopt;
    }
    // Set between begin and finish, this makes libpng convert whatever the file holds to four
    // 8-bit channels.
    image.format = PNG_FORMAT_RGBA;
    ImageRgba out(int(image.width), int(image.height));
    // A row stride of 0 means tightly packed rows, which is the layout of ImageRgba.
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        SetError(error, std::string("damaged PNG: ") + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    // A successful finish has already released libpng's state, so no png_image_free is needed.
    return out;
}

}  // namespace

bool WritePng(const std::string& path, const ImageRgba& img, std::string* error) {
    // The fields are public and can disagree; libpng goes by width and height and would read past
    // a shorter buffer.
    if (img.Empty() || img.pixels.size() != size_t(img.width) * size_t(img.height) * 4) {
        SetError(error, "no image to write");
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(img.width);
    image.height = png_uint_32(img.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // This call only measures, setting size for the buffer; the one below encodes again and
    // stores. It is a macro that takes the address of image itself.
    if (!png_image_write_get_memory_size(image, size, 0, img.pixels.data(), 0, nullptr)) {
        SetError(error, std::string("cannot encode PNG: ") + image.message);
        return false;
    }
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, img.pixels.data(), 0, nullptr)) {
        SetError(error, std::string("cannot encode PNG: ") + image.message);
        return false;
    }
    // In the same directory as the target, so the rename stays within one file system.
    const std::string temp = path + ".tmp";
    {
        // The enclosing block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(size));
        if (!out) {
            SetError(error, "cannot write " + temp);
            std::remove(temp.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        SetError(error, "cannot move " + temp + " to " + path + ": " + ec.message());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

std::optional<ImageRgba> DecodePng(const void* bytes, size_t size, std::string* error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    return Finish(image, bytes, size, error);
}

std::optional<ImageRgba> ReadPng(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, "cannot open " + path);
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<ImageRgba> img = DecodePng(bytes.data(), bytes.size(), error);
    // DecodePng knows no file name, so the path is added here.
    if (!img && error) *error = path + ": " + *error;
    return img;
}

}  // namespace engine
