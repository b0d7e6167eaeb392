#include "engine/ui/UiRegistration.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "engine/resources/ComponentRegistry.h"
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

template <class E>
using EnumNames = std::initializer_list<std::pair<std::string_view, E>>;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(std::string_view s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        ch[i] = float(hi * 16 + lo) / 255.f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

// Reads the fields of one component from a template, reporting what it
// cannot use.
class Fields {
public:
    Fields(const JsonValue& f, TemplateContext& ctx, const char* type) : f_(f), ctx_(ctx), type_(type) {}

    template <class T>
    void Plain(std::string_view key, T& out) {
        JsonValue v = f_.Get(key);
        if (v.IsNull()) return;
        if (!v.Read(out)) Problem(key, std::string("must be ") + KindOf(out) + ", not " + v.TypeName());
    }

    void Vector(std::string_view key, Vec2& out) {
        JsonValue v = f_.Get(key);
        if (v.IsNull()) return;
        float x, y;
        if (v.IsArray() && v.Size() == 2 && v[0].Read(x) && v[1].Read(y))
            out = {x, y};
        else
            Problem(key, "must be [x, y]");
    }

    void Insets(std::string_view key, Border& out) {
        JsonValue v = f_.Get(key);
        if (v.IsNull()) return;
        float e[4];
        bool ok = v.IsArray() && v.Size() == 4;
        for (size_t i = 0; ok && i < 4; ++i) ok = v[i].Read(e[i]);
        if (ok)
            out = {e[0], e[1], e[2], e[3]};
        else
            Problem(key, "must be [left, bottom, right, top]");
    }

    void Colour(std::string_view key, Color& out) {
        JsonValue v = f_.Get(key);
        if (v.IsNull()) return;
        if (v.IsString()) {
            if (!ParseHexColor(v.AsString(), out)) Problem(key, "must be \"#RRGGBB\" or \"#RRGGBBAA\"");
            return;
        }
        float ch[4] = {1, 1, 1, 1};
        bool ok = v.IsArray() && (v.Size() == 3 || v.Size() == 4);
        for (size_t i = 0; ok && i < v.Size(); ++i) ok = v[i].Read(ch[i]);
        if (!ok) {
            Problem(key, "must be [r, g, b], [r, g, b, a] or \"#RRGGBB(AA)\"");
            return;
        }
        bool inRange = std::all_of(ch, ch + 4, [](float c) { return c >= 0 && c <= 1; });
        if (!inRange) Problem(key, "has channels outside 0..1 (clamped)");
        for (float& c : ch) c = std::clamp(c, 0.f, 1.f);
        out = {ch[0], ch[1], ch[2], ch[3]};
    }

    template <class E>
    void Enum(std::string_view key, E& out, EnumNames<E> names) {
        JsonValue v = f_.Get(key);
        if (v.IsNull()) return;
        std::string name;
        if (v.Read(name))
            for (auto& [n, e] : names)
                if (n == name) {
                    out = e;
                    return;
                }
        std::string known;
        for (auto& [n, e] : names) known += (known.empty() ? "" : ", ") + std::string(n);
        Problem(key, "must be one of " + known);
    }

    void Node(std::string_view key, Ref<engine::Node>& out) { ctx_.ResolveNode(f_, key, out); }

private:
    static const char* KindOf(float) { return "a number"; }
    static const char* KindOf(int) { return "a whole number"; }
    static const char* KindOf(bool) { return "true or false"; }
    static const char* KindOf(const std::string&) { return "a text"; }

    void Problem(std::string_view key, const std::string& what) {
        Resources::LogOnce(ctx_.TemplatePath() + ": " + type_ + " \"" + std::string(key) + "\" " + what);
    }

    const JsonValue& f_;
    TemplateContext& ctx_;
    const char* type_;
};

void ReadGraphic(Fields& r, Graphic& g) {
    r.Colour("color", g.color);
    r.Plain("raycastTarget", g.raycastTarget);
}

}  // namespace

void RegisterUiComponents() {
    // A node has one rect: a template that names it again (or an instance
    // that overrides it) reads over the one it has.
    ComponentRegistry::Add("RectTransform", [](engine::Node& node, const JsonValue& f, TemplateContext& ctx) {
        RectTransform& c = RectTransform::Ensure(node);
        Fields r(f, ctx, "RectTransform");
        r.Vector("anchorMin", c.anchorMin);
        r.Vector("anchorMax", c.anchorMax);
        r.Vector("pivot", c.pivot);
        r.Vector("sizeDelta", c.sizeDelta);
        r.Vector("anchoredPosition", c.anchoredPosition);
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
        r.Enum<ImageType>("imageType", c.imageType,
                          {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
        r.Enum<FillMethod>("fillMethod", c.fillMethod,
                           {{"Horizontal", FillMethod::Horizontal},
                            {"Vertical", FillMethod::Vertical},
                            {"Radial360", FillMethod::Radial360}});
        r.Plain("fillAmount", c.fillAmount);
        r.Plain("fillOrigin", c.fillOrigin);
        r.Plain("fillClockwise", c.fillClockwise);
        r.Insets("border", c.border);
        r.Plain("preserveAspect", c.preserveAspect);
    });

    ComponentRegistry::Register<Text>("Text", [](Text& c, const JsonValue& f, TemplateContext& ctx) {
        Fields r(f, ctx, "Text");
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

    ComponentRegistry::Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& c, const JsonValue& f, TemplateContext& ctx) {
        Fields r(f, ctx, "CanvasGroup");
        r.Plain("alpha", c.alpha);
        r.Plain("interactable", c.interactable);
        r.Plain("blocksRaycasts", c.blocksRaycasts);
    });

    ComponentRegistry::Register<Mask>("Mask", [](Mask& c, const JsonValue& f, TemplateContext& ctx) {
        Fields r(f, ctx, "Mask");
        r.Plain("showMaskGraphic", c.showMaskGraphic);
    });

    ComponentRegistry::Register<Button>("Button", [](Button& c, const JsonValue& f, TemplateContext& ctx) {
        Fields r(f, ctx, "Button");
        r.Plain("interactable", c.interactable);
    });

    ComponentRegistry::Register<GridLayoutGroup>(
        "GridLayoutGroup", [](GridLayoutGroup& c, const JsonValue& f, TemplateContext& ctx) {
            Fields r(f, ctx, "GridLayoutGroup");
            r.Vector("cellSize", c.cellSize);
            r.Vector("spacing", c.spacing);
            r.Insets("padding", c.padding);
            r.Enum<GridLayoutGroup::Constraint>("constraint", c.constraint,
                                                {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                                                 {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount}});
            r.Plain("constraintCount", c.constraintCount);
        });

    ComponentRegistry::Register<ScrollRect>("ScrollRect", [](ScrollRect& c, const JsonValue& f, TemplateContext& ctx) {
        Fields r(f, ctx, "ScrollRect");
        r.Node("content", c.content);
        r.Node("viewport", c.viewport);
        r.Plain("horizontal", c.horizontal);
        r.Plain("vertical", c.vertical);
    });
}

}  // namespace engine
