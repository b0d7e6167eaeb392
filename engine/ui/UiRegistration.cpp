/*
 * Connects component names in JSON templates to code that fills the components. Each entry pairs a
 * name with a callback that wraps the JSON in a FieldReader and reads its keys straight into the
 * component's public members. Register callbacks receive a component of their type, while the
 * RectTransform entry uses Add and receives the node. Image and Text share ReadGraphic for their
 * common base, and ReadInsets serves both image borders and grid padding.
 */
#include "engine/ui/UiRegistration.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

using Fields = FieldReader;

// All or nothing: the numbers are gathered in a local array and `out` is written only when all
// four were read, so a bad entry leaves the earlier insets whole.
void ReadInsets(Fields& r, std::string_view key, Border& out) {
    JsonValue v = r.Fields().Get(key);
    // Null is not an error: the insets keep their present value and no problem is reported.
    if (v.IsNull()) return;
    float e[4];
    // The size is checked before any element is touched, and the first failed read ends the loop.
    // If index 1 fails, e[2] and e[3] stay unset, which is why `e` is used only under `ok`.
    bool ok = v.IsArray() && v.Size() == 4;
    for (size_t i = 0; ok && i < 4; ++i) ok = v[i].Read(e[i]);
    if (ok)
        out = {e[0], e[1], e[2], e[3]};
    else
        r.Problem(key, "must be [left, bottom, right, top]");
}

void ReadGraphic(Fields& r, Graphic& g) {
    r.Colour("color", g.color);
    r.Plain("raycastTarget", g.raycastTarget);
}

}  // namespace

