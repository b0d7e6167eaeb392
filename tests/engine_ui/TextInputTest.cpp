// Which text field has the keyboard: a tap on a field gives it, a press
// anywhere else takes it away, and a field that stops being live is never
// typed into.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/TextInput.h"
#include "tests/engine_ui/UiFixture.h"

namespace uitest {
namespace {

// A field that takes the keyboard when clicked, as a game's field does, and
// writes down what it is sent.
struct Field : Component, ITextInputHandler, IPointerClickHandler {
    const char* TypeName() const override { return "Field"; }
    void OnPointerClick(PointerEventData&) override { TextInput::Focus(this); }
    void OnTextInput(const std::string& utf8) override { typed += utf8; }
    void OnBackspace() override { typed += "<"; }
    void OnSubmit() override { typed += "!"; }
    std::string typed;
};

class TextInputTest : public UiFixture {
  protected:
    TextInputTest() {
        // Two fields, a child inside the first (its caret or label), and a
        // panel beside them.
        BoxImage(canvasNode, "Panel", 0, 0, 720, 1280);
        nameNode = Box(canvasNode, "Name", 100, 600, 400, 80);
        nameNode->AddComponent<Image>();
        name = nameNode->AddComponent<Field>();
        BoxImage(nameNode, "Label", 10, 10, 200, 60);
        cityNode = Box(canvasNode, "City", 100, 400, 400, 80);
        cityNode->AddComponent<Image>();
        city = cityNode->AddComponent<Field>();
        Frame();
    }
    ~TextInputTest() override { TextInput::Unfocus(); }

    static void Type(const std::string& s) { TextInput::InsertText(s); }

    Node* nameNode = nullptr;
    Node* cityNode = nullptr;
    Field* name = nullptr;
    Field* city = nullptr;
};

TEST_F(TextInputTest, TheTappedFieldTakesTheTypingUntilAPressLandsElsewhere) {
    EXPECT_FALSE(TextInput::InsertText("x")) << "typing with no field focused goes nowhere";
    Tap(150, 620);
    EXPECT_EQ(TextInput::FocusedField(), name);
    Type("Bo");
    TextInput::Backspace();
    TextInput::Submit();
    EXPECT_EQ(name->typed, "Bo<!");

    Tap(120, 620);  // on the field's label: still the field
    EXPECT_EQ(TextInput::FocusedField(), name);
    Tap(150, 420);  // the other field takes it over
    EXPECT_EQ(TextInput::FocusedField(), city);
    Type("Oslo");
    EXPECT_EQ(city->typed, "Oslo");
    EXPECT_EQ(name->typed, "Bo<!");

    // A press beside the fields ends typing, even when it turns into a drag
    // and never clicks.
    Down(600, 1000);
    Move(600, 900);
    Frame();
    EXPECT_EQ(TextInput::FocusedField(), nullptr);
    Up(600, 900);
    Frame();
    EXPECT_FALSE(TextInput::InsertText("x"));
    EXPECT_EQ(city->typed, "Oslo");
}

TEST_F(TextInputTest, AFieldThatIsNoLongerLiveLosesTheKeyboard) {
    struct Case {
        const char* what;
        std::function<void()> leave;
    } cases[] = {
        {"hidden with its screen", [this] { canvasNode->SetActive(false); }},
        {"disabled", [this] { name->SetEnabled(false); }},
        {"unfocused by its dialog", [this] { TextInput::Unfocus(name); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvasNode->SetActive(true);
        name->SetEnabled(true);
        name->typed.clear();
        TextInput::Focus(name);
        c.leave();
        EXPECT_FALSE(TextInput::InsertText("x"));
        EXPECT_EQ(TextInput::FocusedField(), nullptr);
        EXPECT_FALSE(TextInput::FocusedArea());
        EXPECT_EQ(name->typed, "");
    }
    canvasNode->SetActive(true);

    // Unfocusing another field leaves this one be.
    TextInput::Focus(name);
    TextInput::Unfocus(city);
    EXPECT_EQ(TextInput::FocusedField(), name);

    // Destroyed: the handle reads empty once it is gone.
    nameNode->Destroy();
    Frame();
    EXPECT_FALSE(TextInput::InsertText("x"));
    EXPECT_EQ(TextInput::FocusedField(), nullptr);
}

TEST_F(TextInputTest, OnlyAFieldCanBeFocusedAndItsAreaIsInScreenPixels) {
    LogCapture capture;
    TextInput::Focus(nameNode->GetComponent<Image>());
    EXPECT_EQ(TextInput::FocusedField(), nullptr);
    EXPECT_TRUE(capture.Contains("Image cannot take typed text"));

    TextInput::Focus(name);
    auto area = TextInput::FocusedArea();
    ASSERT_TRUE(area);
    // Canvas 100..500 x 600..680, y up; the screen counts y down from the top.
    EXPECT_EQ(*area, (TextInputArea{100, 1280 - 680, 400, 80}));

    // On a screen twice the reference size, the canvas scales by two.
    Canvas::SetScreenSize(1440, 2560);
    area = TextInput::FocusedArea();
    ASSERT_TRUE(area);
    EXPECT_EQ(*area, (TextInputArea{200, 2560 - 1360, 800, 160}));
}

}  // namespace
}  // namespace uitest
