// Icons (objects in full colour, white glyphs for buttons) and the soft
// reward effects.
#include <algorithm>
#include <cmath>

#include "tools/uikit/UiKitArt.h"

namespace pawtrove::uikit::art {

namespace {

const Rgba kWhite = Hex(0xFFFFFF);
const Rgba kShadow = Hex(0x2B1D10, 0.28f);
const Rgba kGoldOutline = Hex(0x8A5200);
const Rgba kGoldTop = Hex(0xFFE57A);
const Rgba kGoldBottom = Hex(0xF2A516);

float Smooth(float e0, float e1, float x) {
    // The clamp holds the result at 0 before e0 and at 1 after e1, and the cubic makes it level
    // off at both ends. A quarter of the way gives about 0.16, halfway gives 0.5. The two limits
    // must differ, or this divides by zero.
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// A shine streak: a short soft white capsule.
void Shine(SdfRaster& r, Pt a, Pt b, float radius, float alpha = 0.7f) {
    r.Fill(Capsule(a, b, radius), WithAlpha(kWhite, alpha));
}

// A medal disc with an embossed star, in the given metal.
void Medal(SdfRaster& r, Rgba top, Rgba bottom, Rgba outline) {
    // The ribbon slants from x 24-46 at the top to 36-58 at row 48. Its mirror image crosses it,
    // and being painted later the red one lies in front. The disc must come after both, since it
    // hides their lower ends.
    const Sdf left = Polygon({{24, 0}, {46, 0}, {58, 48}, {36, 48}});
    const Sdf right = MirrorX(left, 48);
    r.Fill(Offset(left, 2), Hex(0x1D4F8C));
    r.Fill(left, LinearGradient({0, 0}, Hex(0x5FB0FF), {0, 48}, Hex(0x2F7ED6)));
    r.Fill(Offset(right, 2), Hex(0x8A2222));
    r.Fill(right, LinearGradient({0, 0}, Hex(0xFF7F7F), {0, 48}, Hex(0xE04848)));
    const Pt c{48, 72};
    // The gradient rows 38 and 106 are the top and bottom of the disc, 72 minus and plus 34.
    Outlined(r, Circle(c, 34), 4, outline, top, bottom, 38, 106);
    r.Fill(Outline(Circle(c, 25), 2.5f), WithAlpha(outline, 0.45f));
    // A pale copy 2 px lower goes under the darker star, so that only a thin light edge shows
    // beneath it. Coin and Lock use the same trick.
    r.Fill(Translate(StarShape(c, 26), {0, 2}), WithAlpha(kWhite, 0.45f));
    r.Fill(StarShape(c, 26), Mix(bottom, outline, 0.35f));
    r.Fill(Arc(c, 29, 4, 200, 250), WithAlpha(kWhite, 0.75f));
}

}  // namespace

// Shapes ---------------------------------------------------------------

Sdf CloseShape(Pt c, float size) {
    // size is the distance between the end points of the strokes; their thickness comes on top.
    // For size 60 the strokes are 6.6 thick each way, so the cross is about 73 px wide.
    const float h = size * 0.5f;
    const float t = size * 0.11f;
    return Union(Capsule({c.x - h, c.y - h}, {c.x + h, c.y + h}, t),
                 Capsule({c.x + h, c.y - h}, {c.x - h, c.y + h}, t));
}

Sdf PlusShape(Pt c, float size) {
    const float h = size * 0.5f;
    const float t = size * 0.16f;
    return Union(Capsule({c.x, c.y - h}, {c.x, c.y + h}, t), Capsule({c.x - h, c.y}, {c.x + h, c.y}, t));
}

Sdf StarShape(Pt c, float size) {
    // Rounded tips: a smaller star grown by a few pixels.
    const float round = size * 0.08f;
    // Growing restores what was taken off: for size 58 the inner star has radius 53.36 and the
    // rounding adds 4.64, so the tips still reach 58.
    return Offset(Star(c, size - round, (size - round) * 0.46f, 5), round);
}

Sdf PawShape(Pt c, float s) {
    // s is the paw's width; pads laid out on a 64-wide grid.
    const float k = s / 64.0f;
    // Maps grid positions, with (0, 0) at c, to the image. Radii and the blend width need the same
    // factor k, or the pads would drift apart or merge at other sizes. At width 52, k is 0.8125.
    auto at = [&](float x, float y) { return Pt{c.x + x * k, c.y + y * k}; };
    std::vector<Sdf> pads;
    pads.push_back(SmoothUnion(Ellipse(at(0, 12), 17 * k, 13 * k), Ellipse(at(0, 18), 11 * k, 9 * k), 4 * k));
    // The toes come in mirrored pairs, with x and the tilt changing sign together. A change to one
    // needs the same change to its partner.
    pads.push_back(Rotate(Ellipse(at(-22, -6), 6.5f * k, 8.5f * k), at(-22, -6), -28));
    pads.push_back(Rotate(Ellipse(at(-8, -17), 6.5f * k, 9 * k), at(-8, -17), -8));
    pads.push_back(Rotate(Ellipse(at(8, -17), 6.5f * k, 9 * k), at(8, -17), 8));
    pads.push_back(Rotate(Ellipse(at(22, -6), 6.5f * k, 8.5f * k), at(22, -6), 28));
    return Union(std::move(pads));
}

Sdf HeartShape(Pt c, float s) {
    const float k = s / 2.0f;
    // The lobes reach 0.5 + 0.55 = 1.05 k to each side, so the heart is slightly wider than s:
    // 35.7 px for 34. A plain union keeps the cleft between them sharp.
    const Sdf lobes = Union(Circle({c.x - 0.5f * k, c.y - 0.25f * k}, 0.55f * k),
                            Circle({c.x + 0.5f * k, c.y - 0.25f * k}, 0.55f * k));
    const Sdf point = Polygon(
        {{c.x - 1.02f * k, c.y - 0.05f * k}, {c.x + 1.02f * k, c.y - 0.05f * k}, {c.x, c.y + 0.95f * k}});
    // Only the joint between lobes and triangle is blended, which turns the corners at the sides
    // into one flowing curve.
    return SmoothUnion(lobes, Offset(point, -0.02f * k), 0.12f * k);
}

// Shared looks ---------------------------------------------------------

void Glyph(SdfRaster& r, const Sdf& shape, bool off) {
    // Works on the shape alone, so any union can become a glyph. Shadow and dark edge come first
    // to keep the white readable on light buttons.
    r.Shadow(shape, {0, 3.5f}, 1.5f, Hex(0x000000, 0.3f));
    r.Fill(Offset(shape, 1.5f), Hex(0x1C2A40, 0.35f));
    r.Fill(shape, off ? Hex(0xE3E7EC) : kWhite);
    r.InnerShadow(shape, {0, -3}, 1, off ? Hex(0xB4BCC6) : Hex(0xD3DBE6));
    if (off) {
        const float w = float(r.Width());
        // The slash is placed by the image width on both axes, not by the shape, so it lands in
        // the same spot on each glyph but expects a square image. At 128 px it runs from 25.6 to
        // 102.4.
        const Sdf slash = Capsule({w * 0.2f, w * 0.2f}, {w * 0.8f, w * 0.8f}, w * 0.055f);
        r.Shadow(slash, {0, 3}, 1.5f, Hex(0x000000, 0.3f));
        r.Fill(Offset(slash, 3), kWhite);
        r.Fill(slash, LinearGradient({0, w * 0.2f}, Hex(0xFF6A5C), {0, w * 0.8f}, Hex(0xE03434)));
    }
}

void Outlined(SdfRaster& r, const Sdf& shape, float outline, Rgba outlineColour, Rgba top, Rgba bottom,
              float topY, float bottomY) {
    // The shadow is cast by the grown shape; cast by the bare one, most of it would vanish under
    // the outline. topY and bottomY are image rows and should match the shape's own top and
    // bottom, or part of the gradient is lost.
    r.Shadow(Offset(shape, outline), {0, 4}, 3, kShadow);
    r.Fill(Offset(shape, outline), outlineColour);
    r.Fill(shape, LinearGradient({0, topY}, top, {0, bottomY}, bottom));
}

// Objects --------------------------------------------------------------

void Coin(SdfRaster& r) {
    const Pt c{64, 60};
    const Sdf face = Circle(c, 54);
    // The same disc 6 px lower gives the coin its thickness: the face covers all of it but a
    // crescent at the bottom.
    const Sdf edge = Circle({64, 66}, 54);
    r.Shadow(Union(face, edge), {0, 3}, 3, kShadow);
    r.Fill(Offset(Union(face, edge), 3.5f), kGoldOutline);
    r.Fill(edge, Hex(0xD08612));
    r.Fill(face, RadialGradient({50, 42}, 80, Hex(0xFFEC8C), Hex(0xF5AE1A)));
    // The pale ring sits 1.5 px below the darker one painted next and peeks out as a light edge,
    // which makes the ring look engraved.
    r.Fill(Outline(Circle({64, 61.5f}, 42), 3), WithAlpha(kWhite, 0.45f));
    r.Fill(Outline(Circle(c, 42), 3), Hex(0xD98E0E, 0.85f));
    const Sdf paw = PawShape({64, 62}, 52);
    r.Fill(Translate(paw, {0, 2}), WithAlpha(kWhite, 0.5f));
    r.Fill(paw, Hex(0xE39512));
    r.Fill(Arc(c, 48, 5, 195, 250), WithAlpha(kWhite, 0.8f));
}

Sdf KeyShape() {
    // Drawn lying right, then turned so the head sits at the top left.
    const Pt pivot{64, 64};
    // The hole is off centre, leaving 9 px of metal at the outer end and 17 px towards the shaft.
    const Sdf head = Subtract(Circle({34, 64}, 22), Circle({30, 64}, 9));
    const Sdf shaft = Capsule({50, 64}, {110, 64}, 7.5f);
    // The teeth start at row 68, inside the shaft that ends at 71.5, so they join without a gap.
    const Sdf teeth = Union(RoundBox({94, 78}, {5, 10}, 2), RoundBox({107, 76}, {5, 8}, 2));
    // Positive angles turn clockwise on screen, which carries the head from (34, 64) to about (43,
    // 43).
    return Rotate(Union({head, shaft, teeth}), pivot, 45);
}

void Key(SdfRaster& r) {
    // Pivot and angle must equal those in KeyShape. The two highlights are laid out on the
    // unturned key and then turned with it, so a change in one place only would slide them off the
    // metal.
    const Pt pivot{64, 64};
    const Sdf key = KeyShape();
    Outlined(r, key, 4, kGoldOutline, kGoldTop, kGoldBottom, 14, 114);
    r.Fill(Rotate(Capsule({56, 60.5f}, {104, 60.5f}, 2), pivot, 45), WithAlpha(kWhite, 0.6f));
    r.Fill(Rotate(Arc({34, 64}, 16, 3.5f, 200, 280), pivot, 45), WithAlpha(kWhite, 0.7f));
}

void StarFilled(SdfRaster& r) {
    // A five-pointed star reaches 58 px up but only about 47 px down from its centre. Placing the
    // centre at 67 evens out the space above and below.
    const Pt c{64, 67};
    const Sdf star = StarShape(c, 58);
    Outlined(r, star, 4, Hex(0xB0600A), Hex(0xFFE55C), Hex(0xFFA41F), 10, 112);
    r.Fill(StarShape({64, 63}, 34), Hex(0xFFF3A6, 0.5f));
    r.Fill(Rotate(Ellipse({50, 48}, 9, 5), {50, 48}, -35), WithAlpha(kWhite, 0.8f));
}

void StarEmpty(SdfRaster& r) {
    const Pt c{64, 67};
    // Centre, size and outline width match StarFilled, so the two images can be swapped without
    // the star moving.
    const Sdf star = StarShape(c, 58);
    r.Fill(Offset(star, 4), Hex(0x7C8598));
    r.Fill(star, Hex(0xC9CFDA));
    r.InnerShadow(star, {0, 5}, 3, Hex(0x5F6879, 0.55f));
}

void Hand(SdfRaster& r) {
    // A cartoon glove pointing up; the finger tip, at about (46, 12) once
    // turned, is where the hint points, so place the image with its pivot there.
    const Sdf finger = Capsule({66, 26}, {66, 84}, 13);
    const Sdf palm = RoundBox({86, 110}, {34, 30}, 20);
    // These three circles appear again in the loop that draws the creases; keep both lists the
    // same.
    const Sdf knuckles = Union({Circle({92, 80}, 13), Circle({114, 86}, 12), Circle({128, 98}, 10.5f)});
    const Sdf thumb = Capsule({56, 112}, {40, 90}, 11.5f);
    const Sdf hand = SmoothUnion(SmoothUnion(finger, palm, 6), Union(knuckles, thumb), 4);
    const Sdf cuff = RoundBox({88, 146}, {30, 10}, 6);
    const Pt pivot{80, 80};
    const float turn = -18;
    // Hand and cuff are joined for one shadow and one outline, then filled separately. Each piece
    // is turned about the same pivot by the same angle, while the gradients stay upright in image
    // rows.
    const Sdf all = Rotate(Union(hand, cuff), pivot, turn);
    r.Shadow(all, {3, 5}, 4, kShadow);
    r.Fill(Offset(all, 4), Hex(0x33384A));
    r.Fill(Rotate(cuff, pivot, turn), LinearGradient({0, 130}, Hex(0x7CC8FF), {0, 160}, Hex(0x3C98E0)));
    r.Fill(Rotate(hand, pivot, turn), LinearGradient({0, 10}, kWhite, {0, 150}, Hex(0xE4E8F0)));
    // The folded fingers' creases.
    for (auto [centre, radius] : {std::pair<Pt, float>{{92, 80}, 13}, {{114, 86}, 12}, {{128, 98}, 10.5f}}) {
        // The half plane keeps the part of each ring more than 2 px below its centre, leaving a
        // curved crease. The cut is made before turning so that it tilts with the hand.
        r.Fill(Rotate(Intersect(Outline(Circle(centre, radius), 3), HalfPlane({0, centre.y + 2}, {0, -1})),
                      pivot, turn),
               Hex(0x33384A));
    }
    r.Fill(Rotate(Capsule({58, 96}, {48, 84}, 1.5f), pivot, turn), Hex(0x33384A, 0.8f));
    r.Fill(Rotate(Capsule({61, 34}, {61, 60}, 3), pivot, turn), WithAlpha(kWhite, 0.9f));
}

void Lock(SdfRaster& r) {
    // The arc's ends meet the legs at x 40 and 88, 64 minus and plus 24, and its width of 12
    // equals two leg radii. The legs run down to row 72, past the body's top at 59, so the body
    // painted later hides their ends.
    const Sdf shackle = Union(
        {Arc({64, 54}, 24, 12, 180, 360), Capsule({40, 54}, {40, 72}, 6), Capsule({88, 54}, {88, 72}, 6)});
    Outlined(r, shackle, 4, Hex(0x4E5866), Hex(0xF1F4F8), Hex(0x9BA6B3), 24, 72);
    r.Fill(Arc({64, 54}, 24, 3, 200, 250), WithAlpha(kWhite, 0.9f));
    const Sdf body = RoundBox({64, 88}, {40, 29}, 12);
    Outlined(r, body, 4, kGoldOutline, kGoldTop, kGoldBottom, 59, 117);
    TopRim(r, body, 3, 0.6f);
    const Sdf hole =
        Union(Circle({64, 84}, 8.5f), Offset(Polygon({{59, 86}, {69, 86}, {67, 102}, {61, 102}}), 1));
    r.Fill(Translate(hole, {0, 2}), WithAlpha(kWhite, 0.45f));
    r.Fill(hole, Hex(0x6B3A00));
}

void Check(SdfRaster& r) {
    const Sdf tick = Polyline({{28, 66}, {52, 92}, {102, 36}}, 11);
    Outlined(r, tick, 4, Hex(0x1F6614), Hex(0x9BEB62), Hex(0x3FB82A), 26, 104);
    TopRim(r, tick, 3, 0.55f);
}

void Trophy(SdfRaster& r) {
    const Sdf bowl =
        Offset(Polygon({{30, 20}, {98, 20}, {94, 48}, {84, 64}, {70, 72}, {58, 72}, {44, 64}, {34, 48}}), 4);
    // Angle 180 points left and 0 points right, so each handle bulges away from the bowl and its
    // open side faces it.
    const Sdf handles = Union(Arc({30, 40}, 15, 8, 100, 260), Arc({98, 40}, 15, 8, -80, 80));
    const Sdf stem = RoundBox({64, 84}, {8, 12}, 3);
    const Sdf base = RoundBox({64, 101}, {26, 8}, 4);
    const Sdf cup = Union({bowl, handles, stem, base});
    const Sdf plinth = RoundBox({64, 113}, {34, 7}, 4);
    r.Shadow(Union(cup, plinth), {0, 4}, 3, kShadow);
    r.Fill(Offset(Union(cup, plinth), 4), kGoldOutline);
    // The base reaches row 109 and the plinth starts at 106, so the cup has to be painted after it
    // to stand on top.
    r.Fill(plinth, LinearGradient({0, 106}, Hex(0xB7773E), {0, 120}, Hex(0x7E4B20)));
    // One gradient runs over bowl, handles, stem and base, so they look cast in one piece.
    r.Fill(cup, LinearGradient({0, 16}, kGoldTop, {0, 110}, kGoldBottom));
    r.Fill(Translate(StarShape({64, 44}, 15), {0, 1.5f}), Hex(0xC97A0A, 0.8f));
    r.Fill(StarShape({64, 44}, 15), Hex(0xFFF3B0));
    Shine(r, {42, 28}, {46, 52}, 3.5f);
}

void Medal1(SdfRaster& r) {
    Medal(r, Hex(0xFFE57A), Hex(0xF2A516), kGoldOutline);
}
void Medal2(SdfRaster& r) {
    Medal(r, Hex(0xF4F7FA), Hex(0xA9B4C0), Hex(0x4E5866));
}
void Medal3(SdfRaster& r) {
    Medal(r, Hex(0xF5B884), Hex(0xC46E32), Hex(0x6B3410));
}

void ShopBag(SdfRaster& r) {
    // Painted before the body, which starts at row 42 and hides the ends of the handle at row 48.
    const Sdf handle = Arc({64, 48}, 22, 9, 180, 360);
    const Sdf body = Offset(Polygon({{28, 48}, {100, 48}, {108, 112}, {20, 112}}), 6);
    r.Fill(Offset(handle, 4), Hex(0x7E2A10));
    r.Fill(handle, Hex(0xC9482A));
    Outlined(r, body, 4, Hex(0x7E2A10), Hex(0xFF9A6A), Hex(0xF0603A), 42, 118);
    r.Fill(Intersect(body, HalfPlane({0, 62}, {0, 1})), Hex(0xFFB48C, 0.9f));
    r.Fill(Translate(StarShape({64, 88}, 17), {0, 2}), Hex(0xB03A1C, 0.7f));
    r.Fill(StarShape({64, 88}, 17), Hex(0xFFF4E0));
    // The two dots sit at x 42 and 86, 64 minus and plus the handle's radius of 22, so they look
    // like its fastenings.
    r.Fill(Circle({42, 54}, 3.5f), Hex(0x7E2A10));
    r.Fill(Circle({86, 54}, 3.5f), Hex(0x7E2A10));
}

void Gift(SdfRaster& r) {
    const Sdf loopLeft = Subtract(Rotate(Ellipse({46, 28}, 17, 10), {46, 28}, -25),
                                  Rotate(Ellipse({47, 29}, 7, 3.5f), {47, 29}, -25));
    // Mirrored about x 64, the middle of knot, lid and box, so only the left loop needs editing.
    const Sdf loopRight = MirrorX(loopLeft, 64);
    const Sdf knot = Circle({64, 36}, 8);
    const Sdf lid = RoundBox({64, 52}, {50, 11}, 6);
    const Sdf box = RoundBox({64, 88}, {42, 28}, 6);
    const Sdf all = Union({loopLeft, loopRight, knot, lid, box});
    r.Shadow(all, {0, 4}, 3, kShadow);
    r.Fill(Offset(all, 4), Hex(0x7C1A2E));
    r.Fill(box, LinearGradient({0, 60}, Hex(0xFF6B7C), {0, 116}, Hex(0xD83A52)));
    r.Fill(lid, LinearGradient({0, 41}, Hex(0xFF9AA6), {0, 63}, Hex(0xF25A6E)));
    r.Fill(Intersect(box, HalfPlane({0, 68}, {0, 1})), Hex(0x8C1F33, 0.35f));  // the lid's shadow
    const Rgba ribbonTop = Hex(0xFFE57A), ribbonBottom = Hex(0xF2A516);
    // The strip is longer than the gift at both ends and is cut to lid and box. It comes after the
    // lid's shadow, so the ribbon keeps its full colour.
    r.Fill(Intersect(Union(lid, box), RoundBox({64, 80}, {9, 60}, 0)),
           LinearGradient({0, 40}, ribbonTop, {0, 116}, ribbonBottom));
    r.Fill(loopLeft, LinearGradient({0, 16}, ribbonTop, {0, 40}, ribbonBottom));
    r.Fill(loopRight, LinearGradient({0, 16}, ribbonTop, {0, 40}, ribbonBottom));
    r.Fill(knot, ribbonBottom);
    r.Fill(Circle({61, 33}, 3), WithAlpha(kWhite, 0.7f));
    TopRim(r, lid, 2.5f, 0.5f);
    Shine(r, {34, 72}, {34, 100}, 3, 0.45f);
}

void BadgeRed(SdfRaster& r) {
    // With its 3 px white ring the badge covers x 4 to 36 and y 3 to 35.
    const Sdf dot = Circle({20, 19}, 13);
    r.Shadow(dot, {0, 2}, 2, kShadow);
    r.Fill(Offset(dot, 3), kWhite);
    r.Fill(dot, LinearGradient({0, 6}, Hex(0xFF7A6A), {0, 32}, Hex(0xE02E2E)));
    r.Fill(Ellipse({16, 13}, 4, 2.5f), WithAlpha(kWhite, 0.8f));
}

// Glyphs ---------------------------------------------------------------

void IconClose(SdfRaster& r) {
    // The cross is given a smaller size than the plus because its strokes run diagonally: tip to
    // tip it is about 98 px, against about 95 px for a plus of 72.
    Glyph(r, CloseShape({64, 62}, 60));
}
void IconPlus(SdfRaster& r) {
    Glyph(r, PlusShape({64, 62}, 72));
}

void IconGear(SdfRaster& r) {
    const Pt c{64, 62};
    std::vector<Sdf> parts{Circle(c, 36)};
    // Each tooth is built above the centre and turned into place in steps of 45 degrees. It spans
    // 30 to 54 px from the centre, so it overlaps the 36 px disc by 6 px.
    for (int i = 0; i < 8; ++i)
        parts.push_back(Rotate(RoundBox({c.x, c.y - 42}, {11, 12}, 4), c, 45.0f * float(i)));
    // The hole is cut after everything is joined, so that no part can fill it again.
    Glyph(r, Subtract(Union(std::move(parts)), Circle(c, 15)));
}

namespace {

Sdf Speaker() {
    return Offset(Polygon({{22, 48}, {40, 48}, {64, 26}, {64, 98}, {40, 76}, {22, 76}}), 4);
}

Sdf MusicNotes() {
    // The second note is the first one moved by (48, -10), heads and stems alike. The beam slopes
    // at nearly the same rate, so it meets both stems.
    const Sdf heads = Union(Rotate(Ellipse({42, 92}, 15, 11), {42, 92}, -20),
                            Rotate(Ellipse({90, 82}, 15, 11), {90, 82}, -20));
    const Sdf stems = Union(Capsule({53, 88}, {53, 34}, 5), Capsule({101, 78}, {101, 24}, 5));
    const Sdf beam = Offset(Polygon({{49, 28}, {105, 16}, {105, 34}, {49, 46}}), 1);
    return Union({heads, stems, beam});
}

Sdf Phone() {
    const Sdf phone = Subtract(RoundBox({64, 62}, {23, 38}, 9), RoundBox({64, 58}, {15, 26}, 3));
    // The marks mirror each other about x 64, and the outer ones are shorter, so the buzz seems to
    // fade outwards.
    const Sdf buzz = Union({Capsule({30, 48}, {30, 76}, 4), Capsule({18, 54}, {18, 70}, 4),
                            Capsule({98, 48}, {98, 76}, 4), Capsule({110, 54}, {110, 70}, 4)});
    return Union({phone, Circle({64, 92}, 3.5f), buzz});
}

Sdf Arrow() {
    // The points span x 24 to 104, and growing by 5 makes that 19 to 109. As this is centred on
    // 64, the mirrored left arrow fills exactly the same columns.
    return Offset(Polygon({{24, 52}, {62, 52}, {62, 30}, {104, 62}, {62, 94}, {62, 72}, {24, 72}}), 5);
}

}  // namespace

void IconSoundOn(SdfRaster& r) {
    // Both waves share one centre and open 48 degrees above and below the direction straight
    // right, which keeps them parallel.
    Glyph(r, Union({Speaker(), Arc({66, 62}, 18, 8, -48, 48), Arc({66, 62}, 34, 8, -48, 48)}));
}

void IconSoundOff(SdfRaster& r) {
    // Asks for the plain glyph, without the slash that the other off icons get. A red cross takes
    // the place of the sound waves instead.
    Glyph(r, Speaker(), false);
    const Sdf cross = CloseShape({94, 62}, 26);
    r.Shadow(cross, {0, 3}, 1.5f, Hex(0x000000, 0.3f));
    r.Fill(Offset(cross, 3), kWhite);
    r.Fill(cross, Hex(0xE83C3C));
}

void IconMusicOn(SdfRaster& r) {
    Glyph(r, MusicNotes());
}
void IconMusicOff(SdfRaster& r) {
    Glyph(r, MusicNotes(), true);
}
void IconVibrateOn(SdfRaster& r) {
    Glyph(r, Phone());
}
void IconVibrateOff(SdfRaster& r) {
    Glyph(r, Phone(), true);
}

void IconVideo(SdfRaster& r) {
    // The play triangle is cut out of the body, so the button's own colour shows through it.
    const Sdf body =
        Subtract(RoundBox({54, 76}, {34, 24}, 9), Offset(Polygon({{46, 64}, {46, 88}, {66, 76}}), 1.5f));
    const Sdf reels = Union(Circle({38, 38}, 13), Circle({70, 38}, 13));
    const Sdf lens = Offset(Polygon({{90, 70}, {110, 56}, {110, 96}, {90, 82}}), 3);
    Glyph(r, Union({body, reels, lens}));
}

void IconArrowRight(SdfRaster& r) {
    Glyph(r, Arrow());
}
void IconArrowLeft(SdfRaster& r) {
    Glyph(r, MirrorX(Arrow(), 64));
}

// Effects --------------------------------------------------------------

void SpinnerDot(SdfRaster& r) {
    const Sdf dot = Circle({16, 16}, 10);
    // With no offset the white shadow spreads evenly round the dot and acts as a glow.
    r.Shadow(dot, {0, 0}, 5, WithAlpha(kWhite, 0.45f));
    r.Fill(dot, kWhite);
}

void SoftCircle(SdfRaster& r) {
    const float c = float(r.Width()) * 0.5f;
    // d is 0 at the centre and 1 at the edge, and the corners beyond are clamped to fully clear.
    // Squaring makes the falloff steeper: halfway out a is 0.5 and the alpha 0.25. The colour
    // stays white throughout, so the soft rim doesn't darken.
    r.FillPattern([c](Pt p) {
        const float d = std::sqrt((p.x - c) * (p.x - c) + (p.y - c) * (p.y - c)) / c;
        const float a = 1.0f - Smooth(0.0f, 1.0f, d);
        return Rgba{1, 1, 1, a * a};
    });
}

void GlowRays(SdfRaster& r) {
    // Sixteen rays with soft sides, fading out, over a warm centre glow. The
    // rays are tapered wedges so they stay crisp while the image turns.
    const float c = float(r.Width()) * 0.5f;
    r.FillPattern([c](Pt p) {
        const float dx = p.x - c, dy = p.y - c;
        const float dist = std::sqrt(dx * dx + dy * dy);
        const float rel = dist / c;
        // Leaves the corners clear, and also keeps 1 - rel positive: a negative base with the
        // power 1.3 below would give NaN.
        if (rel >= 1) return Rgba{1, 1, 1, 0};
        const float rays = 16;
        // Turns the angle into a count of rays, from -8 to 8. Subtracting the floor leaves the
        // position within one ray, from 0 to 1, for negative angles too: -2.3 becomes 0.7.
        float phase = std::atan2(dy, dx) / (2 * kPi) * rays;
        phase -= std::floor(phase);
        // Angular distance from a ray's middle, in pixels at this radius.
        const float fromMiddle = std::fabs(phase - 0.5f) * 2 * kPi * dist / rays;
        // Half width and distance from the middle both grow with dist, so the rays widen outwards.
        // They cover 2 x 0.27 = 54 percent of the circle.
        const float halfWidth = 0.27f * 2 * kPi * dist / rays;
        // The edge ramps from 0 to 1 over a single pixel, with 0.5 exactly on it, at any distance
        // from the centre.
        const float ray = std::clamp(halfWidth - fromMiddle + 0.5f, 0.0f, 1.0f);
        const float fade = std::pow(1 - rel, 1.3f);
        // The glow ends at 1 / 1.9, about 53 percent of the way out. The max is needed because
        // squaring a negative value would make the glow rise again beyond that.
        const float glow = std::pow(std::max(0.0f, 1 - rel * 1.9f), 2.0f);
        // At the centre the sum is 0.5 x 0.75 + 0.9 = 1.275, so it has to be clamped to stay a
        // valid alpha.
        const float a = std::clamp(ray * fade * 0.75f + glow * 0.9f, 0.0f, 1.0f);
        return Rgba{1, 1, 1, a};
    });
}

}  // namespace pawtrove::uikit::art
