// Panels, buttons, bars and tabs. All sliced ones keep every curve and
// gradient inside their borders (see UiKitArt.h).
#include <cmath>

#include "tools/uikit/UiKitArt.h"

namespace pawtrove::uikit::art {

// Four shades each, from lightest to darkest. RaisedButton blends light into base over the face
// and uses the two darker ones for the bevel and the outline.
const Surface kGreen{Hex(0x92E860), Hex(0x5CC93B), Hex(0x3A9A2A), Hex(0x2A6B1E)};
const Surface kOrange{Hex(0xFFCB5E), Hex(0xFF9F1C), Hex(0xD9730B), Hex(0x9E4F06)};
const Surface kBlue{Hex(0x7ACBFF), Hex(0x35A4F0), Hex(0x1F78C2), Hex(0x14518A)};
const Surface kGrey{Hex(0xCDD2D8), Hex(0xAEB4BC), Hex(0x858B93), Hex(0x5E636A)};
const Surface kRed{Hex(0xFF8C7C), Hex(0xF25454), Hex(0xC23434), Hex(0x862020)};
const Surface kYellow{Hex(0xFFEB7A), Hex(0xFFC928), Hex(0xE59A0C), Hex(0xA4650A)};

namespace {

const Rgba kShadow = Hex(0x2B1D10, 0.30f);
const Rgba kWhite = Hex(0xFFFFFF);

// A rounded rect from its edges.
Sdf Box(float left, float top, float right, float bottom, float radius) {
    // RoundBox wants a centre and half sizes. Edges 10 and 90 become centre 50 and half width 40,
    // so left must not exceed right, nor top exceed bottom.
    return RoundBox({(left + right) * 0.5f, (top + bottom) * 0.5f},
                    {(right - left) * 0.5f, (bottom - top) * 0.5f}, radius);
}

// The rectangular button: face over a bevel `depth` deep, radius 28. The
// design keeps 5 px round the outline and the soft shadow inside the image.
void RectButton(SdfRaster& r, const Surface& s) {
    const float depth = 8;
    // The face ends 15 px above the image's lower edge and the bevel is the same shape moved down
    // by 8. At a height of 100 the face ends at row 85, the bevel at 93 and its 3 px outline at
    // 96.
    const Sdf face = Box(5, 5, W(r) - 5, H(r) - 15, 28);
    const Sdf bevel = Box(5, 5 + depth, W(r) - 5, H(r) - 15 + depth, 28);
    // The face gradient stops at row 40 whatever the image height. Below that the face is plain
    // base colour, so stretching the middle shows no bands.
    RaisedButton(r, face, bevel, 5, 40, s);
    // Gloss over the upper face; its ends stay inside the side borders.
    const Sdf gloss = Box(16, 10, W(r) - 16, 30, 10);
    r.Fill(gloss, LinearGradient({0, 10}, WithAlpha(kWhite, 0.42f), {0, 30}, WithAlpha(kWhite, 0.06f)));
    r.Fill(Ellipse({24, 18}, 5, 3.5f), WithAlpha(kWhite, 0.85f));
}

void ProgressFill(SdfRaster& r, Rgba top, Rgba base, Rgba lip) {
    const Sdf body = Box(1, 1, W(r) - 1, H(r) - 1, 12);
    r.Fill(body, LinearGradient({0, 1}, top, {0, 14}, base));
    // The body minus a copy of itself moved up 4 px leaves a strip along the lower edge that
    // follows the round corners. It is TopRim's trick turned upside down.
    r.Fill(Subtract(body, Translate(body, {0, -4})), lip);
    r.Fill(Box(6, 4, W(r) - 6, 9, 2.5f), WithAlpha(kWhite, 0.45f));
}

void QteSegment(SdfRaster& r, Rgba colour) {
    const Sdf body = Box(1, 1, W(r) - 1, H(r) - 1, 8);
    // The lighter top and darker lip are both derived from the one colour, so a segment follows
    // any change made in kQteAreas.
    r.Fill(body, LinearGradient({0, 1}, Shade(colour, 0.35f), {0, 10}, colour));
    r.Fill(Subtract(body, Translate(body, {0, -3})), Shade(colour, -0.25f));
}

// The quick-time scale's multipliers from the middle out, with the far edge
// of each area in units from the middle (the claim's fixed area table).
struct QteArea {
    float edge;
    Rgba colour;
};
// Edges must ascend, because QteScale starts each area where the last one ended. The final edge,
// 95, equals the half width of its bar. The QteSegment functions pick their colours by index, so
// reordering the rows changes them too.
const QteArea kQteAreas[] = {
    {15, Hex(0x3CC46A)}, {45, Hex(0xA2DB3C)}, {75, Hex(0xFFC83D)}, {95, Hex(0xFF6B4A)}};

}  // namespace

void RaisedButton(SdfRaster& r, const Sdf& face, const Sdf& bevel, float faceTop, float gradientBottom,
                  const Surface& s) {
    // Shadow and outline are taken from face and bevel together, so no line runs between the two.
    // The bevel colour then fills the whole shape and the face covers all but the strip that shows
    // below it.
    const Sdf whole = Union(face, bevel);
    r.Shadow(whole, {0, 2}, 4, kShadow);
    r.Fill(Offset(whole, 3), s.outline);
    r.Fill(whole, s.bevel);
    // Both gradient rows are absolute image positions, not distances from the face, so callers
    // must work them out from where they put the button.
    r.Fill(face, LinearGradient({0, faceTop}, s.light, {0, gradientBottom}, s.base));
    TopRim(r, face, 3, 0.45f);
}

void RoundButton(SdfRaster& r, Pt centre, float radius, float depth, const Surface& s) {
    const Sdf face = Circle(centre, radius);
    const Sdf bevel = Circle({centre.x, centre.y + depth}, radius);
    RaisedButton(r, face, bevel, centre.y - radius, centre.y + radius * 0.6f, s);
    // The gloss is centred 0.48 radii above the middle and is 0.3 tall each way, so it spans 0.78
    // to 0.18 above, the same rows as its gradient. For radius 52 at row 58 that is about 17 to
    // 49.
    const Sdf gloss = Ellipse({centre.x, centre.y - radius * 0.48f}, radius * 0.62f, radius * 0.3f);
    r.Fill(gloss, LinearGradient({0, centre.y - radius * 0.78f}, WithAlpha(kWhite, 0.5f),
                                 {0, centre.y - radius * 0.18f}, WithAlpha(kWhite, 0.04f)));
}

void Panel(SdfRaster& r, const PanelLook& look) {
    const Sdf body = Box(10, 6, W(r) - 10, H(r) - 18, 26);
    // The face ends 7 px above the body, and that difference is the visible lip. Its gradient ends
    // at row 36, just past the 26 px corners that start at row 6, so everything below is one flat
    // colour.
    const Sdf face = Box(10, 6, W(r) - 10, H(r) - 25, 26);
    r.Shadow(body, {0, 6}, 10, look.shadow);
    r.Fill(Offset(body, 3), look.outline);
    r.Fill(body, look.lip);
    r.Fill(face, LinearGradient({0, 6}, look.faceTop, {0, 36}, look.face));
    TopRim(r, face, 3, 0.7f);
}

void TopRim(SdfRaster& r, const Sdf& shape, float width, float alpha) {
    // Cutting away a copy moved down by width leaves only the edges that face upwards. Vertical
    // sides get nothing, and round corners taper off smoothly.
    r.Fill(Subtract(shape, Translate(shape, {0, width})), WithAlpha(kWhite, alpha));
}

void PanelLight(SdfRaster& r) {
    Panel(r, {Hex(0xE0C49C), Hex(0xF0DDBF), Hex(0xFFFFFF), Hex(0xFFF8EA), kShadow});
}

void PanelDark(SdfRaster& r) {
    Panel(r, {Hex(0x181B36), Hex(0x262B52, 0.97f), Hex(0x4C5494, 0.95f), Hex(0x394179, 0.95f),
              Hex(0x0A0C1E, 0.4f)});
}

void PanelTint(SdfRaster& r) {
    // Grey throughout, shadow included, so any tint colours it exactly.
    Panel(r, {Hex(0xB8B8B8), Hex(0xD9D9D9), Hex(0xFFFFFF), Hex(0xF4F4F4), Hex(0x000000, 0.28f)});
}

void PanelInner(SdfRaster& r) {
    const Sdf well = Box(2, 2, W(r) - 2, H(r) - 2, 18);
    r.Fill(well, Hex(0xEEDDC0));
    // Shade along the top and a light line along the bottom reverse the raised look of Panel, so
    // the well seems sunk into it.
    r.InnerShadow(well, {0, 4}, 3, Hex(0x8A6A40, 0.45f));
    r.Fill(Subtract(well, Translate(well, {0, -2})), WithAlpha(kWhite, 0.6f));
}

void RoundedWhite(SdfRaster& r) {
    r.Fill(Box(0, 0, W(r), H(r), 16), kWhite);
}

void ButtonGreen(SdfRaster& r) {
    RectButton(r, kGreen);
}
void ButtonOrange(SdfRaster& r) {
    RectButton(r, kOrange);
}
void ButtonBlue(SdfRaster& r) {
    RectButton(r, kBlue);
}
void ButtonRed(SdfRaster& r) {
    RectButton(r, kRed);
}
void ButtonGrey(SdfRaster& r) {
    RectButton(r, kGrey);
}

void RoundButtonGreen(SdfRaster& r) {
    // With the bevel and its 3 px outline the button covers rows 3 to 121. The five colours share
    // these numbers, so they can replace one another without a jump.
    RoundButton(r, {64, 58}, 52, 8, kGreen);
}
void RoundButtonOrange(SdfRaster& r) {
    RoundButton(r, {64, 58}, 52, 8, kOrange);
}
void RoundButtonBlue(SdfRaster& r) {
    RoundButton(r, {64, 58}, 52, 8, kBlue);
}
void RoundButtonRed(SdfRaster& r) {
    RoundButton(r, {64, 58}, 52, 8, kRed);
}
void RoundButtonGrey(SdfRaster& r) {
    RoundButton(r, {64, 58}, 52, 8, kGrey);
}

void ButtonClose(SdfRaster& r) {
    RoundButton(r, {48, 43}, 38, 6, kRed);
    // The cross arms end about 28 px from the centre and are 4.4 thick each way, so they reach
    // about 33 and stay inside the 38 px face.
    Glyph(r, CloseShape({48, 43}, 40));
}

void ButtonPlus(SdfRaster& r) {
    RoundButton(r, {32, 29}, 25, 4, kGreen);
    Glyph(r, PlusShape({32, 29}, 28));
}

void TopBar(SdfRaster& r) {
    // Flush with the top of the screen: the body starts above the image.
    const Sdf body = RoundBox4({W(r) * 0.5f, (H(r) - 16 - 40) * 0.5f},
                               {W(r) * 0.5f - 4, (H(r) - 16 + 40) * 0.5f}, 0, 0, 24, 24);
    // Both shapes start at row -40, which keeps their top edge and outline out of the image. The
    // body ends at H - 16 and the face at H - 22, so a 6 px lip shows at the bottom.
    const Sdf face = RoundBox4({W(r) * 0.5f, (H(r) - 22 - 40) * 0.5f},
                               {W(r) * 0.5f - 4, (H(r) - 22 + 40) * 0.5f}, 0, 0, 24, 24);
    r.Shadow(body, {0, 4}, 8, kShadow);
    r.Fill(Offset(body, 3), kBlue.outline);
    r.Fill(body, kBlue.bevel);
    r.Fill(face, LinearGradient({0, 0}, Hex(0x6FCBFF), {0, 16}, Hex(0x45AEF2)));
}

namespace {

void Tab(SdfRaster& r, float top, Rgba outline, Rgba light, Rgba face) {
    const float bottom = H(r) + 30;  // open at the bottom, where the tab meets its panel
    const Sdf body = RoundBox4({W(r) * 0.5f, (top + bottom) * 0.5f}, {W(r) * 0.5f - 6, (bottom - top) * 0.5f},
                               22, 22, 0, 0);
    r.Fill(Offset(body, 3), outline);
    // The gradient is measured from top and outlasts the 22 px corners by 2 px, so both tab
    // heights get the same shading.
    r.Fill(body, LinearGradient({0, top}, light, {0, top + 24}, face));
    TopRim(r, body, 3, 0.6f);
}

}  // namespace

void TabOn(SdfRaster& r) {
    // Outline and face colours match PanelLight, so the open tab and a light panel read as one
    // piece.
    Tab(r, 5, Hex(0xE0C49C), Hex(0xFFFFFF), Hex(0xFFF8EA));
}
void TabOff(SdfRaster& r) {
    // Starts 6 px lower than the open tab and is darker, so it seems to stand behind.
    Tab(r, 11, Hex(0xB3946A), Hex(0xE6D3B3), Hex(0xD6BF99));
}

void ProgressBack(SdfRaster& r) {
    const Sdf body = Box(3, 3, W(r) - 3, H(r) - 3, 13);
    r.Fill(Offset(body, 2), WithAlpha(kWhite, 0.95f));
    r.Fill(body, Hex(0x5A3E26, 0.78f));
    r.InnerShadow(body, {0, 3}, 2, Hex(0x1E120A, 0.55f));
}

void ProgressFillGreen(SdfRaster& r) {
    ProgressFill(r, Hex(0xA6F06A), Hex(0x52C732), Hex(0x2F8F1E, 0.65f));
}
void ProgressFillYellow(SdfRaster& r) {
    ProgressFill(r, Hex(0xFFEE8A), Hex(0xFFC21F), Hex(0xC98208, 0.65f));
}

void Ribbon(SdfRaster& r) {
    const float w = W(r);
    const Rgba face = Hex(0xF25A5A);
    const Rgba tail = Hex(0xC83C3C);
    const Rgba fold = Hex(0x8E2424);
    const Rgba outline = Hex(0x6E1A1A);
    // The band, the two tails behind it with their notches, and the folds
    // where band and tail meet.
    const Sdf band = Box(28, 14, w - 28, 72, 6);
    // The tail reaches x 46 although the band starts at 28, so no gap can open behind the band.
    // The point at (18, 64) is the notch, halfway down the outer edge.
    const Sdf tailLeft = Polygon({{4, 34}, {46, 34}, {46, 94}, {4, 94}, {18, 64}});
    const Sdf tailRight = MirrorX(tailLeft, w * 0.5f);
    // The triangle hangs from the band's lower corner at row 72 and links it to the tail behind.
    const Sdf foldLeft = Polygon({{28, 72}, {46, 72}, {46, 92}});
    const Sdf foldRight = MirrorX(foldLeft, w * 0.5f);
    const Sdf all = Union({band, tailLeft, tailRight, foldLeft, foldRight});
    r.Shadow(all, {0, 5}, 6, kShadow);
    r.Fill(Offset(all, 3), outline);
    r.Fill(tailLeft, LinearGradient({0, 34}, Shade(tail, 0.15f), {0, 94}, tail));
    r.Fill(tailRight, LinearGradient({0, 34}, Shade(tail, 0.15f), {0, 94}, tail));
    r.Fill(foldLeft, fold);
    r.Fill(foldRight, fold);
    // The band gets a second outline of its own, painted over the tails and folds. Without it the
    // band would run into them, as the outline above follows only the joined shape.
    r.Fill(Offset(band, 3), outline);
    r.Fill(band, LinearGradient({0, 14}, Shade(face, 0.3f), {0, 50}, face));
    r.Fill(Subtract(band, Translate(band, {0, -6})), Shade(face, -0.18f));
    TopRim(r, band, 3, 0.5f);
}

void QteScale(SdfRaster& r) {
    const float mid = W(r) * 0.5f;
    const Sdf bar = RoundBox({mid, 28}, {95, 14}, 14);
    r.Shadow(bar, {0, 3}, 5, kShadow);
    r.Fill(Offset(bar, 5), kWhite);
    r.Fill(Offset(bar, 2), Hex(0x5A3A1E));
    float inner = 0;
    for (const QteArea& area : kQteAreas) {
        // Each area is painted twice, mirrored about the middle. The second one, from 15 to 45,
        // fills mid - 45 to mid - 15 and mid + 15 to mid + 45.
        for (float side : {-1.0f, 1.0f}) {
            const float a = mid + side * inner;
            const float b = mid + side * area.edge;
            // On the left side b is smaller than a, and Box needs its edges in order. Clipping the
            // span to the bar gives the outermost areas their round ends.
            const Sdf span = Box(std::fmin(a, b), 0, std::fmax(a, b), 56, 0);
            r.Fill(Intersect(bar, span),
                   LinearGradient({0, 14}, Shade(area.colour, 0.35f), {0, 34}, area.colour));
        }
        inner = area.edge;
    }
    // White seams at the area edges, so each multiplier reads as its own block.
    for (const QteArea& area : kQteAreas) {
        // The last edge is the end of the bar itself, where a seam would only cut into the
        // outline's inner side.
        if (area.edge >= 95) continue;
        for (float side : {-1.0f, 1.0f}) {
            const float x = mid + side * area.edge;
            r.Fill(Intersect(bar, Box(x - 1, 0, x + 1, 56, 0)), WithAlpha(kWhite, 0.9f));
        }
    }
    r.Fill(Subtract(bar, Translate(bar, {0, -4})), Hex(0x000000, 0.15f));
    r.Fill(RoundBox({mid, 19}, {88, 3}, 3), WithAlpha(kWhite, 0.4f));
}

void QteNeedle(SdfRaster& r) {
    const Sdf head = Circle({20, 16}, 11);
    // The triangle points down to (20, 88), and growing it by 1.5 px blunts the tip, which then
    // ends at about row 89.5.
    const Sdf blade = Offset(Polygon({{9, 20}, {31, 20}, {20, 88}}), 1.5f);
    const Sdf needle = Union(head, blade);
    r.Shadow(needle, {2, 3}, 3, kShadow);
    r.Fill(Offset(needle, 4), kWhite);
    r.Fill(Offset(needle, 1.5f), Hex(0x6E1A1A));
    r.Fill(needle, LinearGradient({0, 6}, Hex(0xFF7A6A), {0, 80}, Hex(0xD83030)));
    r.Fill(Circle({20, 16}, 4.5f), WithAlpha(kWhite, 0.9f));
}

void QteSegmentX2(SdfRaster& r) {
    // kQteAreas runs from the middle outwards, so the index is 5 minus the multiplier: x2 takes
    // the outermost colour and x5 the middle one.
    QteSegment(r, kQteAreas[3].colour);
}
void QteSegmentX3(SdfRaster& r) {
    QteSegment(r, kQteAreas[2].colour);
}
void QteSegmentX4(SdfRaster& r) {
    QteSegment(r, kQteAreas[1].colour);
}
void QteSegmentX5(SdfRaster& r) {
    QteSegment(r, kQteAreas[0].colour);
}

void PixelWhite(SdfRaster& r) {
    // A shape is a function giving the signed distance to its edge, negative inside. A huge
    // negative value everywhere puts each pixel deep inside, so the image is solid white with no
    // softened border.
    r.Fill([](Pt) { return -1e9f; }, kWhite);
}

}  // namespace pawtrove::uikit::art
