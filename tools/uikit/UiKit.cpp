/*
 * Holds the table that pairs each kit image's catalogue data with its draw function, and turns it
 * into PNG files and an optional contact sheet. Entries is the single source: the catalogue is
 * copied from it, and lookups and Render go back to it by name. WriteAll and ContactSheet both
 * walk the catalogue and call Render for each image, so files and sheet come from the same drawing
 * path. Sliced images are drawn small and then widened, the other kinds at full size. The command
 * line checks its arguments first, then writes the files, then the sheet if asked for.
 */
#include "tools/uikit/UiKit.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "tools/uikit/UiKitArt.h"

namespace pawtrove::uikit {

namespace {

using DrawFn = void (*)(SdfRaster&);

// One table row. The draw function stays out of UiSprite, so users of the catalogue see only plain
// data and have to go through Render to get pixels.
struct Entry {
    UiSprite sprite;
    // Must match the sprite's kind: for a sliced row it receives a raster of the borders plus one
    // pixel, otherwise one of the full listed size.
    DrawFn draw;
};

// Render branches only on Sliced; Icon, Effect and Fill rows are all drawn the same way, at their
// full size.
constexpr SpriteKind S = SpriteKind::Sliced;
constexpr SpriteKind I = SpriteKind::Icon;
constexpr SpriteKind E = SpriteKind::Effect;
constexpr SpriteKind F = SpriteKind::Fill;

// Sliced sources are small: the borders hold the corners, the shadow and
// the bevel; a few middle pixels show what stretches.
const std::vector<Entry>& Entries() {
    using namespace art;
    // Row order is the order of writing and of the contact sheet. In a sliced row, left + right +
    // 1 must fit in the width and bottom + top + 1 in the height, since the drawn design has that
    // size and is only ever widened: Panel_Light draws 40 + 40 + 1 = 81 by 52 + 40 + 1 = 93 and is
    // widened to 128 x 128. The name is also the lookup key and the file name, so it must be
    // unique.
    static const std::vector<Entry> entries{
        // name, width, height, kind, border {left, bottom, right, top}, tintable, use
        {{"Panel_Light",
          128,
          128,
          S,
          {40, 52, 40, 40},
          false,
          "pop-up and card background, cream with soft shadow"},
         PanelLight},
        {{"Panel_Dark", 128, 128, S, {40, 52, 40, 40}, false, "dark navy panel for overlays and info boxes"},
         PanelDark},
        {{"Panel_Tint", 128, 128, S, {40, 52, 40, 40}, true, "grey panel to tint with the Image colour"},
         PanelTint},
        {{"Panel_Inner",
          96,
          96,
          S,
          {24, 24, 24, 24},
          false,
          "sunken well inside a panel: lists, rows, input field"},
         PanelInner},
        {{"Rounded_White",
          48,
          48,
          S,
          {18, 18, 18, 18},
          true,
          "plain white rounded rect, radius 16, for any tint"},
         RoundedWhite},
        {{"Button_Green", 160, 120, S, {40, 52, 40, 40}, false, "main \"go\" button: play, continue, claim"},
         ButtonGreen},
        {{"Button_Orange", 160, 120, S, {40, 52, 40, 40}, false, "secondary action: buy, unlock"},
         ButtonOrange},
        {{"Button_Blue", 160, 120, S, {40, 52, 40, 40}, false, "neutral action: rate, language, retry"},
         ButtonBlue},
        {{"Button_Red", 160, 120, S, {40, 52, 40, 40}, false, "leave or decline: exit, no"}, ButtonRed},
        {{"Button_Grey", 160, 120, S, {40, 52, 40, 40}, false, "disabled state of any button"}, ButtonGrey},
        {{"RoundButton_Green", 128, 128, I, {}, false, "round icon button base"}, RoundButtonGreen},
        {{"RoundButton_Orange", 128, 128, I, {}, false, "round icon button base"}, RoundButtonOrange},
        {{"RoundButton_Blue", 128, 128, I, {}, false, "round icon button base: settings, rank, zoo"},
         RoundButtonBlue},
        {{"RoundButton_Red", 128, 128, I, {}, false, "round icon button base"}, RoundButtonRed},
        {{"RoundButton_Grey", 128, 128, I, {}, false, "disabled round button"}, RoundButtonGrey},
        {{"Button_Close", 96, 96, I, {}, false, "ready-made close button for pop-ups"}, ButtonClose},
        {{"Button_Plus", 64, 64, I, {}, false, "small green plus beside a coin counter"}, ButtonPlus},
        {{"TopBar",
          160,
          120,
          S,
          {40, 48, 40, 16},
          false,
          "blue bar flush with the screen top (level, coins)"},
         TopBar},
        {{"Tab_On", 160, 72, S, {32, 8, 32, 32}, false, "selected tab, joins a Panel_Light below it"}, TabOn},
        {{"Tab_Off", 160, 72, S, {32, 8, 32, 32}, false, "unselected tab, lower and muted"}, TabOff},
        {{"ProgressBar_Back",
          128,
          40,
          S,
          {20, 18, 20, 18},
          false,
          "progress bar trough (loading, shares, animal progress)"},
         ProgressBack},
        {{"ProgressBar_Fill", 120, 32, S, {16, 14, 16, 14}, false, "green bar fill, 4 px inside the trough"},
         ProgressFillGreen},
        {{"ProgressBar_FillYellow",
          120,
          32,
          S,
          {16, 14, 16, 14},
          false,
          "yellow bar fill (toward the next animal)"},
         ProgressFillYellow},
        {{"Ribbon", 320, 112, S, {72, 54, 72, 54}, false, "red title ribbon; stretch its width only"},
         Ribbon},
        {{"Qte_Scale", 208, 56, I, {}, false, "multiplier scale: x5 middle, x4, x3, x2 outwards"}, QteScale},
        {{"Qte_Needle", 40, 96, I, {}, false, "multiplier needle, tip at (20, 92)"}, QteNeedle},
        {{"Qte_SegmentX2", 32, 32, S, {10, 10, 10, 10}, false, "x2 area block for a custom scale"},
         QteSegmentX2},
        {{"Qte_SegmentX3", 32, 32, S, {10, 10, 10, 10}, false, "x3 area block"}, QteSegmentX3},
        {{"Qte_SegmentX4", 32, 32, S, {10, 10, 10, 10}, false, "x4 area block"}, QteSegmentX4},
        {{"Qte_SegmentX5", 32, 32, S, {10, 10, 10, 10}, false, "x5 area block"}, QteSegmentX5},
        {{"Coin", 128, 128, I, {}, false, "coin with a paw: balances, rewards, coin flights"}, Coin},
        {{"Key", 128, 128, I, {}, false, "gold key (board keys, chest room)"}, Key},
        {{"Star_Filled", 128, 128, I, {}, false, "gold star: rating, results"}, StarFilled},
        {{"Star_Empty", 128, 128, I, {}, false, "empty star slot"}, StarEmpty},
        {{"Hand_Pointer", 160, 160, I, {}, false, "tutorial hand, finger tip near (46, 12)"}, Hand},
        {{"Lock", 128, 128, I, {}, false, "padlock on locked cells"}, Lock},
        {{"Check", 128, 128, I, {}, false, "green tick: done, selected"}, Check},
        {{"Trophy", 128, 128, I, {}, false, "leaderboard button and rank title"}, Trophy},
        {{"Medal_1", 96, 112, I, {}, false, "first place"}, Medal1},
        {{"Medal_2", 96, 112, I, {}, false, "second place"}, Medal2},
        {{"Medal_3", 96, 112, I, {}, false, "third place"}, Medal3},
        {{"Shop_Bag", 128, 128, I, {}, false, "coin shop"}, ShopBag},
        {{"Gift", 128, 128, I, {}, false, "gift box: chests, rewards"}, Gift},
        {{"Badge_Red", 40, 40, I, {}, false, "red dot marking something new"}, BadgeRed},
        {{"Cell_Locked", 128, 128, S, {40, 52, 40, 40}, false, "cell of a locked unit, slate"}, CellLocked},
        {{"Cell_Unlocked", 128, 128, S, {40, 52, 40, 40}, false, "cell of an unlocked unit, warm"},
         CellUnlocked},
        {{"Cell_Selected", 128, 128, S, {40, 52, 40, 40}, false, "cell of the selected animal, green"},
         CellSelected},
        {{"CellBar_Back", 96, 28, S, {14, 13, 14, 13}, false, "small bar trough under a level cell"},
         CellBarBack},
        {{"CellBar_Fill", 88, 20, S, {10, 9, 10, 9}, false, "yellow fill, 4 px inside CellBar_Back"},
         CellBarFill},
        {{"GrandPrize_Frame", 128, 128, S, {40, 52, 40, 40}, false, "grand-prize panel, violet in gold"},
         GrandPrizeFrame},
        {{"GrandPrize_Base", 160, 64, I, {}, false, "podium under a grand-prize animal"}, GrandPrizeBase},
        {{"GrandPrize_Cover", 128, 128, I, {}, false, "covered coin grand prize: medallion with a ?"},
         GrandPrizeCover},
        {{"Prize_Coins", 128, 128, I, {}, false, "coin prize of a chest: a heap of coins"}, PrizeCoins},
        {{"Prize_RoleFrame", 160, 160, I, {}, false, "animal prize of a chest: frame round the icon"},
         PrizeRoleFrame},
        {{"KeySlot_Empty", 96, 96, I, {}, false, "key slot without a key: grey key in a well"}, KeySlotEmpty},
        {{"KeySlot_Full", 96, 96, I, {}, false, "key slot holding a key: gold key, lit well"}, KeySlotFull},
        {{"Icon_Close", 128, 128, I, {}, false, "white X glyph"}, IconClose},
        {{"Icon_Gear", 128, 128, I, {}, false, "settings glyph"}, IconGear},
        {{"Icon_Sound_On", 128, 128, I, {}, false, "sound effects on"}, IconSoundOn},
        {{"Icon_Sound_Off", 128, 128, I, {}, false, "sound effects off"}, IconSoundOff},
        {{"Icon_Music_On", 128, 128, I, {}, false, "music on"}, IconMusicOn},
        {{"Icon_Music_Off", 128, 128, I, {}, false, "music off"}, IconMusicOff},
        {{"Icon_Vibrate_On", 128, 128, I, {}, false, "vibration on"}, IconVibrateOn},
        {{"Icon_Vibrate_Off", 128, 128, I, {}, false, "vibration off"}, IconVibrateOff},
        {{"Icon_Video", 128, 128, I, {}, false, "rewarded video (watch an advert)"}, IconVideo},
        {{"Icon_Arrow_Left", 128, 128, I, {}, false, "back, previous page"}, IconArrowLeft},
        {{"Icon_Arrow_Right", 128, 128, I, {}, false, "next, skip"}, IconArrowRight},
        {{"Icon_Plus", 128, 128, I, {}, false, "white plus glyph"}, IconPlus},
        {{"Face_Good", 160, 160, I, {}, false, "won: first face (share below 0.6)"}, FaceGood},
        {{"Face_Awesome", 160, 160, I, {}, false, "won: second face"}, FaceAwesome},
        {{"Face_Perfect", 160, 160, I, {}, false, "won: third face"}, FacePerfect},
        {{"Face_Amazing", 160, 160, I, {}, false, "won: fourth face"}, FaceAmazing},
        {{"Face_Sad", 160, 160, I, {}, false, "lost: first face"}, FaceSad},
        {{"Face_Oops", 160, 160, I, {}, false, "lost: second face"}, FaceOops},
        {{"Spinner_Dot", 32, 32, E, {}, true, "one dot of a loading spinner"}, SpinnerDot},
        {{"Soft_Circle", 128, 128, E, {}, true, "soft round glow, shadows under pieces"}, SoftCircle},
        {{"Glow_Rays", 384, 384, E, {}, true, "ray burst behind rewards; tint it gold and turn it"},
         GlowRays},
        {{"Pixel_White", 4, 4, F, {}, true, "dimming overlay and plain blocks: tint it"}, PixelWhite},
    };
    return entries;
}

// A linear scan that returns the first match; a second row with the same name would never be
// reached. The pointer stays good for the rest of the run, because the table is a function static
// that is not changed after it is built.
const Entry* FindEntry(std::string_view name) {
    for (const Entry& e : Entries())
        if (e.sprite.name == name) return &e;
    return nullptr;
}

// Draws `image` over the sheet at (x, y) on a checkerboard, shrunk by
// whole steps to fit `box` pixels a side.
void Paste(engine::ImageRgba& sheet, const engine::ImageRgba& image, int x0, int y0, int box) {
    // The shrink step is the longer side divided by box, rounded up, and at least 1 so that small
    // images keep their size. With box 160, a 384 px image gives (384 + 159) / 160 = 3 and comes
    // out 128 px wide; a 160 px one gives 1.
    const int step = std::max(1, (std::max(image.width, image.height) + box - 1) / box);
    for (int y = 0; y * step < image.height; ++y) {
        for (int x = 0; x * step < image.width; ++x) {
            const int sx = x0 + x, sy = y0 + y;
            // Clips at the right and bottom edges only, so x0 and y0 must not be negative.
            if (sx >= sheet.width || sy >= sheet.height) continue;
            // Takes one source pixel per step without averaging, so a shrunk image looks rougher
            // on the sheet than its file does.
            const uint8_t* s = image.At(x * step, y * step);
            uint8_t* d = sheet.At(sx, sy);
            // The squares are 8 px and counted from the sheet's corner, not the image's, so the
            // pattern lines up across all cells.
            const bool dark = ((sx / 8) + (sy / 8)) % 2 == 0;
            const int back = dark ? 96 : 128;
            // Straight-alpha blend over the grey square; adding 127 before dividing rounds to the
            // nearest value. White at alpha 128 over 96 gives (32640 + 12192 + 127) / 255 = 176.
            // Alpha 0 leaves exactly the square and 255 exactly the image.
            for (int c = 0; c < 3; ++c) d[c] = uint8_t((s[c] * s[3] + back * (255 - s[3]) + 127) / 255);
            d[3] = 255;
        }
    }
}

}  // namespace

const std::vector<UiSprite>& UiKit::Catalogue() {
    // Built once, on the first call, by copying the sprite half of each row. The copies keep the
    // table's order, and their string views still point at the same literals.
    static const std::vector<UiSprite> sprites = [] {
        std::vector<UiSprite> out;
        for (const Entry& e : Entries()) out.push_back(e.sprite);
        return out;
    }();
    return sprites;
}

// The result points into the table, not into Catalogue(), so compare sprites by name rather than
// by address. Null when the name is unknown.
const UiSprite* UiKit::Find(std::string_view name) {
    const Entry* e = FindEntry(name);
    return e ? &e->sprite : nullptr;
}

engine::ImageRgba UiKit::Render(const UiSprite& sprite) {
    // Only the name of the argument counts: size, kind and border are read from the table row, so
    // changing them in a copy of a sprite does not change the picture.
    const Entry* e = FindEntry(sprite.name);
    // An unknown name yields a default-constructed image. Sprites that come from Catalogue()
    // always have a row, so the loops below never get here.
    if (!e) return {};
    const SliceBorder b = e->sprite.border;
    if (e->sprite.kind != SpriteKind::Sliced) {
        SdfRaster raster(e->sprite.width, e->sprite.height);
        e->draw(raster);
        return raster.ToImage();
    }
    // Drawn with a one-pixel middle, then widened: every middle row and
    // column is then the same pixels by construction.
    SdfRaster raster(b.left + b.right + 1, b.top + b.bottom + 1);
    e->draw(raster);
    return ExpandNineSlice(raster.ToImage(), b, e->sprite.width, e->sprite.height);
}

bool UiKit::WriteAll(const std::string& root, std::string* error) {
    // kFolder has to stay a relative path: joining an absolute one with / would discard root.
    const std::filesystem::path folder = std::filesystem::path(root) / std::string(kFolder);
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing, and a folder that
    // already exists is not an error, so repeated runs work.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        if (error) *error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    for (const UiSprite& sprite : Catalogue()) {
        const std::string path = (folder / (std::string(sprite.name) + ".png")).string();
        std::string why;
        // Images are rendered and written one at a time, so files written before a failure stay on
        // disk.
        if (!engine::WritePng(path, Render(sprite), &why)) {
            if (error) *error = path + ": " + why;
            return false;
        }
    }
    return true;
}

