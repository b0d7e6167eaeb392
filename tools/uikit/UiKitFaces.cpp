// The faces of the result screens: four growing degrees of delight for a
// won level and two for a lost one.
#include "tools/uikit/UiKitArt.h"

namespace pawtrove::uikit::art {

namespace {

const Rgba kInk = Hex(0x5A2E0A);
const Rgba kWhite = Hex(0xFFFFFF);
// With radius 68 and the 4 px outline around it, the head covers x 8 to 152 and y 6 to 150.
const Pt kCentre{80, 78};

// Paints from back to front, and the fills cover what lies beneath, so each face must call this
// before adding eyes, mouth or tears.
void Head(SdfRaster& r, bool cheeks = true) {
    const Sdf head = Circle(kCentre, 68);
    r.Shadow(head, {0, 5}, 5, Hex(0x2B1D10, 0.28f));
    r.Fill(Offset(head, 4), Hex(0xB8660A));
    r.Fill(head, RadialGradient({64, 52}, 110, Hex(0xFFEC7A), Hex(0xFFAE1F)));
    r.InnerShadow(head, {0, -6}, 4, Hex(0xE08A0E, 0.6f));
    if (cheeks) {
        r.Fill(Ellipse({38, 96}, 13, 8), Hex(0xFF6F6F, 0.45f));
        r.Fill(Ellipse({122, 96}, 13, 8), Hex(0xFF6F6F, 0.45f));
    }
    r.Fill(Rotate(Ellipse({50, 34}, 16, 8), {50, 34}, -30), WithAlpha(kWhite, 0.6f));
}

void DotEyes(SdfRaster& r, float y) {
    for (float x : {56.0f, 104.0f}) {
        r.Fill(Ellipse({x, y}, 9, 12), kInk);
        r.Fill(Circle({x - 3, y - 5}, 3.5f), kWhite);
    }
}

// Closed smiling eyes: little arches.
void HappyEyes(SdfRaster& r, float y) {
    // Angles run clockwise on screen because y grows downwards, so 200 to 340 is the upper part of
    // the circle. The crest lies at y + 6 - 12, which is row 56 for y = 62.
    for (float x : {56.0f, 104.0f}) r.Fill(Arc({x, y + 6}, 12, 6, 200, 340), kInk);
}

// A wide open grin with a tongue.
void Grin(SdfRaster& r) {
    // The half plane keeps what lies below row 94, leaving the lower part of the circle, down to
    // row 126.
    const Sdf mouth = Intersect(Circle({80, 92}, 34), HalfPlane({0, 94}, {0, -1}));
    const Sdf rounded = Offset(Offset(mouth, -4), 4);
    r.Fill(Offset(rounded, 2), kInk);
    r.Fill(rounded, Hex(0x8A2A14));
    r.Fill(Intersect(rounded, Circle({80, 134}, 22)), Hex(0xFF7A7A));
    // The teeth box starts at row 91 but the mouth clips it at 94, so its upper edge follows the
    // lip.
    r.Fill(Intersect(rounded, RoundBox({80, 96}, {30, 5}, 2)), kWhite);
}

void Tear(SdfRaster& r, Pt at, float size) {
    const Sdf drop = SmoothUnion(Circle({at.x, at.y + size * 0.35f}, size * 0.5f),
                                 Polygon({{at.x - size * 0.32f, at.y + size * 0.1f},
                                          {at.x + size * 0.32f, at.y + size * 0.1f},
                                          {at.x, at.y - size * 0.6f}}),
                                 2);
    r.Fill(Offset(drop, 2.5f), Hex(0x1F5FA0));
    r.Fill(drop,
           LinearGradient({0, at.y - size * 0.6f}, Hex(0xBDEBFF), {0, at.y + size * 0.85f}, Hex(0x4DB0F5)));
    r.Fill(Circle({at.x - size * 0.15f, at.y + size * 0.25f}, size * 0.12f), WithAlpha(kWhite, 0.85f));
}

}  // namespace

void FaceGood(SdfRaster& r) {
    Head(r);
    DotEyes(r, 66);
    r.Fill(Arc({80, 84}, 28, 8, 25, 155), kInk);
}

void FaceAwesome(SdfRaster& r) {
    Head(r);
    HappyEyes(r, 62);
    Grin(r);
}

void FacePerfect(SdfRaster& r) {
    Head(r);
    for (float x : {56.0f, 104.0f}) {
        const Sdf star = StarShape({x, 64}, 19);
        r.Fill(Offset(star, 2.5f), Hex(0xB0600A));
        r.Fill(star, LinearGradient({0, 46}, Hex(0xFFF6A0), {0, 82}, Hex(0xFF8A1F)));
    }
    Grin(r);
}

void FaceAmazing(SdfRaster& r) {
    Head(r, false);
    for (float x : {56.0f, 104.0f}) {
        const Sdf heart = HeartShape({x, 64}, 34);
        r.Fill(Offset(heart, 2.5f), Hex(0x8A1A2A));
        r.Fill(heart, LinearGradient({0, 48}, Hex(0xFF7A8C), {0, 82}, Hex(0xE8304A)));
        r.Fill(Circle({x - 7, 57}, 3.5f), WithAlpha(kWhite, 0.85f));
    }
    Grin(r);
}

void FaceSad(SdfRaster& r) {
    // No cheeks here: the tear would fall across the left one.
    Head(r, false);
    DotEyes(r, 70);
    // The inner ends of the brows sit 6 px higher than the outer ones, which gives the worried
    // look.
    r.Fill(Capsule({42, 48}, {64, 42}, 3.5f), kInk);
    r.Fill(Capsule({96, 42}, {118, 48}, 3.5f), kInk);
    r.Fill(Arc({80, 126}, 24, 8, 235, 305), kInk);
    Tear(r, {46, 96}, 18);
}

void FaceOops(SdfRaster& r) {
    Head(r, false);
    DotEyes(r, 70);
    r.Fill(Capsule({44, 50}, {66, 42}, 3.5f), kInk);
    r.Fill(Capsule({94, 42}, {116, 50}, 3.5f), kInk);
    const Sdf mouth = Ellipse({80, 112}, 12, 10);
    r.Fill(Offset(mouth, 2), kInk);
    r.Fill(mouth, Hex(0x8A2A14));
    Tear(r, {128, 46}, 16);  // a bead of sweat
}

}  // namespace pawtrove::uikit::art
