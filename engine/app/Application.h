#pragma once
// The program around the engine: command line, data directory, settings,
// preference store, backend, the frame loop, the input script and the state
// dump. The game supplies the start scene and the dump sections it owns; the
// program says which backends it can run on (the factory it is given).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/FrameReport.h"
#include "engine/app/InputScript.h"
#include "engine/app/Options.h"
#include "engine/core/Engine.h"
#include "engine/platform/Backend.h"
#include "engine/scene3d/Physics.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextInput.h"

namespace engine {

class Application {
  public:
    using DumpSection = std::function<nlohmann::ordered_json()>;
    // Taps a node by name through the pointer-event path; returns false with
    // a reason when nothing by that name can be tapped.
    using TapHandler = std::function<bool(const std::string& name, std::string& why)>;
    using CellTapHandler = std::function<bool(int x, int y, std::string& why)>;

    // Start opens the backend through openBackend; without one it fails
    // (an application that never starts, as some tests keep, needs none).
    explicit Application(BackendFactory openBackend = {});
    ~Application();
    static Application* Current();

    // Runs the game; returns the process exit status. buildStartScene is
    // called once the platform is up and must populate the scene.
    int Run(int argc, char** argv, const std::function<bool(Application&)>& buildStartScene);
    // For tests and tools: everything of Run up to the frame loop.
    bool Start(const std::vector<std::string>& args, std::string& error, int& status);
    void RunFrames();
    void Finish();

    Engine& GetEngine() { return *engine_; }
    const Options& GetOptions() const { return options_; }
    Platform& GetPlatform() { return *platform_; }
    Renderer& GetRenderer() { return *renderer_; }
    PrefsStore& GetPrefs() { return prefs_; }
    EventSystem& GetEventSystem() { return *events_; }
    Physics& GetPhysics() { return *physics_; }

    void AddDumpSection(std::string name, DumpSection fn);
    void SetTapHandler(TapHandler fn) { tap_ = std::move(fn); }
    void SetCellTapHandler(CellTapHandler fn) { cellTap_ = std::move(fn); }
    // Raw input events (pointer, back, focus, text) go here; the UI module installs it.
    void SetInputSink(std::function<void(const InputEvent&)> fn) { inputSink_ = std::move(fn); }

    nlohmann::ordered_json BuildDump();
    bool WriteDump(const std::string& path);
    void RequestQuit() { quit_ = true; }

  private:
    void RunScriptCommands();
    void OnInputPhase();
    // Keeps the platform's text input on exactly while a field has the
    // keyboard, placed over that field.
    void SyncTextInput();

    Options options_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<EventSystem> events_;  // before engine_ in teardown
    std::unique_ptr<Physics> physics_;     // likewise
    PrefsStore prefs_;
    static constexpr double kPrefsRetrySeconds = 5;
    double nextPrefsRetry_ = 0;
    std::optional<InputScript> script_;
    std::vector<std::pair<std::string, DumpSection>> sections_;
    TapHandler tap_;
    CellTapHandler cellTap_;
    std::function<void(const InputEvent&)> inputSink_;
    BackendFactory openBackend_;
    FrameReport frames_;
    bool quit_ = false;
    bool paused_ = false;
    std::optional<TextInputArea> textInputArea_;  // set while the platform's text input is on
    Application* previous_ = nullptr;
    // Made for a headless or --clock run without --data-dir; removed with the application.
    std::string throwAwayDataDir_;
    bool started_ = false;  // Start ran: the process state is this run's
};

}  // namespace engine
