// Material resources: a small JSON text per look. Bad data must fall back to
// the default look with one plain line, never break drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"

namespace engine::test {
namespace {

// Checks how a look is read from JSON text, written back and loaded by resource name. The parsing
// tests work on strings alone and look at the members, the default values and the error text. The
// loading test writes real files to a temporary folder and goes through the asset paths, the
// caches and the log. That state is shared by the whole process, so the test puts the paths back
// and empties both caches before it ends.
TEST(MaterialParse, ReadsEveryMemberAndKeepsDefaultsForAbsentOnes) {
    auto full =
        Material::Parse(R"({"color": "#FF800040", "texture": "Sprites/Board/Tile", "vertexColors": false,
                                    "unlit": true, "transparent": true, "doubleSided": true})");
    ASSERT_TRUE(full);
    // Colour digits are red, green, blue, alpha: 80 hex is 128 and 40 hex is 64, each divided by
    // 255.
    EXPECT_EQ(full->color, (Color{1, 128 / 255.0f, 0, 64 / 255.0f}));
    EXPECT_EQ(full->texture, "Sprites/Board/Tile");
    EXPECT_FALSE(full->vertexColors);
    EXPECT_TRUE(full->unlit && full->transparent && full->doubleSided);

    auto empty = Material::Parse("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->color, Color{});
    EXPECT_TRUE(empty->texture.empty());
    // This flag defaults to true, unlike the other three, which is why the full text above sets it
    // to false: each flag there differs from its default.
    EXPECT_TRUE(empty->vertexColors);
    EXPECT_FALSE(empty->unlit || empty->transparent || empty->doubleSided);
}

TEST(MaterialParse, RefusesBadValuesWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"color": "red"})", "\"color\""},
        {R"({"color": "#12345"})", "\"color\""},
        {R"({"color": [1, 0, 0]})", "\"color\""},
        {R"({"texture": 5})", "\"texture\""},
        {R"({"unlit": 1})", "\"unlit\""},
        {R"({"doubleSided": "yes"})", "\"doubleSided\""},
        {R"([1, 2])", "object"},
        {"{\n  \"unlit\": true,\n}", "line 3"},
        {"", "JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(Material::Parse(c.text, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(MaterialParse, WrittenTextReadsBackTheSame) {
    Material m;
    m.color = {1, 0.5f, 0.25f, 1};
    m.texture = "Sprites/Items/Coin";
    m.unlit = true;
    m.doubleSided = true;
    auto back = Material::Parse(m.ToJson());
    ASSERT_TRUE(back);
    // In 8-bit steps 0.5 is 127.5, so it comes back as 127 or 128; the tolerance of one step
    // allows either.
    EXPECT_NEAR(back->color.g, 0.5f, 1.0f / 255);
    EXPECT_EQ(back->texture, m.texture);
    EXPECT_EQ(back->unlit, m.unlit);
    EXPECT_EQ(back->doubleSided, m.doubleSided);
    EXPECT_EQ(back->transparent, m.transparent);
}

TEST(MaterialLoad, FallsBackToTheDefaultAndLogsOnce) {
    auto root = std::filesystem::temp_directory_path() / "pawtrove-materials-test";
    // Clears what an interrupted earlier run may have left behind.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Materials");
    std::ofstream(root / "Materials/Glow.json") << R"({"color": "#00FF00", "unlit": true})";
    std::ofstream(root / "Materials/Broken.json") << R"({"unlit": "very"})";
    auto saved = Paths::AssetsDirs();
    Paths::SetAssetsDirs({root.string()});
    // Emptied after the path switch, so no result found under the old folders can answer for the
    // new one.
    Resources::ClearCache();
    Material::ClearCache();
    {
        LogCapture log;
        auto glow = Material::Load("Materials/Glow");
        EXPECT_TRUE(glow->unlit);
        EXPECT_EQ(glow->name, "Materials/Glow");
        EXPECT_EQ(Material::Load("Materials/Glow").get(), glow.get());
        // The second round repeats both failures: four failing loads must still give two log
        // lines.
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(Material::Load("Materials/Broken").get(), Material::Default().get());
            EXPECT_EQ(Material::Load("Materials/Nowhere").get(), Material::Default().get());
        }
        EXPECT_EQ(log.Count("Broken.json"), 1);
        EXPECT_EQ(log.Count("Materials/Nowhere"), 1);
        // A total of two also shows that loading Glow logged nothing.
        EXPECT_EQ(log.Lines().size(), 2u);
    }
    Paths::SetAssetsDirs(saved);
    Resources::ClearCache();
    Material::ClearCache();
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine::test