// An entry's name is written twice, once for the registry and once for its FieldReader, so a
// rename has to change both.
void RegisterUiComponents() {
    // A node has one rect: a template that names it again (or an instance
    // that overrides it) reads over the one it has.
    ComponentRegistry::Add("RectTransform", [](engine::Node& node, const JsonValue& f, TemplateContext& ctx) {
        // Add passes the node rather than a component, so this callback has to find or create the
        // rect itself and return it.
        RectTransform& c = RectTransform::Ensure(node);
        Fields r(f, ctx, "RectTransform");
        r.Vector("anchorMin", c.anchorMin);
        r.Vector("anchorMax", c.anchorMax);
        r.Vector("pivot", c.pivot);
        // Its meaning depends on the anchors: with anchors (0, 0) and (1, 1) in a 400 x 300
        // parent, [-20, -10] gives a rect of 380 x 290, while with both anchors at one point it is
        // the size itself.
        r.Vector("sizeDelta", c.sizeDelta);
        r.Vector("anchoredPosition", c.anchoredPosition);
        // The lambda's return type is deduced from this line; without the cast it would be
        // RectTransform*.
        return static_cast<Component*>(&c);
    });

    ComponentRegistry::Register<Canvas>("Canvas", [](Canvas& c, const JsonValue& f, TemplateContext& ctx) {
        Fields r(f, ctx, "Canvas");
        r.Vector("referenceResolution", c.referenceResolution);
        r.Plain("matchWidthOrHeight", c.matchWidthOrHeight);
        r.Plain("sortingOrder", c.sortingOrder);
        r.Plain("overrideSorting", c.overrideSorting);
    });

    ComponentRegistry::Register<Image>("Image", [](Image& c, const JsonValue& f, TemplateContext& ctx) {
        Fields r(f, ctx, "Image");
        ReadGraphic(r, c);
        r.Plain("sprite", c.sprite);
        // The strings are the spellings used in templates. A new enumerator needs its own row here
        // before a template can name it.
        r.Enum<ImageType>(
            "imageType", c.imageType,
            {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
        r.Enum<FillMethod>("fillMethod", c.fillMethod,
                           {{"Horizontal", FillMethod::Horizontal},
                            {"Vertical", FillMethod::Vertical},
                            {"Radial360", FillMethod::Radial360}});
        r.Plain("fillAmount", c.fillAmount);
        r.Plain("fillOrigin", c.fillOrigin);
        r.Plain("fillClockwise", c.fillClockwise);
        // The order is that of Border's members: [8, 4, 8, 12] means left 8, bottom 4, right 8,
        // top 12.
        ReadInsets(r, "border", c.border);
        r.Plain("preserveAspect", c.preserveAspect);
    });

    ComponentRegistry::Register<Text>("Text", [](Text& c, const JsonValue& f, TemplateContext& ctx) {
        Fields r(f, ctx, "Text");
        // Text's constructor has already turned raycastTarget off by now, so a template that wants
        // a label to catch taps has to set it to true.
        ReadGraphic(r, c);
        r.Plain("text", c.text);
        r.Plain("font", c.font);
        r.Plain("fontSize", c.fontSize);
        r.Enum<TextAnchor>("alignment", c.alignment,
                           {{"UpperLeft", TextAnchor::UpperLeft},
                            {"UpperCenter", TextAnchor::UpperCenter},
                            {"UpperRight", TextAnchor::UpperRight},
                            {"MiddleLeft", TextAnchor::MiddleLeft},
                            {"MiddleCenter", TextAnchor::MiddleCenter},
                            {"MiddleRight", TextAnchor::MiddleRight},
                            {"LowerLeft", TextAnchor::LowerLeft},
                            {"LowerCenter", TextAnchor::LowerCenter},
                            {"LowerRight", TextAnchor::LowerRight}});
        r.Plain("wrap", c.wrap);
        r.Plain("bestFit", c.bestFit);
        r.Plain("bestFitMinSize", c.bestFitMinSize);
        r.Plain("bestFitMaxSize", c.bestFitMaxSize);
    });

    ComponentRegistry::Register<CanvasGroup>("CanvasGroup",
                                             [](CanvasGroup& c, const JsonValue& f, TemplateContext& ctx) {
                                                 Fields r(f, ctx, "CanvasGroup");
                                                 // No range is applied here; RectFrame::ApplyEffects
                                                 // clamps alpha to 0..1 when it multiplies it in, so
                                                 // 1.5 counts as 1.
                                                 r.Plain("alpha", c.alpha);
                                                 // This flag and blocksRaycasts are combined with the
                                                 // groups above by a logical and, so true here cannot
                                                 // undo a false higher up.
                                                 r.Plain("interactable", c.interactable);
                                                 r.Plain("blocksRaycasts", c.blocksRaycasts);
                                             });

    ComponentRegistry::Register<Mask>("Mask", [](Mask& c, const JsonValue& f, TemplateContext& ctx) {
        Fields r(f, ctx, "Mask");
        // Clipping does not depend on this flag: ApplyEffects narrows the children's clip for any
        // live mask it is given.
        r.Plain("showMaskGraphic", c.showMaskGraphic);
    });

    ComponentRegistry::Register<Button>("Button", [](Button& c, const JsonValue& f, TemplateContext& ctx) {
        Fields r(f, ctx, "Button");
        // Click listeners are function objects, which JSON cannot hold, so they have to be added
        // from code.
        r.Plain("interactable", c.interactable);
    });

    ComponentRegistry::Register<GridLayoutGroup>(
        "GridLayoutGroup", [](GridLayoutGroup& c, const JsonValue& f, TemplateContext& ctx) {
            Fields r(f, ctx, "GridLayoutGroup");
            r.Vector("cellSize", c.cellSize);
            r.Vector("spacing", c.spacing);
            ReadInsets(r, "padding", c.padding);
            r.Enum<GridLayoutGroup::Constraint>(
                "constraint", c.constraint,
                {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                 {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount}});
            r.Plain("constraintCount", c.constraintCount);
        });

    ComponentRegistry::Register<ScrollRect>("ScrollRect",
                                            [](ScrollRect& c, const JsonValue& f, TemplateContext& ctx) {
                                                Fields r(f, ctx, "ScrollRect");
                                                // Both references may stay empty: without content
                                                // the scroll calls return without moving anything,
                                                // and without a viewport the ScrollRect's own node
                                                // is used.
                                                r.Node("content", c.content);
                                                r.Node("viewport", c.viewport);
                                                // The members start as horizontal false and vertical
                                                // true, so a view that scrolls only sideways has to
                                                // set both keys.
                                                r.Plain("horizontal", c.horizontal);
                                                r.Plain("vertical", c.vertical);
                                            });
}

}  // namespace engine
