/*
 * Holds the digits as text and works out the number on demand. Typing and backspace change the
 * text, redraw and then call OnChanged, while SetValue redraws without that call. Update polls the
 * engine's focus, so the look also follows when the keyboard goes elsewhere.
 */
#include "tools/level_editor/NumberField.h"

#include "engine/core/Node.h"

namespace pawtrove {

int NumberField::Value() const {
    if (text_.empty()) return -1;
    int v = 0;
    // Leading zeros drop out: "042" goes 0, 4, 42.
    for (char c : text_) v = v * 10 + (c - '0');
    return v;
}

void NumberField::SetValue(int value) {
    text_ = value < 0 ? std::string() : std::to_string(value);
    // Keeps the leading digits, so 12345 becomes 1234.
    if (text_.size() > kMaxDigits) text_.resize(kMaxDigits);
    Redraw();
}

void NumberField::OnTextInput(const std::string& utf8) {
    const std::string before = text_;
    // The bytes of a multi-byte UTF-8 character fall outside '0' to '9', so none of them gets in.
    for (char c : utf8)
        if (c >= '0' && c <= '9' && text_.size() < kMaxDigits) text_ += c;
    if (text_ == before) return;
    Redraw();
    if (OnChanged) OnChanged();
}

void NumberField::OnBackspace() {
    if (text_.empty()) return;
    text_.pop_back();
    Redraw();
    if (OnChanged) OnChanged();
}

void NumberField::OnSubmit() {
    if (OnSubmitted) OnSubmitted();
}

void NumberField::OnPointerClick(engine::PointerEventData&) {
    engine::TextInput::Focus(this);
    Redraw();
}

void NumberField::Update() {
    if ((engine::TextInput::FocusedField() == this) != focused_) Redraw();
}

void NumberField::Redraw() {
    focused_ = engine::TextInput::FocusedField() == this;
    if (engine::Text* label = TextLabel.Get()) label->text = focused_ ? text_ + "|" : text_;
    if (engine::Text* hint = Placeholder.Get()) hint->GetNode()->SetActive(text_.empty() && !focused_);
    if (auto* back = GetNode()->GetComponent<engine::Image>())
        back->color = focused_ ? engine::Color{1.0f, 0.97f, 0.80f, 1} : engine::Color{1, 1, 1, 1};
}

}  // namespace pawtrove
