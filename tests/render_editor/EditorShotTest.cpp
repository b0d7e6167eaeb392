// The editor in a real window at a phone's and a tablet's size: a board
// half painted into groups, with its verdict beside it. Each picture goes to
// Testing/render-output/ for a person to look at and is checked by region:
// the state dump of the same frame says where the board and the panel are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/image/Png.h"
#include "tests/support/EditorScript.h"
#include "tests/support/GameProcess.h"
#include "tests/support/UiDump.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Channels of one pixel of the picture.
struct Pixel {
    int r, g, b;
    int Spread() const { return std::max({r, g, b}) - std::min({r, g, b}); }
    int Light() const { return (2 * r + 5 * g + b) / 8; }
};

Pixel At(const engine::ImageRgba& img, double x, double y) {
    const int px = std::clamp(int(x), 0, img.width - 1), py = std::clamp(int(y), 0, img.height - 1);
    const uint8_t* p = img.At(px, py);
    return {p[0], p[1], p[2]};
}

// The picture on the left of `board`: rows of group digits, '.' unpainted.
const std::vector<std::string> kPicture = {"112233", "112233", "114444", "554444"};

class EditorShot : public pawtrove::test::GameRunTest {
  protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            GTEST_SKIP() << "no display for a window; scripts/test runs these under Xvfb";
        ASSERT_NO_FATAL_FAILURE(GameRunTest::SetUp());
    }

    // One windowed run: the board painted, the solve waited for, then the
    // picture and the dump of that frame.
    void Shoot(int width, int height, const std::string& name) {
        const std::string out = std::string(PAWTROVE_BINARY_DIR) + "/Testing/render-output";
        fs::create_directories(out);
        shot = out + "/" + name + ".png";
        fs::remove(shot);
        pawtrove::test::EditorScript s;
        s.Create(6, 8).Paint(kPicture).Starts(1, 5).WaitForSolve().WaitForSolve();
        s.At("screenshot " + shot).Dump(dir + "/dump.json");
        s.Write(dir + "/script.txt");
        const pawtrove::test::ProcessRun run =
            pawtrove::test::RunGame({"--editor", dir + "/GameLevels_9.txt", "--window",
                                     std::to_string(width) + "x" + std::to_string(height), "--data-dir",
                                     dir + "/data", "--assets", pawtrove::test::kGameAssets, "--seconds",
                                     std::to_string(s.Time() + 0.5), "--script", dir + "/script.txt"},
                                    {{{"LIBGL_ALWAYS_SOFTWARE", "1"}}});
        ASSERT_EQ(run.status, 0) << run.output;
        std::string why;
        auto img = engine::ReadPng(shot, &why);
        ASSERT_TRUE(img) << shot << ": " << why;
        std::printf("render output: %s\n", shot.c_str());
        picture = std::move(*img);
        editor = pawtrove::test::dump::Read(dir + "/dump.json")["editor"];
        ASSERT_TRUE(editor.is_object());
    }

    void ExpectBoardAndVerdictShow() {
        // Each cell sampled away from its id and its start letter.
        const json& b = editor["board_screen"];
        const double x0 = b[0], y0 = b[1], cw = (b[2].get<double>() - x0) / 6,
                     ch = (b[3].get<double>() - y0) / 8;
        auto cell = [&](int x, int y) { return At(picture, x0 + (x + 0.85) * cw, y0 + (y + 0.8) * ch); };
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 6; ++x) {
                const Pixel p = cell(x, y);
                const bool painted = y < int(kPicture.size()) && kPicture[y][x] != '.';
                if (painted)
                    EXPECT_GE(p.Spread(), 40) << "cell " << x << "," << y << " shows no group colour";
                else
                    EXPECT_LE(p.Spread(), 20)
                        << "cell " << x << "," << y << " is coloured though in no group";
                EXPECT_GE(p.Light(), 150) << "cell " << x << "," << y;
            }
        // Groups side by side are told apart by colour.
        for (auto [a, c] : {std::pair{cell(1, 0), cell(2, 0)},
                            {cell(3, 0), cell(4, 0)},
                            {cell(1, 2), cell(2, 2)},
                            {cell(1, 3), cell(2, 3)}})
            EXPECT_GE(std::abs(a.r - c.r) + std::abs(a.g - c.g) + std::abs(a.b - c.b), 60);

        // The verdict panel: pale, with lines of dark text over part of it.
        ASSERT_TRUE(editor["verdict"]["valid"].get<bool>()) << editor["verdict"];
        ASSERT_TRUE(editor["verdict"].contains("solve")) << editor["verdict"];
        const json& v = editor["verdict_screen"];
        int dark = 0, pale = 0, all = 0;
        for (double y = v[1].get<double>() + 10; y < v[3].get<double>() - 10; y += 2)
            for (double x = v[0].get<double>() + 10; x < v[2].get<double>() - 10; x += 2) {
                const Pixel p = At(picture, x, y);
                dark += p.Light() < 130;
                pale += p.Light() > 220;
                ++all;
            }
        ASSERT_GT(all, 0);
        EXPECT_GT(double(dark) / all, 0.01) << "no text in the verdict panel";
        EXPECT_GT(double(pale) / all, 0.6) << "the verdict panel is not its pale self";
        // Beside or below the board, never over it.
        const bool below = v[1].get<double>() >= b[3].get<double>() - 1;
        const bool beside = v[0].get<double>() >= b[2].get<double>() - 1;
        EXPECT_TRUE(below || beside) << editor["board_screen"] << " " << editor["verdict_screen"];
    }

    std::string shot;
    engine::ImageRgba picture;
    json editor;
};

}  // namespace

TEST_F(EditorShot, PhoneShowsAHalfPaintedBoardAndItsVerdict) {
    ASSERT_NO_FATAL_FAILURE(Shoot(450, 800, "editor-phone"));
    ExpectBoardAndVerdictShow();
}

TEST_F(EditorShot, TabletShowsAHalfPaintedBoardAndItsVerdict) {
    ASSERT_NO_FATAL_FAILURE(Shoot(1024, 768, "editor-tablet"));
    ExpectBoardAndVerdictShow();
}
