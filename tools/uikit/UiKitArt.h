#pragma once
// Inside the UI kit: the drawing of each image and the shared looks (raised
// buttons, glyphs, outlined objects). Each Draw function paints into a raster
// of the image's design size; for nine-slice images that is the corners plus
// a one-pixel middle row and column (UiKit::Render widens it afterwards), so
// every gradient of a sliced image runs inside its borders.
#include "tools/uikit/SdfRaster.h"

namespace pawtrove::uikit::art {

// Colours of one raised surface: lit top, body, the darker bevel below, the
// outline round it.
struct Surface {
    Rgba light, base, bevel, outline;
};

extern const Surface kGreen, kOrange, kBlue, kGrey, kRed, kYellow;

// The raster's width and height, for shapes laid out from its edges.
inline float W(const SdfRaster& r) {
    return float(r.Width());
}
inline float H(const SdfRaster& r) {
    return float(r.Height());
}

// Shared looks.
void RaisedButton(SdfRaster& r, const Sdf& face, const Sdf& bevel, float faceTop, float gradientBottom,
                  const Surface& s);
void RoundButton(SdfRaster& r, Pt centre, float radius, float depth, const Surface& s);
// A white symbol that sits on any coloured button: soft shadow below, a
// lighter bottom edge for depth. `off` greys it and adds a red slash.
void Glyph(SdfRaster& r, const Sdf& shape, bool off = false);
// A full-colour object: soft shadow, dark outline, vertical gradient.
void Outlined(SdfRaster& r, const Sdf& shape, float outline, Rgba outlineColour, Rgba top, Rgba bottom,
              float topY, float bottomY);
// Panel: body over a lip, soft shadow below. Sides 10 px in, top 6, bottom 18.
struct PanelLook {
    Rgba outline, lip, faceTop, face, shadow;
};
void Panel(SdfRaster& r, const PanelLook& look);
// The gold key (128 px design: head at the top left, bit at the bottom right).
Sdf KeyShape();
// A white rim along the top edge of a shape (the lit lip of a raised part).
void TopRim(SdfRaster& r, const Sdf& shape, float width, float alpha);

// Symbol shapes shared by the glyphs and the buttons that carry them.
Sdf CloseShape(Pt centre, float size);
Sdf PlusShape(Pt centre, float size);
Sdf StarShape(Pt centre, float size);
Sdf PawShape(Pt centre, float size);
Sdf HeartShape(Pt centre, float size);

// Frames, buttons and bars (UiKitFrames.cpp).
void PanelLight(SdfRaster&);
void PanelDark(SdfRaster&);
void PanelTint(SdfRaster&);
void PanelInner(SdfRaster&);
void RoundedWhite(SdfRaster&);
void ButtonGreen(SdfRaster&);
void ButtonOrange(SdfRaster&);
void ButtonBlue(SdfRaster&);
void ButtonRed(SdfRaster&);
void ButtonGrey(SdfRaster&);
void RoundButtonGreen(SdfRaster&);
void RoundButtonOrange(SdfRaster&);
void RoundButtonBlue(SdfRaster&);
void RoundButtonRed(SdfRaster&);
void RoundButtonGrey(SdfRaster&);
void ButtonClose(SdfRaster&);
void ButtonPlus(SdfRaster&);
void TopBar(SdfRaster&);
void TabOn(SdfRaster&);
void TabOff(SdfRaster&);
void ProgressBack(SdfRaster&);
void ProgressFillGreen(SdfRaster&);
void ProgressFillYellow(SdfRaster&);
void Ribbon(SdfRaster&);
void QteScale(SdfRaster&);
void QteNeedle(SdfRaster&);
void QteSegmentX2(SdfRaster&);
void QteSegmentX3(SdfRaster&);
void QteSegmentX4(SdfRaster&);
void QteSegmentX5(SdfRaster&);
void PixelWhite(SdfRaster&);

// Icons and effects (UiKitIcons.cpp).
void Coin(SdfRaster&);
void Key(SdfRaster&);
void StarFilled(SdfRaster&);
void StarEmpty(SdfRaster&);
void Hand(SdfRaster&);
void Lock(SdfRaster&);
void Check(SdfRaster&);
void Trophy(SdfRaster&);
void Medal1(SdfRaster&);
void Medal2(SdfRaster&);
void Medal3(SdfRaster&);
void ShopBag(SdfRaster&);
void Gift(SdfRaster&);
void BadgeRed(SdfRaster&);
void IconClose(SdfRaster&);
void IconGear(SdfRaster&);
void IconSoundOn(SdfRaster&);
void IconSoundOff(SdfRaster&);
void IconMusicOn(SdfRaster&);
void IconMusicOff(SdfRaster&);
void IconVibrateOn(SdfRaster&);
void IconVibrateOff(SdfRaster&);
void IconVideo(SdfRaster&);
void IconArrowLeft(SdfRaster&);
void IconArrowRight(SdfRaster&);
void IconPlus(SdfRaster&);
void SpinnerDot(SdfRaster&);
void SoftCircle(SdfRaster&);
void GlowRays(SdfRaster&);

// The collection and the chest room (UiKitCollection.cpp).
void PrizeCoins(SdfRaster&);
void PrizeRoleFrame(SdfRaster&);
void GrandPrizeFrame(SdfRaster&);
void GrandPrizeCover(SdfRaster&);
void GrandPrizeBase(SdfRaster&);
void KeySlotEmpty(SdfRaster&);
void KeySlotFull(SdfRaster&);
void CellLocked(SdfRaster&);
void CellUnlocked(SdfRaster&);
void CellSelected(SdfRaster&);
void CellBarBack(SdfRaster&);
void CellBarFill(SdfRaster&);

// Result faces (UiKitFaces.cpp).
void FaceGood(SdfRaster&);
void FaceAwesome(SdfRaster&);
void FacePerfect(SdfRaster&);
void FaceAmazing(SdfRaster&);
void FaceSad(SdfRaster&);
void FaceOops(SdfRaster&);

}  // namespace pawtrove::uikit::art
