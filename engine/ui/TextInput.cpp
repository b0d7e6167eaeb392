/*
 * Keeps one Ref to the focused component and routes input through it. InsertText, Backspace and
 * Submit ask Handler, which asks FocusedField, and that clears a field that is inactive or about
 * to be destroyed before anything is called on it. Focus is therefore dropped at the next query,
 * not at the moment the field stops being live.
 */
#include "engine/ui/TextInput.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Ref<Component>& TextInput::Slot() {
    static Global<Ref<Component>> focused{"engine::TextInput focus"};
    return *focused;
}

void TextInput::Focus(Component* field) {
    if (!field) return;
    if (!dynamic_cast<ITextInputHandler*>(field)) {
        Log::Warning(std::string("TextInput: ") + field->TypeName() + " cannot take typed text");
        return;
    }
    Slot() = field;
}

void TextInput::Unfocus(const Component* field) {
    // When another field has taken the keyboard since, a late Unfocus from the old one must not
    // clear it.
    if (!field || Slot().Get() == field) Slot() = {};
}

Component* TextInput::FocusedField() {
    Component* c = Slot().Get();
    if (c && (c->IsDestroyRequested() || !c->IsActiveAndEnabled())) {
        Slot() = {};
        return nullptr;
    }
    return c;
}

ITextInputHandler* TextInput::Handler() {
    return dynamic_cast<ITextInputHandler*>(FocusedField());
}

bool TextInput::InsertText(const std::string& utf8) {
    ITextInputHandler* h = Handler();
    // Empty text is not passed on, yet the result is still true while a field has focus.
    if (h && !utf8.empty()) h->OnTextInput(utf8);
    return h != nullptr;
}

bool TextInput::Backspace() {
    ITextInputHandler* h = Handler();
    if (h) h->OnBackspace();
    return h != nullptr;
}

bool TextInput::Submit() {
    ITextInputHandler* h = Handler();
    if (h) h->OnSubmit();
    return h != nullptr;
}

void TextInput::PointerPressed(const Node* hit) {
    Component* c = FocusedField();
    if (!c) return;
    const Node* field = c->GetNode();
    // With a null hit the loop does not run and the focus is dropped.
    for (const Node* n = hit; n; n = n->Parent())
        if (n == field) return;
    Slot() = {};
}

std::optional<TextInputArea> TextInput::FocusedArea() {
    Component* c = FocusedField();
    if (!c) return std::nullopt;
    Node* node = c->GetNode();
    const Canvas* canvas = nullptr;
    // There is no break: the search runs to the top, so an outer canvas replaces a nested one.
    for (Node* n = node; n; n = n->Parent())
        if (const Canvas* found = n->GetComponent<Canvas>()) canvas = found;
    // A node without a rect of its own fills its parent.
    const RectTransform* rt = nullptr;
    for (Node* n = node; n && !rt; n = n->Parent()) rt = n->GetComponent<RectTransform>();
    if (!canvas || !rt) return TextInputArea{};
    const Rect r = rt->WorldRect();
    // Canvas y grows up, the screen's down: the rect's top edge is its
    // smaller screen y.
    const Vec2 topLeft = canvas->CanvasToScreen({r.x, r.YMax()});
    const Vec2 bottomRight = canvas->CanvasToScreen({r.XMax(), r.y});
    TextInputArea a;
    a.x = int(std::lround(topLeft.x));
    a.y = int(std::lround(topLeft.y));
    // The size comes from the rounded edges, so the far edge stays on its own pixel: 10.4 to 20.6
    // becomes 10 to 21, a width of 11, where rounding 10.2 would give 10.
    a.w = int(std::lround(bottomRight.x)) - a.x;
    a.h = int(std::lround(bottomRight.y)) - a.y;
    return a;
}

}  // namespace engine
