/*
 * Filters typed or assigned text down to whole, printable UTF-8 characters and keeps label and
 * hint in step with the stored result. Setting and inserting both pass through Accept, which is
 * static and changes no state, and each edit ends in Redraw. A click on the node takes the
 * keyboard focus.
 */
#include "game/leaderboard/NicknameInputField.h"

#include "game/ui/UIEventManager.h"

namespace pawtrove {

namespace {

// Length of the UTF-8 sequence starting with `lead`, 0 for a byte that
// cannot start one.
size_t SequenceLength(unsigned char lead) {
    // C0 and C1 could only start overlong two-byte forms, and F5 upwards would exceed U+10FFFF, so
    // they yield 0; Accept therefore needs no overlong check for two bytes.
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

size_t CountCharacters(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

std::string NicknameInputField::Accept(const std::string& current, const std::string& text) {
    std::string out;
    size_t count = CountCharacters(current);
    for (size_t i = 0; i < text.size() && count < kMaxCharacters;) {
        const size_t len = SequenceLength((unsigned char)text[i]);
        bool whole = len > 0 && i + len <= text.size();
        // The mask keeps the lead byte's payload bits: for E2 82 AC it leaves 2, and the loop
        // builds 0x82, then 0x20AC.
        uint32_t cp =
            whole ? (len == 1 ? (unsigned char)text[i] : ((unsigned char)text[i] & (0x7F >> len))) : 0;
        for (size_t k = 1; whole && k < len; ++k) {
            const unsigned char c = (unsigned char)text[i + k];
            if ((c & 0xC0) != 0x80) whole = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Only one byte is skipped, so in E2 41 the broken E2 goes but the "A" survives.
        if (!whole) {
            ++i;  // a stray byte: skip it and resynchronise
            continue;
        }
        const bool overlongOrSurrogate = (len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
                                         (len == 4 && (cp < 0x10000 || cp > 0x10FFFF));
        const bool control = cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
        if (!overlongOrSurrogate && !control) {
            out.append(text, i, len);
            ++count;
        }
        i += len;
    }
    return out;
}

void NicknameInputField::SetText(const std::string& text) {
    text_ = Accept("", text);
    Redraw();
}

void NicknameInputField::InsertText(const std::string& typed) {
    text_ += Accept(text_, typed);
    Redraw();
}

void NicknameInputField::Backspace() {
    // Continuation bytes are popped until the byte that started the character is gone; E2 82 AC
    // takes three passes. Empty text ends the loop at once.
    while (!text_.empty()) {
        const unsigned char last = (unsigned char)text_.back();
        text_.pop_back();
        if ((last & 0xC0) != 0x80) break;
    }
    Redraw();
}

void NicknameInputField::Redraw() {
    if (engine::Text* label = TextLabel.Get()) label->text = text_;
    if (engine::Node* hint = Placeholder.Get()) hint->SetActive(text_.empty());
}

void NicknameInputField::Awake() {
    Redraw();
}

void NicknameInputField::Focus() {
    engine::TextInput::Focus(this);
}

void NicknameInputField::OnSubmit() {
    // Copied first: confirming may close the dialog and replace the handler.
    std::function<void()> submitted = OnSubmitted;
    if (submitted) submitted();
}

void NicknameInputField::Start() {
    engine::Ref<NicknameInputField> self(this);
    UIEventManager::Get(GetNode())->OnClick = [self](engine::Node*) {
        if (NicknameInputField* field = self.Get()) field->Focus();
    };
}

}  // namespace pawtrove
