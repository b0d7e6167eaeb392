// Text in the six scripts the game must show, drawn through the canvas:
// each line must leave ink in its own band of the picture and nowhere
// else, right-to-left lines hug the right edge when right-aligned, and the
// picture is kept for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "RenderFixture.h"
#include "engine/backends/sdl/GlRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

struct Sample {
    const char* name;
    const char* text;
};

const Sample kSamples[] = {
    {"Latin", "Pawtrove: claim the land!"},
    {"Arabic", "\xd8\xa7\xd9\x84\xd8\xb9\xd8\xa8 \xd8\xa7\xd9\x84\xd8\xa2\xd9\x86"},  // العب الآن
    {"Hebrew", "\xd7\xa9\xd7\x97\xd7\xa7 \xd7\xa2\xd7\x9b\xd7\xa9\xd7\x99\xd7\x95"},  // שחק עכשיו
    {"Thai",
     "\xe0\xb9\x80\xe0\xb8\xa5\xe0\xb9\x88\xe0\xb8\x99\xe0\xb9\x80\xe0\xb8\xa5\xe0\xb8\xa2"},  // เล่นเลย
    {"Chinese", "\xe5\xbc\x80\xe5\xa7\x8b\xe6\xb8\xb8\xe6\x88\x8f"},                           // 开始游戏
    {"Japanese", "\xe3\x81\x82\xe3\x81\x9d\xe3\x81\xbc\xe3\x81\x86\xe3\x82\x88"},  // あそぼうよ
};

int InkIn(const ImageRgba& img, int x0, int y0, int x1, int y1) {
    int ink = 0;
    for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x)
            ink += rendertest::PixelAt(img, x, y).Luma() > 60;
    return ink;
}

}  // namespace

TEST(TextSample, SixScriptsInkTheirOwnBands) {
    SKIP_WITHOUT_DISPLAY();
    Paths::SetAssetsDirs({std::string(PAWTROVE_SOURCE_DIR) + "/assets", PAWTROVE_TEST_GENERATED_ASSETS});
    SdlWindowConfig cfg;
    cfg.width = 480;
    cfg.height = 600;
    cfg.vsync = false;
    std::string error;
    auto platform = SdlPlatform::Create(cfg, error);
    ASSERT_TRUE(platform) << error;
    Engine engine;
    GlRenderer renderer(*platform);
    ASSERT_TRUE(renderer.Init());
    Node* canvasNode = engine.GetScene().CreateNode("Canvas");
    canvasNode->AddComponent<Canvas>()->referenceResolution = {480, 600};
    // Six bands of 100 pixels, left-aligned, text 40 px, white on black;
    // the Hebrew and Arabic bands right-aligned as those readers expect.
    std::vector<Text*> texts;
    for (int i = 0; i < 6; ++i) {
        Node* n = canvasNode->CreateChild(kSamples[i].name);
        auto& rt = RectTransform::Ensure(*n);
        rt.anchorMin = rt.anchorMax = {0, 1};
        rt.pivot = {0, 1};
        rt.anchoredPosition = {20, -100.0f * float(i) - 20};
        rt.sizeDelta = {440, 60};
        auto* t = n->AddComponent<Text>();
        t->text = kSamples[i].text;
        t->fontSize = 40;
        t->color = {1, 1, 1, 1};
        bool rtl = i == 1 || i == 2;
        t->alignment = rtl ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
        texts.push_back(t);
    }
    renderer.Draw(engine.GetScene(), 0);
    ImageRgba img = renderer.ReadBackBuffer();
    WritePng(rendertest::OutputPath("text-six-scripts.png"), img);
    EXPECT_GT(renderer.LastFrame().canvasDraws, 0);
    for (int i = 0; i < 6; ++i) {
        int top = 100 * i + 20, bottom = top + 60;
        int ink = InkIn(img, 20, top, 460, bottom);
        EXPECT_GT(ink, 150) << kSamples[i].name << " left too little ink";
        // Gaps between bands stay empty: nothing spills into the next line.
        EXPECT_LT(InkIn(img, 0, bottom + 8, 480, top + 100 - 8), 20) << kSamples[i].name;
        bool rtl = i == 1 || i == 2;
        int left = InkIn(img, 20, top, 140, bottom), right = InkIn(img, 340, top + 0, 460, bottom);
        if (rtl)
            EXPECT_GT(right, left * 3 + 10) << kSamples[i].name << " is not at the right";
        else
            EXPECT_GT(left, right * 3 + 10) << kSamples[i].name << " is not at the left";
    }
    // Same drawing again costs no new glyphs: the atlas pages stay as they were.
    renderer.Draw(engine.GetScene(), 0);
    EXPECT_EQ(renderer.ReadBackBuffer().pixels, img.pixels);
}
