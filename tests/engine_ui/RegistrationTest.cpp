/*
 * Builds node trees from JSON templates and checks that each field lands in the right component,
 * or is reported when its value is bad. The fixture registers the UI component types and empties
 * the resource cache before each test, because both the lookup by type name and the once-only
 * reports depend on that state. One test feeds a valid template and expects a silent log; the
 * other feeds broken values and expects defaults plus one message for each. Log capture starts
 * before instantiation, since that is when problems are reported.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistration.h"

namespace uitest {
namespace {

class Registration : public UiFixture {
  protected:
    Registration() {
        // Runs again for each test in the same process, so registration has to accept being
        // repeated.
        RegisterUiComponents();
        Resources::ClearCache();  // problems are reported once per cache
    }
};

// Nearly all the values differ from what an untouched component would hold, so a field that is
// dropped on the way shows up as a failure.
TEST_F(Registration, TemplateFieldsReachTheComponents) {
    const char* text = R"({
      "name": "Shop",
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                     {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false}],
      "children": [
        {"name": "Bar", "components": [
          {"type": "Image", "sprite": "UI/bar", "color": "#FF000080", "imageType": "Filled",
           "fillMethod": "Vertical", "fillAmount": 0.25, "fillOrigin": 1, "fillClockwise": false,
           "border": [1, 2, 3, 4], "raycastTarget": false, "preserveAspect": true}]},
        {"name": "Title", "components": [
          {"type": "Text", "text": "Shop", "font": "Fonts/Round", "fontSize": 40, "color": [0, 0, 1],
           "alignment": "MiddleCenter", "wrap": false, "bestFit": true, "bestFitMinSize": 12, "bestFitMaxSize": 44}]},
        {"name": "Buy", "components": [{"type": "Button", "interactable": false}]},
        {"name": "View", "components": [
          {"type": "Mask", "showMaskGraphic": false},
          {"type": "ScrollRect", "content": "View/Grid", "horizontal": true, "vertical": false}],
         "children": [{"name": "Grid", "components": [
          {"type": "GridLayoutGroup", "cellSize": [120, 140], "spacing": [8, 6], "padding": [1, 2, 3, 4],
           "constraint": "FixedColumnCount", "constraintCount": 4}]}]},
        {"name": "Layer", "components": [
          {"type": "Canvas", "sortingOrder": 7, "overrideSorting": true, "referenceResolution": [360, 640],
           "matchWidthOrHeight": 1}]}
      ]})";
    LogCapture capture;
    // The tree comes back detached from any scene and owned by this pointer; the checks below read
    // it before the scene has seen it.
    std::unique_ptr<Node> root = Template::InstantiateFromText(text, "UIPrefab/Shop");
    ASSERT_TRUE(root);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front();

    auto* rt = root->GetComponent<RectTransform>();
    EXPECT_EQ(rt->anchorMax, (Vec2{1, 1}));
    EXPECT_EQ(rt->sizeDelta, (Vec2{0, 0}));
    auto* group = root->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);

    auto* bar = root->Find("Bar")->GetComponent<Image>();
    EXPECT_EQ(bar->sprite, "UI/bar");
    // The last two hex digits are alpha: 0x80 is 128, giving 128 / 255, about 0.502.
    EXPECT_NEAR(bar->color.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(bar->color.r, 1);
    EXPECT_EQ(bar->imageType, ImageType::Filled);
    EXPECT_EQ(bar->fillMethod, FillMethod::Vertical);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);
    EXPECT_EQ(bar->fillOrigin, 1);
    EXPECT_FALSE(bar->fillClockwise);
    // The order is left, bottom, right, top, the same as for the grid's padding below.
    EXPECT_EQ(bar->border, (Border{1, 2, 3, 4}));
    EXPECT_FALSE(bar->raycastTarget);
    EXPECT_TRUE(bar->preserveAspect);

    auto* title = root->Find("Title")->GetComponent<Text>();
    EXPECT_EQ(title->text, "Shop");
    EXPECT_EQ(title->font, "Fonts/Round");
    EXPECT_EQ(title->fontSize, 40);
    // The template gives three channels, and alpha is filled in as 1.
    EXPECT_EQ(title->color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
    EXPECT_FALSE(title->wrap);
    EXPECT_TRUE(title->bestFit);
    EXPECT_EQ(title->bestFitMinSize, 12);
    EXPECT_EQ(title->bestFitMaxSize, 44);

    EXPECT_FALSE(root->Find("Buy")->GetComponent<Button>()->interactable);
    EXPECT_FALSE(root->Find("View")->GetComponent<Mask>()->showMaskGraphic);
    auto* scroll = root->Find("View")->GetComponent<ScrollRect>();
    // The content path starts at the template's root, not at the node holding the ScrollRect, and
    // it resolves while the tree is still detached.
    EXPECT_EQ(scroll->content.Get(), root->Find("View/Grid"));
    EXPECT_TRUE(scroll->horizontal);
    EXPECT_FALSE(scroll->vertical);

    auto* grid = root->Find("View/Grid")->GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->cellSize, (Vec2{120, 140}));
    EXPECT_EQ(grid->spacing, (Vec2{8, 6}));
    EXPECT_EQ(grid->padding, (Border{1, 2, 3, 4}));
    EXPECT_EQ(grid->constraint, GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->constraintCount, 4);

    auto* layer = root->Find("Layer")->GetComponent<Canvas>();
    EXPECT_EQ(layer->sortingOrder, 7);
    EXPECT_TRUE(layer->overrideSorting);
    EXPECT_EQ(layer->referenceResolution, (Vec2{360, 640}));
    EXPECT_FLOAT_EQ(layer->matchWidthOrHeight, 1);

    // Once in the scene, every graphic has a rect.
    Node* shop = canvasNode->AddChild(std::move(root));
    // The template gives Bar an Image and no RectTransform, so the rect must have been added for
    // it. Ownership has moved into the scene, so root is empty here and lookups go through shop.
    EXPECT_NE(shop->Find("Bar")->GetComponent<RectTransform>(), nullptr);
}

TEST_F(Registration, BadFieldsAreReportedOnceAndKeepTheirDefaults) {
    // Each field breaks one rule: channels above 1, text for a number, an unknown enum name, two
    // border values out of four, five hex digits, and a fraction for a whole number.
    const char* text = R"({"name": "Bad", "children": [{"name": "Img", "components": [
        {"type": "Image", "color": [255, 0, 0], "fillAmount": "half", "imageType": "Tiled", "border": [1, 2]}]},
        {"name": "Txt", "components": [{"type": "Text", "color": "#12345", "fontSize": 12.5}]}]})";
    LogCapture capture;
    std::unique_ptr<Node> root = Template::InstantiateFromText(text, "UIPrefab/Bad");
    ASSERT_TRUE(root);
    auto* img = root->Find("Img")->GetComponent<Image>();
    EXPECT_EQ(img->color, (Color{1, 0, 0, 1}));  // clamped, and said so
    // A value of the wrong type is dropped and the default stays, here a full bar.
    EXPECT_FLOAT_EQ(img->fillAmount, 1);
    EXPECT_EQ(img->imageType, ImageType::Simple);
    // A short list is rejected whole; the 1 and 2 are not kept as the left and bottom edges.
    EXPECT_EQ(img->border, Border{});
    auto* txt = root->Find("Txt")->GetComponent<Text>();
    EXPECT_EQ(txt->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(txt->fontSize, 28);

    // The messages name the template, component and field, so changing their wording in the engine
    // means changing it here.
    EXPECT_EQ(capture.Count("UIPrefab/Bad: Image \"color\" has channels outside 0..1"), 1);
    EXPECT_EQ(capture.Count("UIPrefab/Bad: Image \"fillAmount\" must be a number, not string"), 1);
    EXPECT_EQ(capture.Count("UIPrefab/Bad: Image \"imageType\" must be one of Simple, Sliced, Filled"), 1);
    EXPECT_EQ(capture.Count("UIPrefab/Bad: Image \"border\" must be [left, bottom, right, top]"), 1);
    EXPECT_EQ(capture.Count("UIPrefab/Bad: Text \"color\" must be \"#RRGGBB\""), 1);
    EXPECT_EQ(capture.Count("UIPrefab/Bad: Text \"fontSize\" must be a whole number"), 1);
    // Six bad fields, six lines: this catches extra messages that the counts above would miss.
    EXPECT_EQ(capture.Lines().size(), 6u);

    // The same template again: nothing new in the log.
    capture.Clear();
    // The returned tree is discarded at once; only the log matters. The fixture's cache clearing
    // keeps this independent of what earlier tests reported.
    Template::InstantiateFromText(text, "UIPrefab/Bad");
    EXPECT_TRUE(capture.Lines().empty());
}

}  // namespace
}  // namespace uitest
