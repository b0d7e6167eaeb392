#include "engine/backends/sdl/SdlBackend.h"

#include "engine/backends/sdl/GlRenderer.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/sdl/SdlPlatform.h"

namespace engine {

namespace {
// Plays nothing. It keeps the sound system that found no card until
// shutdown: closing that waits for SDL's device watcher thread (about
// 150 ms) before the first frame.
class NoCardAudio : public AudioDevice {
  public:
    explicit NoCardAudio(std::unique_ptr<SdlAudio> unopened) : unopened_(std::move(unopened)) {}
    void PlayMusic(const std::string&, bool, float) override {}
    void StopMusic() override {}
    void SetMusicVolume(float) override {}
    void PlayEffect(const std::string&, float) override {}

  private:
    std::unique_ptr<SdlAudio> unopened_;
};
}  // namespace

std::optional<Backend> OpenSdlBackend(const BackendRequest& request, std::string& error) {
    SdlWindowConfig window;
    window.width = request.windowWidth;
    window.height = request.windowHeight;
    window.vsync = request.vsync;
    auto sdl = SdlPlatform::Create(window, error);
    if (!sdl) return std::nullopt;
    auto gl = std::make_unique<GlRenderer>(*sdl);
    if (!gl->Init()) {
        error = "the window's OpenGL cannot draw the game (see the log above); run with --headless";
        return std::nullopt;
    }
    Backend backend;
    backend.platform = std::move(sdl);
    backend.renderer = std::move(gl);
    auto sound = std::make_unique<SdlAudio>();
    if (sound->Open())
        backend.audio = std::move(sound);
    else
        backend.audio = std::make_unique<NoCardAudio>(std::move(sound));
    return backend;
}

}  // namespace engine
