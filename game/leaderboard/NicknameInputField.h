#pragma once
// The text field of the nickname dialog. It keeps the typed text, shows it
// in its label (or the hint while empty) and keeps it to what the
// leaderboard server stores: at most kMaxCharacters characters, no control
// characters. A longer or broken name would be refused by the server on
// every later write of the player's row, so it is never let in.
//
// Typing reaches the field that was touched last (Focused) through
// InsertText / Backspace; the window backend's text input feeds them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace pawtrove {

class NicknameInputField : public engine::Component {
  public:
    const char* TypeName() const override { return "NicknameInputField"; }

    static constexpr size_t kMaxCharacters = 32;

    // Set in the template.
    engine::Ref<engine::Text> TextLabel;
    engine::Ref<engine::Node> Placeholder;

    static inline engine::Ref<NicknameInputField> Focused;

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

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Redraw();
    std::string text_;
};

}  // namespace pawtrove
