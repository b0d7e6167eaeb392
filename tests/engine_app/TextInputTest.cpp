// Typing from the keyboard to the focused text field: the window backend's
// translation of SDL's text and key events, and the application's plumbing
// (the platform's text input follows the focus; scripted typing reaches the
// field as typed text would).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/SdlPlatform.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextInput.h"

using namespace engine;

namespace {

// A non-zero `repeat` marks a key press that SDL generated because the key is held down. The table
// below uses it to separate keys that may repeat from those that act once.
SDL_Event KeyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// SDL keeps committed text and a composition in progress in different members of the event union,
// so the type picks the buffer to fill. The copy stops one byte short of the size to leave room
// for the terminator, so a longer string would be cut, possibly in the middle of a UTF-8
// character.
SDL_Event TextEvent(Uint32 type, const char* utf8) {
    SDL_Event e{};
    e.type = type;
    char* dst = type == SDL_TEXTINPUT ? e.text.text : e.edit.text;
    std::strncpy(dst, utf8, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
    return e;
}

}  // namespace

TEST(SdlTextInput, TextKeysAndPasteBecomeTextEvents) {
    using K = InputEvent::Kind;
    // A row that names no text expects an empty one, so backspace, submit and back are also
    // checked to carry none.
    struct Case {
        const char* what;
        SDL_Event event;
        std::vector<K> expect;
        std::string text{};
    } cases[] = {
        {"typed character", TextEvent(SDL_TEXTINPUT, "a"), {K::Text}, "a"},
        // An IME commits a whole composition in one event.
        {"committed composition", TextEvent(SDL_TEXTINPUT, "猫の手"), {K::Text}, "猫の手"},
        {"composition in progress", TextEvent(SDL_TEXTEDITING, "ねこ"), {}},
        {"backspace", KeyDown(SDLK_BACKSPACE), {K::TextBackspace}},
        {"held backspace repeats", KeyDown(SDLK_BACKSPACE, KMOD_NONE, 1), {K::TextBackspace}},
        {"return", KeyDown(SDLK_RETURN), {K::TextSubmit}},
        {"keypad enter", KeyDown(SDLK_KP_ENTER), {K::TextSubmit}},
        {"held return submits once", KeyDown(SDLK_RETURN, KMOD_NONE, 1), {}},
        {"ctrl+v pastes", KeyDown(SDLK_v, KMOD_LCTRL), {K::Text}, "Rex\nthe 2nd"},
        {"cmd+v pastes", KeyDown(SDLK_v, KMOD_RGUI), {K::Text}, "Rex\nthe 2nd"},
        {"held ctrl+v pastes once", KeyDown(SDLK_v, KMOD_LCTRL, 1), {}},
        {"ctrl+shift+v is not paste", KeyDown(SDLK_v, KMOD_LCTRL | KMOD_LSHIFT), {}},
        {"v alone is text input's job", KeyDown(SDLK_v), {}},
        {"escape is still back", KeyDown(SDLK_ESCAPE), {K::Back}},
    };
    // Every row is given the same full clipboard, so a wrong paste in the shift, repeat or plain
    // `v` rows would show up as an unexpected event.
    auto clipboard = [] { return std::string("Rex\nthe 2nd"); };
    for (const Case& c : cases) {
        std::vector<InputEvent> out;
        TranslateSdlEvent(c.event, 2.0f, 2.0f, 900, 1600, out, clipboard);
        // This has to be fatal, because `out[0]` is read below and a missing event would make that
        // read go past the end.
        ASSERT_EQ(out.size(), c.expect.size()) << c.what;
        if (out.empty()) continue;
        EXPECT_EQ(out[0].kind, c.expect[0]) << c.what;
        EXPECT_EQ(out[0].text, c.text) << c.what;
    }

    std::vector<InputEvent> out;
    TranslateSdlEvent(KeyDown(SDLK_v, KMOD_LCTRL), 1, 1, 1, 1, out, [] { return std::string(); });
    EXPECT_TRUE(out.empty()) << "an empty clipboard pastes nothing";
    // SDL's own clipboard without a video system: its copy of "" is freed.
    EXPECT_EQ(SdlClipboardText(), "");
}

namespace {

// A text field that writes down what reaches it.
struct RecordingField : Component, ITextInputHandler {
    const char* TypeName() const override { return "RecordingField"; }
    void OnTextInput(const std::string& utf8) override { log.push_back("text:" + utf8); }
    void OnBackspace() override { log.push_back("backspace"); }
    void OnSubmit() override { log.push_back("submit"); }
    // One list for all three hooks, so a test can compare the order between them and not only how
    // often each was called.
    std::vector<std::string> log;
};

// Gives each test its own temporary folder for the script, the assets and the data, and removes it
// with everything in it afterwards.
class AppTextInput : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        // `mkdtemp` replaces the X's in place, so this must be a writable array and not a pointer
        // to a literal.
        char tmpl[] = "/tmp/pawtrove-textinput-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        std::filesystem::create_directories(dir + "/assets");
    }
    void TearDown() override {
        // The focus is reached through static calls and belongs to no test. The app and its field
        // are locals of the test body, already destroyed here, so the focus must not carry over to
        // the next test.
        TextInput::Unfocus();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        Log::SetEcho(true);
    }
    std::string dir;
};