engine::ImageRgba UiKit::ContactSheet() {
    constexpr int kCell = 176;  // a 160 px image and its margin
    constexpr int kColumns = 8;
    // Each sliced image takes a second cell for its stretched preview.
    int cells = 0;
    // This count must agree with the calls to place below, two for a sliced image and one for any
    // other; otherwise the sheet is too short and Paste clips the last cells.
    for (const UiSprite& s : Catalogue()) cells += s.kind == SpriteKind::Sliced ? 2 : 1;
    // Rounded up so that a part-filled last row still gets its height: 17 cells need (17 + 7) / 8
    // = 3 rows.
    const int rows = (cells + kColumns - 1) / kColumns;
    engine::ImageRgba sheet(kColumns * kCell, rows * kCell);
    // Gives the margins and the unused cells an opaque background; Paste covers only the area of
    // each image.
    for (size_t i = 0; i < sheet.pixels.size(); i += 4) {
        sheet.pixels[i] = 70, sheet.pixels[i + 1] = 74, sheet.pixels[i + 2] = 84, sheet.pixels[i + 3] = 255;
    }
    int cell = 0;
    // Puts an image in the next free cell, left to right and then down, 8 px in from the cell's
    // corner. Cell 9 is column 1, row 1, so it starts at (184, 184). The box of 176 - 16 = 160
    // keeps it clear of its neighbours.
    auto place = [&](const engine::ImageRgba& image) {
        const int x = (cell % kColumns) * kCell + 8;
        const int y = (cell / kColumns) * kCell + 8;
        Paste(sheet, image, x, y, kCell - 16);
        ++cell;
    };
    for (const UiSprite& s : Catalogue()) {
        const engine::ImageRgba image = Render(s);
        place(image);
        if (s.kind == SpriteKind::Sliced) {
            // The preview fills the cell's 160 px, but never goes below the borders plus one
            // middle pixel.
            const int w = std::max(kCell - 16, s.border.left + s.border.right + 1);
            // Three quarters of the height plus 40 px, which makes low images taller: a 28 px bar
            // becomes 61 and a 120 px button 130. The cap at the cell's inner size below keeps
            // Paste from shrinking the preview.
            const int h = std::max(s.height * 3 / 4 + 40, s.border.top + s.border.bottom + 1);
            place(ExpandNineSlice(image, s.border, w, std::min(h, kCell - 16)));
        }
    }
    return sheet;
}

