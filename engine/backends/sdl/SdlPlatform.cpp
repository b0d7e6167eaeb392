/*
 * Opens the window and its OpenGL 3.3 context, turns SDL events into engine input, measures frame
 * time and paces the buffer swap. Create sets everything up and the destructor undoes it.
 * PollEvents sends each SDL event through TranslateSdlEvent and then the FingerGate, and appends
 * what passes. The sizes and scales from RefreshSizes are shared by event translation and text
 * input, because SDL gives mouse positions and takes the text rectangle in window points while the
 * engine works in drawable pixels.
 */
#include "engine/backends/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "engine/backends/sdl/GlProgram.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

InputEvent Pointer(InputEvent::Kind kind, float x, float y, int id) {
    InputEvent e{kind};
    e.x = x;
    e.y = y;
    e.pointerId = id;
    return e;
}

// Touch fingers get ids from 1 up so they never collide with the mouse (0).
int FingerPointerId(SDL_FingerID finger) {
    // The unsigned cast keeps the remainder from going negative, so ids run from 1 to 1000; finger
    // 2005 becomes 1 + 5 = 6.
    return 1 + int(uint64_t(finger) % 1000u);
}

}  // namespace

std::string SdlClipboardText() {
    char* text = SDL_GetClipboardText();  // SDL's copy, even when empty
    std::string s = text ? text : "";
    // The text was allocated by SDL, so it has to go back through SDL's own free, after the copy
    // into s.
    SDL_free(text);
    return s;
}

// Appends at most one input event for an SDL event and nothing for those the engine does not use.
// sx and sy turn window points into drawable pixels. An empty clipboard function means the system
// clipboard is read, so a caller can supply its own text.
void TranslateSdlEvent(const SDL_Event& ev, float sx, float sy, int drawableW, int drawableH,
                       std::vector<InputEvent>& out, const std::function<std::string()>& clipboard) {
    switch (ev.type) {
        case SDL_QUIT:
            out.push_back({InputEvent::Kind::Quit});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL makes from a touch are dropped, since the finger cases below
            // already report that touch.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            out.push_back(Pointer(
                ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp,
                float(ev.button.x) * sx, float(ev.button.y) * sy, 0));
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
            out.push_back(
                Pointer(InputEvent::Kind::PointerMove, float(ev.motion.x) * sx, float(ev.motion.y) * sy, 0));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            InputEvent::Kind kind = ev.type == SDL_FINGERDOWN ? InputEvent::Kind::PointerDown
                                    : ev.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp
                                                              : InputEvent::Kind::PointerMove;
            // SDL gives finger positions as fractions of the window, so they are multiplied by the
            // drawable size rather than by sx and sy: 0.5 across a 1280 pixel drawable is 640.
            out.push_back(Pointer(kind, ev.tfinger.x * float(drawableW), ev.tfinger.y * float(drawableH),
                                  FingerPointerId(ev.tfinger.fingerId)));
            break;
        }
        case SDL_TEXTINPUT:
            if (ev.text.text[0]) {
                InputEvent e{InputEvent::Kind::Text};
                e.text = ev.text.text;
                out.push_back(std::move(e));
            }
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = ev.key.keysym.sym;
            // Deleting repeats while the key is held, as in any text field.
            if (key == SDLK_BACKSPACE) {
                out.push_back({InputEvent::Kind::TextBackspace});
                break;
            }
            // Must stay below the backspace case; from here on a held key counts once, so holding
            // Escape does not send a run of Back events.
            if (ev.key.repeat) break;
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                out.push_back({InputEvent::Kind::Back});
            } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_RETURN2) {
                out.push_back({InputEvent::Kind::TextSubmit});
            } else if (key == SDLK_v && (ev.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) &&
                       !(ev.key.keysym.mod & (KMOD_ALT | KMOD_SHIFT))) {
                InputEvent e{InputEvent::Kind::Text};
                // A paste arrives as an ordinary Text event, so the receiver needs no separate
                // path for it; an empty clipboard sends nothing.
                e.text = clipboard ? clipboard() : SdlClipboardText();
                if (!e.text.empty()) out.push_back(std::move(e));
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                // Minimising can raise both of these events, so a receiver may see FocusLost twice
                // in a row and must tolerate it.
                case SDL_WINDOWEVENT_MINIMIZED:
                    out.push_back({InputEvent::Kind::FocusLost});
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    out.push_back({InputEvent::Kind::FocusGained});
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    InputEvent e{InputEvent::Kind::Resized};
                    // The size comes from the caller, not from the event, so the caller has to
                    // refresh it before translating.
                    e.width = drawableW;
                    e.height = drawableH;
                    out.push_back(e);
                    break;
                }
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

// Without multi-touch, one finger is followed from its press to its release and the others are
// refused. If finger 3 is down when finger 5 lands, all of 5's events are dropped, and after 3
// lifts, 5 still has to press again to be followed. The mouse, id 0, and events that are not
// pointer events pass regardless.
bool FingerGate::Admit(const InputEvent& e) {
    using K = InputEvent::Kind;
    // The release may never arrive once focus is gone, and a finger still remembered would lock
    // out every later touch. Late moves from the old finger are then refused until a new press.
    if (e.kind == K::FocusLost) finger_ = 0;
    const bool pointer = e.kind == K::PointerDown || e.kind == K::PointerMove || e.kind == K::PointerUp;
    if (!pointer || e.pointerId == 0) return true;
    if (multiTouch_) return true;
    if (e.kind == K::PointerDown && finger_ == 0) finger_ = e.pointerId;
    if (e.pointerId != finger_) return false;
    if (e.kind == K::PointerUp) finger_ = 0;
    return true;
}

