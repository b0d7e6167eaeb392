#pragma once
// Shared by the render tests: whether a display can be opened, where the
// pictures go for a person to look at, and pixel helpers.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backends/sdl/SdlPlatform.h"
#include "engine/image/Png.h"

namespace rendertest {

// True when SDL can open its video system here (Xvfb or a desktop).
inline bool DisplayAvailable() {
    static int cached = -1;
    if (cached < 0) {
        cached = 0;
        if (engine::SdlPlatform::DisplayNamed() && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            cached = 1;
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    return cached == 1;
}

#define SKIP_WITHOUT_DISPLAY()                                                                            \
    do {                                                                                                  \
        if (!rendertest::DisplayAvailable())                                                              \
            GTEST_SKIP()                                                                                  \
                << "no display to open a window on; scripts/test runs these under Xvfb (or set DISPLAY)"; \
    } while (0)

inline std::string OutputDir() {
    std::string dir = std::string(PAWTROVE_BINARY_DIR) + "/Testing/render-output";
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string OutputPath(const std::string& name) {
    std::string path = OutputDir() + "/" + name;
    std::printf("render output: %s\n", path.c_str());
    return path;
}

struct Rgb {
    int r = 0, g = 0, b = 0;
    int Luma() const { return (r * 299 + g * 587 + b * 114) / 1000; }
    int Chroma() const { return std::max({r, g, b}) - std::min({r, g, b}); }
};

inline Rgb PixelAt(const engine::ImageRgba& img, int x, int y) {
    const uint8_t* p = img.At(x, y);
    return {p[0], p[1], p[2]};
}

// Mean colour of a rectangle of the image (clamped to it).
inline Rgb MeanColor(const engine::ImageRgba& img, int x0, int y0, int x1, int y1) {
    long sr = 0, sg = 0, sb = 0, n = 0;
    for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
            Rgb c = PixelAt(img, x, y);
            sr += c.r, sg += c.g, sb += c.b, ++n;
        }
    if (n == 0) return {};
    return {int(sr / n), int(sg / n), int(sb / n)};
}

inline int Distance(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace rendertest
