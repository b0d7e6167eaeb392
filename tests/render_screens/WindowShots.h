#pragma once
// What the window screenshot tests share: a windowed run of the real game
// with taps from a script and saved progress seeded into the store, which
// keeps pictures (in Testing/render-output/, for a person to look at) and
// the state dump of the same frames; and the pixel tests the pictures are
// checked with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/image/Png.h"
#include "tests/support/GameProcess.h"
#include "tests/support/SavedPrefs.h"
#include "tests/support/UiDump.h"

namespace pawtrove::test::shots {

namespace fs = std::filesystem;
using nlohmann::json;

inline const std::string& kAssets = pawtrove::test::kGameAssets;
// The phone-sized window most pictures are taken in.
inline constexpr int kWidth = 450, kHeight = 800;

inline bool DisplayNamed() {
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* s = std::getenv(v); s && *s) return true;
    return false;
}

using pawtrove::test::dump::FindByName;
using pawtrove::test::dump::Owned;
using pawtrove::test::dump::Slurp;
using pawtrove::test::dump::Top;

inline std::string OutputPath(const std::string& name) {
    const std::string dir = std::string(PAWTROVE_BINARY_DIR) + "/Testing/render-output";
    fs::create_directories(dir);
    return dir + "/" + name;
}

// --- Pixels --------------------------------------------------------------

struct Rgb {
    int r = 0, g = 0, b = 0;
    int Luma() const { return (r * 299 + g * 587 + b * 114) / 1000; }
    int Chroma() const { return std::max({r, g, b}) - std::min({r, g, b}); }
};

inline std::ostream& operator<<(std::ostream& os, Rgb c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Pixel rectangles of the window: [x0, x1) x [y0, y1), y down.
struct PixelRect {
    int x0, y0, x1, y1;
};

inline Rgb PixelAt(const engine::ImageRgba& img, int x, int y) {
    const uint8_t* p = img.At(std::clamp(x, 0, img.width - 1), std::clamp(y, 0, img.height - 1));
    return {p[0], p[1], p[2]};
}

inline Rgb Mean(const engine::ImageRgba& img, PixelRect r) {
    long sr = 0, sg = 0, sb = 0, n = 0;
    for (int y = std::max(0, r.y0); y < std::min(img.height, r.y1); ++y)
        for (int x = std::max(0, r.x0); x < std::min(img.width, r.x1); ++x) {
            Rgb c = PixelAt(img, x, y);
            sr += c.r, sg += c.g, sb += c.b, ++n;
        }
    if (n == 0) return {};
    return {int(sr / n), int(sg / n), int(sb / n)};
}

// Share (0..1) of a rectangle's pixels that pass a test.
template <class Pred>
inline double Share(const engine::ImageRgba& img, PixelRect r, Pred pred) {
    long hit = 0, n = 0;
    for (int y = std::max(0, r.y0); y < std::min(img.height, r.y1); ++y)
        for (int x = std::max(0, r.x0); x < std::min(img.width, r.x1); ++x) {
            hit += pred(PixelAt(img, x, y));
            ++n;
        }
    return n ? double(hit) / double(n) : 0.0;
}

inline bool Pale(Rgb c) {
    return c.Luma() >= 190 && c.Chroma() < 70;
}
// Coin gold: warm and saturated, red and green high, blue well below.
inline bool Gold(Rgb c) {
    return c.r >= 180 && c.g >= 120 && c.b < c.g - 50 && c.r >= c.g;
}
inline bool Green(Rgb c) {
    return c.g >= c.r + 40 && c.g >= c.b + 40;
}

// --- One windowed run ----------------------------------------------------

// A moment of a run to keep: a picture (saved under the output folder as
// NAME.png) and the state dump of the same frame.
struct Moment {
    std::string name;
    double at;
};

class ScreenShots : public pawtrove::test::GameRunTest {
  protected:
    void SetUp() override {
        if (!DisplayNamed())
            GTEST_SKIP() << "no display to open a window on; scripts/test runs these under Xvfb";
        ASSERT_NO_FATAL_FAILURE(GameRunTest::SetUp());
        fs::create_directories(dir + "/data");
    }

    void Seed(const std::map<std::string, int>& prefs) {
        pawtrove::test::SeedPrefs(dir + "/data/prefs.sqlite", prefs);
    }

    // Plays `input` (script lines "T command ...") for `seconds` in a
    // window of width x height and keeps the moments; true when the game exited
    // cleanly and every moment was written.
    bool Run(std::vector<std::string> input, const std::vector<Moment>& moments, double seconds) {
        for (const Moment& m : moments) {
            const std::string shot = OutputPath(m.name + ".png");
            fs::remove(shot);
            input.push_back(std::to_string(m.at) + " screenshot " + shot);
            input.push_back(std::to_string(m.at) + " dump " + dir + "/" + m.name + ".json");
        }
        std::stable_sort(input.begin(), input.end(), [](const std::string& a, const std::string& b) {
            return std::stod(a) < std::stod(b);
        });
        {
            std::ofstream script(dir + "/script.txt");
            for (const std::string& line : input) script << line << "\n";
        }
        run = pawtrove::test::RunGame(
            {"--window", std::to_string(width) + "x" + std::to_string(height), "--data-dir", dir + "/data",
             "--assets", kAssets, "--seed", "1", "--clock", "2026-12-23T10:00:00", "--seconds",
             std::to_string(seconds), "--script", dir + "/script.txt"},
            {{{"LIBGL_ALWAYS_SOFTWARE", "1"}}});
        bool all = run.status == 0;
        for (const Moment& m : moments) {
            const std::string shot = OutputPath(m.name + ".png");
            std::string why;
            auto img = engine::ReadPng(shot, &why);
            if (!img) {
                ADD_FAILURE() << m.name << ": no picture (" << why << ")";
                all = false;
                continue;
            }
            std::printf("render output: %s\n", shot.c_str());
            EXPECT_EQ(img->width, width) << shot;
            EXPECT_EQ(img->height, height) << shot;
            images[m.name] = std::move(*img);
            const std::string text = Slurp(dir + "/" + m.name + ".json");
            if (text.empty()) {
                ADD_FAILURE() << m.name << ": no dump";
                all = false;
                continue;
            }
            dumps[m.name] = json::parse(text);
        }
        return all;
    }
    std::string Output() const { return run.output + Slurp(dir + "/data/pawtrove.log"); }

    // The window's size in pixels.
    int width = kWidth, height = kHeight;
    pawtrove::test::ProcessRun run;
    std::map<std::string, engine::ImageRgba> images;
    std::map<std::string, json> dumps;
};

}  // namespace pawtrove::test::shots
