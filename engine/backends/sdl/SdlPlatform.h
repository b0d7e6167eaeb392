#pragma once
// The window platform: one SDL2 window with an OpenGL 3.3 core context,
// portrait by default, resizable and aware of high-density displays (the
// game draws in drawable pixels; pointer positions are scaled to match).
//
// Mouse and touch both arrive as pointer events, never both for one tap:
// SDL's synthetic mouse-from-touch and touch-from-mouse events are switched
// off, and any mouse event still tagged as coming from touch is dropped.
// With multi-touch off only the first finger down acts (FingerGate).
//
// Presents are paced by a FramePacer at the rate SetFramePacing asks for.
// Escape and the Android back key are Back; losing focus or being minimised
// is FocusLost, the reverse FocusGained.
//
// Typing: SDL's text input is on only while a text field has the keyboard
// (StartTextInput / StopTextInput, which also place the IME's candidate
// window over the field). Committed text (SDL_TEXTINPUT: UTF-8, one or more
// characters, an IME composition once it is committed) is Text; the
// composition in progress (SDL_TEXTEDITING) is left to the IME's own window.
// Backspace is TextBackspace, repeating while held; Return and keypad Enter
// are TextSubmit; Ctrl+V (Cmd+V on a Mac) pastes the clipboard as Text.
//
// SDL types stay out of this header so the code that opens the window (the
// program, through SdlBackend.h) and the tests can include it.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/sdl/FramePacer.h"
#include "engine/platform/Backend.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

struct SdlWindowConfig {
    int width = 450;  // window size in screen points
    int height = 800;
    bool vsync = true;  // swap interval 1; off for benchmarks
    std::string title = "Pawtrove";
};

// Turns one SDL event into input events. pixelScaleX/Y convert window points
// to drawable pixels; drawableW/H is the drawable size, for touch positions
// (which SDL gives as 0..1 of the window). `clipboard` reads the text a
// paste inserts; empty: SDL's clipboard. Exposed for tests.
void TranslateSdlEvent(const SDL_Event& event, float pixelScaleX, float pixelScaleY, int drawableW,
                       int drawableH, std::vector<InputEvent>& out,
                       const std::function<std::string()>& clipboard = {});
// The system clipboard's text ("" when it holds none).
std::string SdlClipboardText();

// Pointer events of fingers (pointer ids from 1) with multi-touch off: the
// first finger down is the one that acts; the downs, moves and lifts of any
// other finger are dropped, also after the first is lifted, until that
// other finger is lifted too. The mouse (id 0) always passes. Losing the
// window's focus forgets the finger, whose lift may never come.
class FingerGate {
  public:
    void SetMultiTouch(bool enabled) { multiTouch_ = enabled; }
    bool MultiTouch() const { return multiTouch_; }
    // False for an event to drop.
    bool Admit(const InputEvent& e);

  private:
    bool multiTouch_ = true;
    int finger_ = 0;  // the finger that acts, 0 for none
};

class SdlPlatform : public Platform {
  public:
    // Opens the window and makes its GL context current. Null with a
    // one-line reason in `error` when there is no display or no usable GL.
    static std::unique_ptr<SdlPlatform> Create(const SdlWindowConfig& config, std::string& error);
    // Whether the environment names a display at all (DISPLAY or
    // WAYLAND_DISPLAY); checked before SDL is asked, so the message is plain.
    static bool DisplayNamed();
    ~SdlPlatform() override;

    const char* Name() const override { return "sdl"; }
    void PollEvents(std::vector<InputEvent>& out) override;
    // Real seconds since the previous call, clamped to [1 ms, 100 ms] so a
    // stall (dragging the window, a debugger) does not leap the game ahead.
    float NextFrameDelta() override;
    int ScreenWidth() const override { return drawableW_; }
    int ScreenHeight() const override { return drawableH_; }
    void StartTextInput(int x, int y, int w, int h) override;
    void StopTextInput() override;
    void SetFramePacing(int framesPerSecond) override { pacer_.SetTargetFrameRate(framesPerSecond); }
    double LastPresentWaitMs() const override { return lastWaitMs_; }
    void SetMultiTouch(bool enabled) override { gate_.SetMultiTouch(enabled); }

    // Shows the back buffer when its slot is due (see FramePacer).
    void Present();
    bool VsyncOn() const { return vsyncOn_; }
    SDL_Window* Window() const { return window_; }

  private:
    SdlPlatform() = default;
    void RefreshSizes();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    int drawableW_ = 0, drawableH_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    bool vsyncOn_ = false;
    bool textInputOn_ = false;
    bool firstDelta_ = true;
    std::chrono::steady_clock::time_point last_;
    FramePacer pacer_;
    double lastWaitMs_ = 0;
    FingerGate gate_;
    std::vector<InputEvent> translated_;
};

}  // namespace engine