// Parsing starts at index 0, so args must not include the program name, which would be taken as
// the root.
int UiKit::Run(const std::vector<std::string>& args) {
    std::string root, contact;
    for (size_t i = 0; i < args.size(); ++i) {
        // Needs a following argument, which is taken as it stands even if it begins with a dash.
        // As the last argument, --contact fails this test, then the dash test below, and is
        // reported as unexpected. If given twice, the later file wins.
        if (args[i] == "--contact" && i + 1 < args.size()) {
            contact = args[++i];
        } else if (root.empty() && !args[i].empty() && args[i][0] != '-') {
            root = args[i];
        } else {
            std::cerr << "pawtrove-uikit: unexpected argument '" << args[i] << "'\n";
            return 2;
        }
    }
    // Checked only after all arguments are read, because --contact and its file may come before
    // the root. Nothing has been written yet at this point.
    if (root.empty()) {
        std::cerr << "usage: pawtrove-uikit GENERATED_ROOT [--contact FILE]\n";
        return 2;
    }
    std::string error;
    // On failure the contact sheet is not attempted.
    if (!WriteAll(root, &error)) {
        std::cerr << "pawtrove-uikit: " << error << "\n";
        return 1;
    }
    // The sheet is rendered only when a file was asked for, since it draws the whole kit a second
    // time. Unlike the resource folder, the folder of this file is not created here.
    if (!contact.empty() && !engine::WritePng(contact, ContactSheet(), &error)) {
        std::cerr << "pawtrove-uikit: " << contact << ": " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace pawtrove::uikit
