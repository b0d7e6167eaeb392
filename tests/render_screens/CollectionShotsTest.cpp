// The collection screen in the real game window, opened from the play
// screen as a player opens it: both tabs on a phone in English, on a
// landscape tablet in German and on a portrait tablet in Russian, and on
// the phone the list scrolled down to the bought animals with the selected
// one marked. The pictures are checked by region: the canvas keeps its
// layout in canvas units and scales to the window, so every region is
// placed from the template's layout and the window's scale.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/storage/PrefsStore.h"
#include "tests/render_screens/WindowShots.h"
#include "tests/support/UiDump.h"

namespace {

using namespace pawtrove::test::shots;
namespace ui = pawtrove::test::dump;

constexpr int kGerman = 15, kRussian = 30, kEnglish = 10;

// Where the template puts things, in canvas units (the 720 x 1280
// reference canvas grows in width or height with the window's shape):
constexpr float kActionsY = 196;      // centre of the buy and video buttons, from the top
constexpr float kActionsDX = 170;     // their centres either side of the middle
constexpr float kPagesTop = 350;      // the top of the pages' panel
constexpr float kListTop = 370;       // the top of the list inside it
constexpr float kFirstGridTop = 434;  // below the list's first heading
constexpr float kCell = 150, kCellHeight = 180, kCellGap = 14;

bool Orange(Rgb c) {
    return c.r >= 220 && c.g >= 140 && c.g <= 220 && c.b < c.g - 60;
}
// The light green card of the selected animal.
bool LeafGreen(Rgb c) {
    return c.g >= c.r + 15 && c.g >= c.b + 30;
}
// The grey-blue card of a locked cell.
bool Slate(Rgb c) {
    return c.b >= c.r + 15 && c.Luma() >= 80 && c.Luma() <= 210;
}
// The warm card of an unlocked cell.
bool Warm(Rgb c) {
    return c.r >= c.b + 25 && c.Luma() >= 170;
}

// A window and the canvas scaled into it.
struct Window {
    int width, height;
    float Scale() const { return std::sqrt(float(width) * float(height) / (720.0f * 1280.0f)); }
    float CanvasWidth() const { return float(width) / Scale(); }
    // A rectangle given in canvas units from the top-left corner.
    PixelRect Px(float x0, float y0, float x1, float y1) const {
        const float s = Scale();
        return {int(x0 * s), int(y0 * s), int(x1 * s), int(y1 * s)};
    }
    // The same from the top middle.
    PixelRect Mid(float x0, float y0, float x1, float y1) const {
        const float m = CanvasWidth() / 2;
        return Px(m + x0, y0, m + x1, y1);
    }
    // The left edge of a grid of `columns` cells centred on the canvas.
    float GridLeft(int columns) const {
        return CanvasWidth() / 2 - (float(columns) * kCell + float(columns - 1) * kCellGap) / 2;
    }
    // The columns the animals page fits in its width.
    int Columns() const { return std::max(1, int((CanvasWidth() - 56 + kCellGap) / (kCell + kCellGap))); }
    // Cell `column` of the grid whose top is `top`, first row, inset from its edges.
    PixelRect CellFace(int columns, int column, float top) const {
        const float x = GridLeft(columns) + float(column) * (kCell + kCellGap);
        return Px(x + 8, top + 30, x + kCell - 8, top + kCellHeight - 40);
    }
};

class CollectionShots : public ScreenShots {
  protected:
    // A player at level 12 with 640 coins, two keys, the starter, three
    // level animals and two bought ones, the kangaroo selected.
    void SeedPlayer(int language) {
        fs::remove_all(dir + "/data");
        fs::create_directories(dir + "/data");
        engine::PrefsStore store;
        ASSERT_TRUE(store.Open(dir + "/data/prefs.sqlite"));
        for (const auto& [key, value] : std::vector<std::pair<const char*, int>>{
                 {"CurrentLevel", 12}, {"PlayerCoin", 640}, {"GoldKeyCount", 2}, {"GameLanguage", language}})
            store.SetInt(key, value);
        store.SetString("UnlockedUnitId", "01003_01001_01002_01004_01018_01022");
        store.SetString("SelectedAnimal", "01022");
        store.Close();
    }

    // Opens the collection, shows the animals tab and, after a scroll to
    // the end of the list when asked, the plants tab.
    bool Shoot(const std::string& prefix, bool scrolled) {
        std::vector<std::string> input = {"7.0 tap AnimalsUnlockBtn", "8.6 tap PlantsTap"};
        std::vector<Moment> moments = {{prefix + "-animals", 8.0}, {prefix + "-plants", 9.4}};
        if (scrolled) {
            input = {"7.0 tap AnimalsUnlockBtn", "8.2 drag AnimalsUnlockScroll 0 -900", "9.6 tap PlantsTap"};
            moments = {{prefix + "-animals", 8.0}, {prefix + "-bought", 9.3}, {prefix + "-plants", 10.4}};
        }
        return Run(input, moments, scrolled ? 10.6 : 9.6);
    }

