#pragma once
// The null backend: no window, no sound card. Frames are a fixed 1/60 s so a
// run is the same every time; input comes only from the input script.
#include "engine/platform/Backend.h"

namespace engine {

class HeadlessPlatform : public Platform {
  public:
    HeadlessPlatform(int width = 720, int height = 1280) : width_(width), height_(height) {}
    const char* Name() const override { return "headless"; }
    void PollEvents(std::vector<InputEvent>&) override {}
    float NextFrameDelta() override { return 1.0f / 60.0f; }
    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    // There is no keyboard to switch on; the state is kept so tests can see
    // what a window would have been told.
    struct TextArea {
        int x = 0, y = 0, w = 0, h = 0;
    };
    void StartTextInput(int x, int y, int w, int h) override {
        textInputOn_ = true;
        textArea_ = {x, y, w, h};
    }
    void StopTextInput() override { textInputOn_ = false; }
    bool TextInputOn() const { return textInputOn_; }
    // The area of the last StartTextInput.
    TextArea TextInputArea() const { return textArea_; }

  private:
    int width_, height_;
    bool textInputOn_ = false;
    TextArea textArea_;
};

class HeadlessRenderer : public Renderer {
  public:
    void RenderFrame() override {}
    bool Screenshot(const std::string& pngPath) override;
};

class HeadlessAudio : public AudioDevice {
  public:
    void PlayMusic(const std::string&, bool, float) override {}
    void StopMusic() override {}
    void SetMusicVolume(float) override {}
    void PlayEffect(const std::string&, float) override {}
};

// The three headless parts, whatever the request (a BackendFactory).
std::optional<Backend> OpenHeadlessBackend(const BackendRequest& request, std::string& error);

}  // namespace engine
