#pragma once
// What the application needs from a platform. The headless backend and the
// window backend implement these; game code never sees them. This header is
// a library of its own so that the application and the backends both use it
// while neither links the other: the program links the application and the
// backends it may run on, and hands the application a BackendFactory.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Raw input, turned by the application into pointer events and keys.
// Text, TextBackspace and TextSubmit go to the text field that has the
// keyboard (engine/ui/TextInput.h), or nowhere.
struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        Back,
        Quit,
        FocusLost,
        FocusGained,
        Resized,
        Text,           // committed UTF-8 text (typed, from the IME, or pasted)
        TextBackspace,  // Backspace, once per press and per key repeat
        TextSubmit,     // Return or keypad Enter
    };
    Kind kind;
    float x = 0, y = 0;  // screen pixels, origin top-left
    int pointerId = 0;
    int width = 0, height = 0;  // Resized
    std::string text{};         // Text
};

class Platform {
  public:
    virtual ~Platform() = default;
    virtual const char* Name() const = 0;
    // Collects input since the last call.
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    // Seconds of real time the next frame covers (headless: always 1/60).
    virtual float NextFrameDelta() = 0;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // Platform text entry, on while a text field has the keyboard: the
    // application calls StartTextInput when a field takes it and again
    // whenever the field moves (area in screen pixels, for the IME's
    // candidate window), and StopTextInput when no field has it any more.
    virtual void StartTextInput(int x, int y, int w, int h) {}
    virtual void StopTextInput() {}
    // Window pacing: presents a second to hold (0: none, present as frames
    // come), set by the application every frame. Headless ignores it.
    virtual void SetFramePacing(int framesPerSecond) {}
    // Real time the last present waited for its slot; frame figures leave
    // it out of the frame's work.
    virtual double LastPresentWaitMs() const { return 0; }
    // Several fingers at once, or only the first finger down (the others
    // are dropped until it lifts). Set by the application every frame.
    virtual void SetMultiTouch(bool enabled) {}
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    // Draws the current scene (3D views, then canvases over them).
    virtual void RenderFrame() = 0;
    // Writes the last frame as PNG; false (with a log line) when it cannot.
    virtual bool Screenshot(const std::string& pngPath) = 0;
};

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual void PlayMusic(const std::string& clip, bool loop, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void PlayEffect(const std::string& clip, float volume) = 0;
    // Everything stops while the application has lost the focus, and goes
    // on where it was when the focus comes back.
    virtual void Pause(bool paused) {}
};

// What the command line asks of the backend.
struct BackendRequest {
    bool headless = false;
    int windowWidth = 450;  // window size in screen points
    int windowHeight = 800;
    bool vsync = true;
};

// One backend, opened: the application owns the three parts from here on
// and tears them down renderer first, platform last.
struct Backend {
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<AudioDevice> audio;
};

// Opens the backend a request asks for; nullopt with a one-line reason in
// `error` when it cannot.
using BackendFactory = std::function<std::optional<Backend>(const BackendRequest&, std::string& error)>;

}  // namespace engine
