// The collection screen's grid cells and bar, and the chest room's prize
// looks, grand-prize panels and key slots.
#include <cmath>

#include "tools/uikit/UiKitArt.h"

namespace pawtrove::uikit::art {

namespace {

const Rgba kWhite = Hex(0xFFFFFF);
const Rgba kShadow = Hex(0x2B1D10, 0.30f);
const Rgba kGoldOutline = Hex(0x8A5200);

// One flat coin seen from above and a little in front: the rim, then the
// face on it.
void FlatCoin(SdfRaster& r, Pt c, float rx, float ry) {
    const Sdf rim = Ellipse({c.x, c.y + ry * 0.45f}, rx, ry);
    const Sdf face = Ellipse(c, rx, ry);
    r.Fill(Offset(Union(rim, face), 3), kGoldOutline);
    r.Fill(rim, Hex(0xD08612));
    r.Fill(face, LinearGradient({0, c.y - ry}, Hex(0xFFEC8C), {0, c.y + ry}, Hex(0xF5AE1A)));
    r.Fill(Outline(Ellipse(c, rx * 0.7f, ry * 0.62f), 2), Hex(0xD98E0E, 0.8f));
}

// The key shape (its 128 px design) scaled into a slot centred at c.
Sdf KeyIn(Pt c, float scale) {
    return Translate(Scale(KeyShape(), {64, 64}, scale), {c.x - 64, c.y - 64});
}

// The round well every key slot is: a sunken dish with a light lip.
void Slot(SdfRaster& r, Pt c, float radius, Rgba well) {
    const Sdf dish = Circle(c, radius);
    r.Fill(Offset(dish, 3), Hex(0xF4F1EA));
    r.Fill(dish, well);
    r.InnerShadow(dish, {0, 4}, 3, Hex(0x0A0C1E, 0.5f));
}

void Bar(SdfRaster& r, float radius) {
    const Sdf body = RoundBox({W(r) * 0.5f, H(r) * 0.5f}, {W(r) * 0.5f - 2, H(r) * 0.5f - 2}, radius);
    r.Fill(Offset(body, 2), WithAlpha(kWhite, 0.95f));
    r.Fill(body, Hex(0x5A3E26, 0.78f));
    r.InnerShadow(body, {0, 2}, 2, Hex(0x1E120A, 0.55f));
}

}  // namespace

void PrizeCoins(SdfRaster& r) {
    // Two short stacks and one coin standing in front of them.
    const Sdf pile = Union({Ellipse({42, 92}, 30, 14), Ellipse({42, 70}, 30, 14), Ellipse({88, 98}, 30, 14),
                            RoundBox({42, 84}, {30, 14}, 6), RoundBox({88, 98}, {30, 8}, 6)});
    r.Shadow(pile, {0, 5}, 4, kShadow);
    for (float y : {100.0f, 90.0f, 80.0f, 70.0f}) FlatCoin(r, {42, y}, 30, 12);
    for (float y : {104.0f, 94.0f}) FlatCoin(r, {88, y}, 30, 12);
    const Pt c{70, 58};
    const Sdf face = Circle(c, 34);
    const Sdf edge = Circle({c.x + 4, c.y + 3}, 34);
    r.Shadow(Union(face, edge), {0, 3}, 3, kShadow);
    r.Fill(Offset(Union(face, edge), 3.5f), kGoldOutline);
    r.Fill(edge, Hex(0xD08612));
    r.Fill(face, RadialGradient({60, 46}, 52, Hex(0xFFEC8C), Hex(0xF5AE1A)));
    r.Fill(Outline(Circle(c, 26), 2.5f), Hex(0xD98E0E, 0.85f));
    const Sdf paw = PawShape({c.x, c.y + 1}, 32);
    r.Fill(Translate(paw, {0, 1.5f}), WithAlpha(kWhite, 0.5f));
    r.Fill(paw, Hex(0xE39512));
    r.Fill(Arc(c, 30, 4, 195, 250), WithAlpha(kWhite, 0.8f));
}

void PrizeRoleFrame(SdfRaster& r) {
    // A gold ring round a sky disc: the animal's icon sits in the disc.
    const Pt c{80, 76};
    const Sdf ring = Subtract(Circle(c, 68), Circle(c, 56));
    r.Shadow(Circle(c, 68), {0, 5}, 5, kShadow);
    r.Fill(Circle(c, 71), kGoldOutline);
    r.Fill(Circle(c, 57), RadialGradient({c.x, c.y - 20}, 70, Hex(0xFFFFFF), Hex(0xA8DFFF)));
    r.InnerShadow(Circle(c, 57), {0, 4}, 3, Hex(0x1F78C2, 0.4f));
    r.Fill(ring, LinearGradient({0, c.y - 68}, Hex(0xFFE57A), {0, c.y + 68}, Hex(0xF2A516)));
    r.Fill(Arc(c, 62, 4, 200, 260), WithAlpha(kWhite, 0.8f));
    for (Pt star : {Pt{24, 24}, Pt{138, 34}, Pt{134, 132}}) {
        r.Fill(Offset(StarShape(star, 13), 2.5f), kGoldOutline);
        r.Fill(StarShape(star, 13), Hex(0xFFF3B0));
    }
}

void GrandPrizeFrame(SdfRaster& r) {
    // A violet card in a gold frame: the grand prizes stand out from the
    // cream pop-ups round them.
    Panel(r, {Hex(0x8A5200), Hex(0xF2A516), Hex(0xA68AFF), Hex(0x6E52DA), kShadow});
    const Sdf face =
        RoundBox({W(r) * 0.5f, (6 + H(r) - 25) * 0.5f}, {W(r) * 0.5f - 16, (H(r) - 31) * 0.5f - 6}, 20);
    r.Fill(Outline(face, 1.5f), WithAlpha(Hex(0xFFE57A), 0.8f));
}

void GrandPrizeCover(SdfRaster& r) {
    // The covered coin prize: a violet medallion with a question mark,
    // turned over when the prize falls.
    const Pt c{64, 60};
    const Sdf disc = Circle(c, 50);
    Outlined(r, disc, 4, kGoldOutline, Hex(0xFFE57A), Hex(0xF2A516), 10, 110);
    r.Fill(Circle(c, 41), RadialGradient({54, 44}, 60, Hex(0xB49CFF), Hex(0x5B3FC8)));
    r.InnerShadow(Circle(c, 41), {0, 3}, 2, Hex(0x1E0F5A, 0.5f));
    const Sdf mark = Union({Arc({64, 47}, 14, 9, 200, 430), Capsule({64, 58}, {64, 68}, 4.5f)});
    const Sdf dot = Circle({64, 84}, 6);
    const Sdf glyph = Union(mark, dot);
    r.Fill(Translate(glyph, {0, 3}), Hex(0x1E0F5A, 0.45f));
    r.Fill(glyph, kWhite);
    r.Fill(Arc(c, 46, 3.5f, 200, 250), WithAlpha(kWhite, 0.8f));
}

void GrandPrizeBase(SdfRaster& r) {
    // The podium a grand-prize animal stands on.
    const Sdf top = Ellipse({80, 24}, 68, 16);
    const Sdf side = Union(Ellipse({80, 38}, 68, 16), RoundBox({80, 31}, {68, 7}, 0));
    const Sdf all = Union(top, side);
    r.Shadow(all, {0, 4}, 4, kShadow);
    r.Fill(Offset(all, 3), Hex(0x3A2A7A));
    r.Fill(side, LinearGradient({0, 24}, Hex(0x7A62E0), {0, 54}, Hex(0x4E38A8)));
    r.Fill(top, LinearGradient({0, 8}, Hex(0xE2D8FF), {0, 40}, Hex(0xA895FF)));
    r.Fill(Outline(Ellipse({80, 24}, 54, 11), 2), WithAlpha(kWhite, 0.55f));
}

void KeySlotEmpty(SdfRaster& r) {
    const Pt c{48, 46};
    Slot(r, c, 38, Hex(0x474D78));
    const Sdf key = KeyIn(c, 0.56f);
    r.Fill(Translate(key, {0, 2}), Hex(0x2E3358));
    r.Fill(key, Hex(0x7B82A6));
}

void KeySlotFull(SdfRaster& r) {
    const Pt c{48, 46};
    Slot(r, c, 38, Hex(0xFFF1C0));
    r.Fill(Circle(c, 30), RadialGradient(c, 34, Hex(0xFFF8D8, 0.9f), Hex(0xFFD45A, 0.2f)));
    const Sdf key = KeyIn(c, 0.6f);
    Outlined(r, key, 3, kGoldOutline, Hex(0xFFE57A), Hex(0xF2A516), 14, 78);
    r.Fill(Arc(c, 34, 3, 200, 250), WithAlpha(kWhite, 0.85f));
}

void CellLocked(SdfRaster& r) {
    // A cool slate card: still to be won.
    Panel(r, {Hex(0x4E5A78), Hex(0x7F8BA8), Hex(0xBAC4DA), Hex(0x97A3BE), kShadow});
}

void CellUnlocked(SdfRaster& r) {
    // A warm bright card: the player's own.
    Panel(r, {Hex(0xE0A85C), Hex(0xF7D08A), Hex(0xFFFFFF), Hex(0xFFF1D2), kShadow});
}

void CellSelected(SdfRaster& r) {
    // The card of the animal on the board: green, with a thick bright rim.
    Panel(r, {Hex(0x2A6B1E), Hex(0x5CC93B), Hex(0xF4FFE8), Hex(0xD8F7C2), kShadow});
    const Sdf body =
        RoundBox({W(r) * 0.5f, (6 + H(r) - 18) * 0.5f}, {W(r) * 0.5f - 10, (H(r) - 24) * 0.5f}, 26);
    r.Fill(Outline(Offset(body, -4), 3), Hex(0x92E860));
}

void CellBarBack(SdfRaster& r) {
    Bar(r, 10);
}

void CellBarFill(SdfRaster& r) {
    const Sdf body = RoundBox({W(r) * 0.5f, H(r) * 0.5f}, {W(r) * 0.5f - 1, H(r) * 0.5f - 1}, 8);
    r.Fill(body, LinearGradient({0, 1}, Hex(0xFFEE8A), {0, H(r) * 0.5f}, Hex(0xFFC21F)));
    r.Fill(Subtract(body, Translate(body, {0, -3})), Hex(0xC98208, 0.65f));
    r.Fill(RoundBox({W(r) * 0.5f, 5.5f}, {W(r) * 0.5f - 5, 1.5f}, 1.5f), WithAlpha(kWhite, 0.45f));
}

}  // namespace pawtrove::uikit::art