TEST_F(AppTextInput, PlatformTextInputFollowsTheFocusAndScriptedTypingReachesTheField) {
    // Each line is a time in seconds, then a command. The temporary stream closes at the end of
    // the statement, so the script is on disk before `Start` is given its path. The second space
    // after the third `type` belongs to the text, which is why " é!" is expected with a leading
    // space.
    std::ofstream(dir + "/script.txt") << "0 type Bo\n"
                                          "0 key backspace\n"
                                          "0.05 type  é!\n"
                                          "0.1 key enter\n";
    Application app(OpenHeadlessBackend);
    std::string error;
    int status = 0;
    ASSERT_TRUE(app.Start({"--headless", "--data-dir", dir + "/data", "--assets", dir + "/assets", "--script",
                           dir + "/script.txt", "--seconds", "0.2"},
                          error, status))
        << error;
    Canvas::SetScreenSize(720, 1280);
    Node* canvasNode = app.GetEngine().GetScene().CreateNode("Canvas");
    canvasNode->AddComponent<Canvas>();
    Node* fieldNode = canvasNode->CreateChild("Field");
    auto& rt = RectTransform::Ensure(*fieldNode);
    // With anchors and pivot all at the lower left corner, the position below is simply the
    // field's own lower left corner in the canvas.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {100, 200};
    rt.sizeDelta = {300, 80};
    fieldNode->AddComponent<Image>();
    auto* field = fieldNode->AddComponent<RecordingField>();
    auto& platform = static_cast<HeadlessPlatform&>(app.GetPlatform());

    EXPECT_FALSE(platform.TextInputOn());
    // Focused before the loop runs, since the script's first commands are due at time 0.
    TextInput::Focus(field);
    app.RunFrames();
    EXPECT_EQ(field->log, (std::vector<std::string>{"text:Bo", "backspace", "text: é!", "submit"}));
    ASSERT_TRUE(platform.TextInputOn());
    // The canvas rect 100..400 x 200..280 at scale 1, in screen pixels
    // counted from the top.
    EXPECT_EQ(platform.TextInputArea().x, 100);
    // The canvas counts y upwards and the platform downwards, so the top edge, 200 + 80 = 280,
    // becomes 1280 - 280 = 1000.
    EXPECT_EQ(platform.TextInputArea().y, 1280 - 280);
    EXPECT_EQ(platform.TextInputArea().w, 300);
    EXPECT_EQ(platform.TextInputArea().h, 80);

    // The field moves: the candidate window follows.
    rt.anchoredPosition = {100, 600};
    // The scripted run is over, so single frames are stepped by hand. The top edge is now 600 + 80
    // = 680.
    app.GetEngine().Frame(1.0f / 60);
    EXPECT_EQ(platform.TextInputArea().y, 1280 - 680);

    // Hidden with its screen, it has the keyboard no more.
    fieldNode->SetActive(false);
    // Nobody calls `Unfocus` here: the frame itself must notice that the focused field is
    // inactive, then drop the focus and switch the platform's text input off.
    app.GetEngine().Frame(1.0f / 60);
    EXPECT_FALSE(platform.TextInputOn());
    EXPECT_EQ(TextInput::FocusedField(), nullptr);
}

TEST_F(AppTextInput, TypingWithNoFieldFocusedIsDroppedWithALine) {
    // Two commands on two lines, so each must be reported with its own line number.
    std::ofstream(dir + "/script.txt") << "0 type lost\n0 key enter\n";
    Application app(OpenHeadlessBackend);
    std::string error;
    int status = 0;
    ASSERT_TRUE(app.Start({"--headless", "--data-dir", dir + "/data", "--assets", dir + "/assets", "--script",
                           dir + "/script.txt", "--seconds", "0.05"},
                          error, status))
        << error;
    LogCapture capture;
    app.RunFrames();
    EXPECT_TRUE(capture.Contains("script.txt:1: type: no text field has the keyboard"));
    EXPECT_TRUE(capture.Contains("script.txt:2: key enter: no text field has the keyboard"));
    EXPECT_FALSE(static_cast<HeadlessPlatform&>(app.GetPlatform()).TextInputOn());
}

}  // namespace