    // What every picture of the screen shows: the gold coin of the counter,
    // the orange buy and green video buttons, the cream pages' panel.
    void ExpectFrame(const std::string& name, const Window& w) {
        SCOPED_TRACE(name);
        ASSERT_EQ(ui::Top(dumps[name]), "UIUnlock") << Output();
        const engine::ImageRgba& img = images[name];
        EXPECT_GT(Share(img, w.Px(16, 50, 44, 78), Gold), 0.5) << "the coin counter";
        EXPECT_GT(
            Share(img, w.Mid(-kActionsDX - 120, kActionsY - 50, -kActionsDX + 120, kActionsY - 40), Orange),
            0.7)
            << "the buy button";
        EXPECT_GT(
            Share(img, w.Mid(kActionsDX - 120, kActionsY - 50, kActionsDX + 120, kActionsY - 40), Green), 0.7)
            << "the video button";
        EXPECT_GT(Share(img, w.Px(100, kPagesTop + 6, 300, kPagesTop + 16), Pale), 0.9) << "the pages' panel";
    }

    // The animals tab: the first level animals owned (warm cards), the next
    // one locked (a slate card), and no selected marker in sight (the
    // selected animal is further down, among the bought ones).
    void ExpectAnimals(const std::string& name, const Window& w) {
        SCOPED_TRACE(name);
        const engine::ImageRgba& img = images[name];
        const int columns = w.Columns();
        ASSERT_GE(columns, 4);
        for (int c = 0; c < 3; ++c)
            EXPECT_GT(Share(img, w.CellFace(columns, c, kFirstGridTop), Warm), 0.3) << "owned cell " << c;
        EXPECT_GT(Share(img, w.CellFace(columns, 3, kFirstGridTop), Slate), 0.3) << "the first locked cell";
        EXPECT_LT(Share(img, w.Px(20, kListTop, w.CanvasWidth() - 20, kListTop + 300), LeafGreen), 0.005);
        EXPECT_TRUE(ui::ActiveByName(ui::Screen(dumps[name], "UIUnlock"), "AnimalsUnlockContent"));
    }

    // The plants tab: its line and a row of the four plants, locked.
    void ExpectPlants(const std::string& name, const Window& w) {
        SCOPED_TRACE(name);
        const engine::ImageRgba& img = images[name];
        const json& screen = ui::Screen(dumps[name], "UIUnlock");
        EXPECT_TRUE(ui::ActiveByName(screen, "PlantsUnlockContent"));
        EXPECT_FALSE(ui::ActiveByName(screen, "AnimalsUnlockContent"));
        for (int c = 0; c < 4; ++c)
            EXPECT_GT(Share(img, w.CellFace(4, c, kListTop + 112), Slate), 0.3) << "plant " << c;
        // Nothing drawn under the row: the panel's cream to the bottom.
        EXPECT_GT(Share(img, w.Px(30, kListTop + 320, w.CanvasWidth() - 30, kListTop + 360), Pale), 0.95);
    }
};

}  // namespace

TEST_F(CollectionShots, PhoneBothTabsAndTheSelectedBoughtAnimal) {
    SeedPlayer(kEnglish);
    ASSERT_TRUE(Shoot("collection-phone", true)) << Output();
    const Window w{width, height};
    for (const char* name :
         {"collection-phone-animals", "collection-phone-bought", "collection-phone-plants"})
        ExpectFrame(name, w);
    ExpectAnimals("collection-phone-animals", w);
    ExpectPlants("collection-phone-plants", w);
    // At the end of the list: the bought animals, one of them marked green.
    const engine::ImageRgba& bought = images["collection-phone-bought"];
    const PixelRect list = w.Px(20, kListTop, w.CanvasWidth() - 20, 1280 - 100);
    EXPECT_GT(Share(bought, list, LeafGreen), 0.02) << "the selected animal's marker";
    EXPECT_GT(Share(bought, list, Slate), 0.2) << "the locked bought animals";
    EXPECT_EQ(
        ui::Text(ui::Screen(dumps["collection-phone-animals"], "UIUnlock"), "Root/Tabs/AnimalsTap/Count"),
        "6/36");
}

TEST_F(CollectionShots, TabletsInLongLanguages) {
    struct Case {
        const char* prefix;
        int width, height, language;
        const char* title;
    } cases[] = {
        {"collection-tablet-de", 1024, 768, kGerman, "Sammlung"},
        {"collection-tablet-ru", 768, 1024, kRussian, "Коллекция"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        width = c.width;
        height = c.height;
        SeedPlayer(c.language);
        ASSERT_TRUE(Shoot(c.prefix, false)) << Output();
        const Window w{width, height};
        const std::string animals = std::string(c.prefix) + "-animals",
                          plants = std::string(c.prefix) + "-plants";
        ExpectFrame(animals, w);
        ExpectFrame(plants, w);
        ExpectAnimals(animals, w);
        ExpectPlants(plants, w);
        EXPECT_EQ(ui::Text(ui::Screen(dumps[animals], "UIUnlock"), "Root/Title/TitleText"), c.title);
    }
}