bool SdlPlatform::DisplayNamed() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        // A variable that is set but empty counts as unset.
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlWindowConfig& config, std::string& error) {
    if (!DisplayNamed()) {
        error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); run with --headless";
        return nullptr;
    }
    // One tap must arrive once: no mouse events made from touches, no touch
    // events made from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window (") + SDL_GetError() + "); run with --headless";
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    // From here on the object owns the setup: an early return runs the destructor, which skips a
    // window or context that was not made and still quits the subsystems started above.
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    p->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, config.width), std::max(1, config.height),
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!p->window_) {
        error = std::string("cannot open a window (") + SDL_GetError() + "); run with --headless";
        return nullptr;
    }
    p->context_ = SDL_GL_CreateContext(p->window_);
    if (!p->context_) {
        error = std::string("the display offers no OpenGL 3.3 core context (") + SDL_GetError() +
                "); run with --headless";
        return nullptr;
    }
    SDL_GL_MakeCurrent(p->window_, static_cast<SDL_GLContext>(p->context_));
    // True only when vsync was asked for and the driver accepted the swap interval; a refusal
    // leaves the pacer told that swaps do not wait.
    p->vsyncOn_ = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!config.vsync) SDL_GL_SetSwapInterval(0);
    // A swap that waits for the display paces the frames itself; whether it
    // really waits (Xvfb's does not) the pacer sees from the first frames.
    p->pacer_.SetSwapMayWait(p->vsyncOn_);
    p->RefreshSizes();
    // SDL turns text input on with the video system on desktops; it stays
    // off until a field takes the keyboard, so no IME (or on-screen
    // keyboard) is up over the board.
    SDL_StopTextInput();
    return p;
}

SdlPlatform::~SdlPlatform() {
    // The context goes before the window it was created for.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last one out closes SDL itself, which also lets go of its session
    // bus connection.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void SdlPlatform::RefreshSizes() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
    // Falls back to the window size, at least 1, so that the drawable size is never zero for those
    // who divide by it or size a viewport with it.
    if (drawableW_ <= 0 || drawableH_ <= 0) {
        drawableW_ = std::max(1, ww);
        drawableH_ = std::max(1, wh);
    }
    // A window 800 points wide with a 1600 pixel drawable gives 2. The scale is always positive,
    // which StartTextInput relies on when it divides by it.
    scaleX_ = ww > 0 ? float(drawableW_) / float(ww) : 1.0f;
    scaleY_ = wh > 0 ? float(drawableH_) / float(wh) : 1.0f;
}

void SdlPlatform::PollEvents(std::vector<InputEvent>& out) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        // Done before translating, so the Resized event carries the new size and pointer events
        // later in the queue use the new scale.
        if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshSizes();
        translated_.clear();
        TranslateSdlEvent(ev, scaleX_, scaleY_, drawableW_, drawableH_, translated_);
        for (InputEvent& e : translated_)
            if (gate_.Admit(e)) out.push_back(std::move(e));
    }
}

float SdlPlatform::NextFrameDelta() {
    auto now = std::chrono::steady_clock::now();
    if (firstDelta_) {
        firstDelta_ = false;
        last_ = now;
        // There is no earlier frame to measure from, so the first one counts as a sixtieth of a
        // second.
        return 1.0f / 60.0f;
    }
    float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    // last_ has already moved to the real time, so whatever the clamp cuts off is dropped, not
    // caught up: after a stall of 0.5 s the game advances 0.1 s and then carries on normally.
    return std::clamp(dt, 0.001f, 0.1f);
}

void SdlPlatform::Present() {
    using Clock = FramePacer::Clock;
    // The frame is drawn to the end before it waits for its slot: a
    // software rasteriser (Mesa's llvmpipe under Xvfb) does most of its
    // drawing when the buffers are swapped, which would otherwise put each
    // frame's own drawing time between its slot and its present.
    if (pacer_.Holds()) glFinish();
    const Clock::time_point ready = Clock::now();
    // The pacer names the time this frame may be shown; a time already past means no sleep and a
    // reported wait of 0.
    const Clock::time_point due = pacer_.Due(ready);
    lastWaitMs_ = 0;
    if (due > ready) {
        std::this_thread::sleep_until(due);
        lastWaitMs_ = std::chrono::duration<double, std::milli>(Clock::now() - ready).count();
    }
    // Read again after the sleep, so the pacer is given the duration of the swap alone and can
    // tell whether the swap itself waits.
    const Clock::time_point begin = Clock::now();
    SDL_GL_SwapWindow(window_);
    pacer_.Presented(begin, Clock::now());
}

void SdlPlatform::StartTextInput(int x, int y, int w, int h) {
    // SDL places the candidate window in window points, not drawable pixels.
    SDL_Rect r{int(float(x) / scaleX_), int(float(y) / scaleY_), int(float(w) / scaleX_),
               int(float(h) / scaleY_)};
    // Updated even when input is already on, so moving to another field shifts the rectangle
    // without restarting input. With a scale of 2, a field at pixel 300 is placed at point 150.
    SDL_SetTextInputRect(&r);
    if (!textInputOn_) SDL_StartTextInput();
    textInputOn_ = true;
}

void SdlPlatform::StopTextInput() {
    if (textInputOn_) SDL_StopTextInput();
    textInputOn_ = false;
}

}  // namespace engine
