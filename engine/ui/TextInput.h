#pragma once
// Keyboard text entry. At most one text field has the keyboard at a time:
// typed text, Backspace and Return go to it, and while it has it the window
// backend keeps the platform's text input on (the on-screen keyboard, the
// IME with its candidate window next to the field).
//
// A field is a component that also derives from ITextInputHandler. It gets
// the keyboard through Focus (typically when tapped) and loses it when
// another field takes it, on Unfocus, when a press lands anywhere outside
// its node (the event system reports every press here), or when it stops
// being live: destroyed, disabled or hidden with its screen. A field that
// is no longer live is never called.
//
// What a field accepts is its own business: the text arrives as the
// platform gave it (UTF-8, possibly several characters, possibly a whole
// pasted clipboard) and the field filters it.
#include <optional>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Node;

struct ITextInputHandler {
    virtual ~ITextInputHandler() = default;
    // Committed text: typed, composed by the IME, or pasted.
    virtual void OnTextInput(const std::string& utf8) = 0;
    // One character back (repeats while the key is held).
    virtual void OnBackspace() = 0;
    // Return or keypad Enter. Fields of a dialog with a confirm button
    // confirm it; others ignore it.
    virtual void OnSubmit() {}
};

// The screen area of the focused field, in screen pixels (origin top-left,
// y down), for the IME's candidate window.
struct TextInputArea {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const TextInputArea&) const = default;
};

class TextInput {
  public:
    // Gives the keyboard to `field`, which must derive from
    // ITextInputHandler (otherwise one log line and nothing changes).
    static void Focus(Component* field);
    // Takes the keyboard from `field` if it has it; with nullptr from
    // whichever field has it.
    static void Unfocus(const Component* field = nullptr);
    // The field that has the keyboard and is live, else nullptr (a field
    // found no longer live loses the focus here).
    static Component* FocusedField();
    static bool HasFocus() { return FocusedField() != nullptr; }

    // Hand input to the focused field. False when no field has the keyboard
    // (the input is dropped).
    static bool InsertText(const std::string& utf8);
    static bool Backspace();
    static bool Submit();

    // A press landed on `hit` (nullptr: on nothing of the UI). A press
    // outside the focused field's node and its children takes the keyboard
    // away, as tapping beside a field does on a phone.
    static void PointerPressed(const Node* hit);

    // Where the focused field is on the screen; nullopt when no field has
    // the keyboard. A field outside any canvas reports an empty area.
    static std::optional<TextInputArea> FocusedArea();

  private:
    static ITextInputHandler* Handler();
    static Ref<Component>& Slot();
};

}  // namespace engine
