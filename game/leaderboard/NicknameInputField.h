#pragma once
// The text field of the nickname dialog. It keeps the typed text, shows it
// in its label (or the hint while empty) and keeps it to what the
// leaderboard server stores: at most kMaxCharacters characters, no control
// characters. A longer or broken name would be refused by the server on
// every later write of the player's row, so it is never let in.
//
// Typing reaches it while it has the keyboard (engine::TextInput): tapping
// the field gives it the keyboard, tapping anywhere else takes it away.
// Return runs OnSubmitted, the dialog's confirm.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"

namespace pawtrove {

class NicknameInputField : public engine::Component, public engine::ITextInputHandler {
  public:
    const char* TypeName() const override { return "NicknameInputField"; }

    static constexpr size_t kMaxCharacters = 32;

    // Set in the template.
    engine::Ref<engine::Text> TextLabel;
    engine::Ref<engine::Node> Placeholder;

    // Set by the dialog that holds the field; may be empty.
    std::function<void()> OnSubmitted;

    // Gives this field the keyboard.
    void Focus();

    const std::string& GetText() const { return text_; }
    // Replaces the text with what of `text` the field accepts.
    void SetText(const std::string& text);
    // Appends typed UTF-8 text, as far as the field accepts it.
    void InsertText(const std::string& typed);
    // Removes the last character.
    void Backspace();

    // What the field accepts of `text` when typed after `current`: whole
    // characters, control characters and broken UTF-8 dropped, up to the
    // character limit.
    static std::string Accept(const std::string& current, const std::string& text);

    void OnTextInput(const std::string& utf8) override { InsertText(utf8); }
    void OnBackspace() override { Backspace(); }
    void OnSubmit() override;

    void Awake() override;
    void Start() override;

  private:
    void Redraw();
    std::string text_;
};

}  // namespace pawtrove
