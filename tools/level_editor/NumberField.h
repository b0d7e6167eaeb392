#pragma once
// A small text field for a whole number (a board side, a group id): it
// takes digits only, up to kMaxDigits of them, and shows them in its label,
// or its hint while empty. Tapping it gives it the keyboard
// (engine::TextInput); Return runs OnSubmitted. Its background shows
// whether it has the keyboard.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"

namespace pawtrove {

class NumberField : public engine::Component,
                    public engine::IPointerClickHandler,
                    public engine::ITextInputHandler {
  public:
    const char* TypeName() const override { return "NumberField"; }
    void Start() override { Redraw(); }
    void Update() override;

    // The label for the digits and the hint shown while there are none.
    engine::Ref<engine::Text> TextLabel;
    engine::Ref<engine::Text> Placeholder;
    // Called after each typed digit or backspace that changed the number,
    // and on Return.
    std::function<void()> OnChanged;
    std::function<void()> OnSubmitted;

    // Four digits hold every id and side an author needs, and no typed
    // number can overflow.
    static constexpr size_t kMaxDigits = 4;
    const std::string& GetText() const { return text_; }
    // The number typed, or -1 while the field is empty.
    int Value() const;
    // Shows `value` (nothing for a negative one) without calling OnChanged.
    void SetValue(int value);

    // A tap gives the field the keyboard; what the keyboard sends:
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnTextInput(const std::string& utf8) override;
    void OnBackspace() override;
    void OnSubmit() override;

  private:
    void Redraw();
    std::string text_;
    bool focused_ = false;
};

}  // namespace pawtrove
