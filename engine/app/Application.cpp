#include "engine/app/Application.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/app/Audio.h"
#include "engine/core/BackgroundWork.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/device/Device.h"
#include "engine/resources/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"

#ifndef PAWTROVE_DEFAULT_ASSETS
// Used when the options name no assets directory. The path is relative, so it is looked up from
// the working directory.
#define PAWTROVE_DEFAULT_ASSETS "assets"
#endif
#ifndef PAWTROVE_GENERATED_ASSETS
#define PAWTROVE_GENERATED_ASSETS ""
#endif
#ifndef PAWTROVE_DEFAULT_CONFIG
#define PAWTROVE_DEFAULT_CONFIG ""
#endif

namespace fs = std::filesystem;

namespace engine {

namespace {
Application* g_app = nullptr;
// Taken while the program loads, before main: the reference for the time to
// the first presented frame.
const auto g_processStart = std::chrono::steady_clock::now();
std::atomic<bool> g_signalQuit{false};
void OnSignal(int) {
    g_signalQuit = true;
}

// Can we create, write and remove a file in the directory?
bool ProbeWritable(const std::string& dir, std::string& why) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec && !fs::is_directory(dir)) {
        why = ec.message();
        return false;
    }
    std::string probe = dir + "/.write-test-" + std::to_string(::getpid());
    FILE* f = std::fopen(probe.c_str(), "wb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = std::fputs("ok", f) >= 0;
    ok = (std::fclose(f) == 0) && ok;
    std::remove(probe.c_str());
    if (!ok) why = "writes fail";
    return ok;
}

// A fresh, private directory under $TMPDIR (or /tmp).
bool MakeThrowAwayDir(std::string& dir, std::string& why) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/pawtrove-run-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        why = pattern + ": " + std::strerror(errno);
        return false;
    }
    dir = pattern;
    return true;
}
}  // namespace

Application::Application(BackendFactory openBackend)
    : openBackend_(std::move(openBackend)), previous_(g_app) {
    g_app = this;
}

Application::~Application() {
    events_.reset();
    physics_.reset();
    engine_.reset();
    // GL objects go while the window's context still exists.
    renderer_.reset();
    Audio::SetDevice(nullptr);
    audio_.reset();
    platform_.reset();
    PlayerPrefs::Install(nullptr);
    Audio::SetDevice(nullptr);
    prefs_.Close();
    // Every manager and engine global back to its first state, before the
    // files behind them go.
    if (started_) Globals::ResetAll();
    if (!throwAwayDataDir_.empty()) {
        Log::SetFile("");
        std::error_code ec;
        fs::remove_all(throwAwayDataDir_, ec);
        if (ec)
            Log::Warning("cannot remove the throw-away data directory " + throwAwayDataDir_ + ": " +
                         ec.message());
    }
    if (g_app == this) g_app = previous_;
}

Application* Application::Current() {
    return g_app;
}

void Application::AddDumpSection(std::string name, DumpSection fn) {
    // A section registered again under the same name replaces the old function but keeps its place
    // in the dump.
    for (auto& s : sections_)
        if (s.first == name) {
            s.second = std::move(fn);
            return;
        }
    sections_.emplace_back(std::move(name), std::move(fn));
}

bool Application::Start(const std::vector<std::string>& args, std::string& error, int& status) {
    started_ = true;
    status = 2;
    auto parsed = Options::Parse(args, error);
    if (!parsed) return false;
    options_ = *parsed;
    if (options_.help) {
        std::fputs(Options::Usage(), stdout);
        status = 0;
        error.clear();
        return false;
    }

    // A stop asked for during start-up is kept for the frame loop, which
    // ends at once and cleans up as after any run.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    std::string dataDir = options_.dataDir;
    std::string why;
    if (dataDir.empty() && (options_.headless || !options_.clock.empty())) {
        // Headless frames run far faster than real time and --clock sets a
        // date that is not today's: in the player's own directory either
        // would leave fake play time and future days in the saved progress.
        // Such a run without a directory of its own gets a fresh one.
        if (!MakeThrowAwayDir(dataDir, why)) {
            error = "cannot make a throw-away data directory: " + why;
            status = 1;
            return false;
        }
        throwAwayDataDir_ = dataDir;
        Log::Info(std::string(options_.headless ? "--headless" : "--clock") +
                  " without --data-dir: this run keeps its data in " + dataDir + ", removed at exit");
    } else if (dataDir.empty()) {
        dataDir = Paths::DefaultDataDir();
    }
    if (!ProbeWritable(dataDir, why)) {
        error = "cannot write the data directory " + dataDir + ": " + why;
        status = 1;
        return false;
    }
    Paths::SetDataDir(dataDir);
    Log::SetFile(Paths::InData("pawtrove.log"));

    // Exit status 2 is for what the command line named; a default that is
    // missing or broken is the installation's fault (1).
    std::string assets = options_.assetsDir.empty() ? PAWTROVE_DEFAULT_ASSETS : options_.assetsDir;
    if (!fs::is_directory(assets)) {
        error = "the assets directory " + assets + " does not exist";
        if (options_.assetsDir.empty()) status = 1;
        return false;
    }
    // The build's generated art and sound sit behind the given root, so a
    // file placed in the assets folder replaces a generated one.
    std::vector<std::string> roots{assets};
    if (std::string generated = PAWTROVE_GENERATED_ASSETS;
        !generated.empty() && fs::is_directory(generated) && generated != assets)
        roots.push_back(generated);
    Paths::SetAssetsDirs(std::move(roots));

    std::string config = options_.configFile.empty() ? PAWTROVE_DEFAULT_CONFIG : options_.configFile;
    if (!config.empty()) {
        if (!options_.configFile.empty() || fs::exists(config)) {
            if (!Settings::Load(config)) {
                error = config + ": the settings cannot be used (see the line above)";
                if (options_.configFile.empty()) status = 1;
                return false;
            }
        }
    }

    Random::Seed(options_.seed ? *options_.seed
                               : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));

    if (!options_.scriptFile.empty()) {
        script_ = InputScript::Load(options_.scriptFile, error);
        if (!script_) return false;
    }

    std::string prefsPath = Paths::InData("prefs.sqlite");
    if (!prefs_.Open(prefsPath)) {
        error = "cannot open the preference store " + prefsPath;
        status = 1;
        return false;
    }
    PlayerPrefs::Install(&prefs_);

    // A headless run is a test or a tool: the machine's own network must
    // not decide what it shows. It is online until its script says
    // `network off`.
    if (options_.headless) Device::SetNetworkOverride(true);
    if (!openBackend_) {
        error = "this program has no backend to run on";
        status = 1;
        return false;
    }
    BackendRequest request;
    request.headless = options_.headless;
    request.windowWidth = options_.windowWidth;
    request.windowHeight = options_.windowHeight;
    request.vsync = options_.vsync;
    std::optional<Backend> backend = openBackend_(request, error);
    if (!backend) {
        status = 1;
        return false;
    }
    platform_ = std::move(backend->platform);
    renderer_ = std::move(backend->renderer);
    audio_ = std::move(backend->audio);
    Audio::SetDevice(audio_.get());
    Device::SetScreenSize(platform_->ScreenWidth(), platform_->ScreenHeight());
    if (!options_.headless) Canvas::SetScreenSize(platform_->ScreenWidth(), platform_->ScreenHeight());

    engine_ = std::make_unique<Engine>();
    // The wall clock advances with this engine's time from here on.
    if (!options_.clock.empty())
        WallClock::SetStart(*WallClock::Parse(options_.clock));
    else
        WallClock::ResetToSystem();
    engine_->AddHook(FramePhase::Input, [this] { OnInputPhase(); });
    // Pointer input reaches the canvases through the event system, whose own
    // Input hook runs after ours and dispatches what we queued this frame.
    events_ = std::make_unique<EventSystem>(*engine_);
    physics_ = std::make_unique<Physics>(*engine_);
    engine_->AddHook(FramePhase::Tweens,
                     [] { TweenManager::Main().Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    engine_->AddHook(FramePhase::Render, [this] { renderer_->RenderFrame(); });
    engine_->AddHook(FramePhase::EndOfFrame, [] { Device::EndFrame(); });
    // Changes the disk refused wait in the store's memory; each later write
    // tries them again, and this saves them soon after space is back even
    // while the player changes nothing.
    engine_->AddHook(FramePhase::EndOfFrame, [this] {
        if (prefs_.PendingCount() == 0 && !prefs_.SavingFails()) return;
        const double now = engine_->UnscaledTime();
        if (now < nextPrefsRetry_) return;
        nextPrefsRetry_ = now + kPrefsRetrySeconds;
        prefs_.RetryPending();
    });
    status = 0;
    return true;
}

void Application::SyncTextInput() {
    std::optional<TextInputArea> want = TextInput::FocusedArea();
    // textInputArea_ is what the platform was last told, so it is called only on a change. Moving
    // from one field straight to another starts input with the new area, without a stop in
    // between.
    if (want == textInputArea_) return;
    if (want)
        platform_->StartTextInput(want->x, want->y, want->w, want->h);
    else
        platform_->StopTextInput();
    textInputArea_ = want;
}

void Application::OnInputPhase() {
    // Focus changes during the frame (a tap, a dialog opening or closing);
    // the platform follows at the start of the next, before it is polled.
    SyncTextInput();
    // The device settings the game may change at any time reach the window
    // before its input is read and its frame shown. --no-vsync asks for
    // frames as fast as they come, whatever the game's target.
    platform_->SetMultiTouch(Device::MultiTouchEnabled());
    platform_->SetFramePacing(options_.vsync ? Device::TargetFrameRate() : 0);
    std::vector<InputEvent> events;
    platform_->PollEvents(events);
    for (auto& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::Quit:
                quit_ = true;
                break;
            case InputEvent::Kind::Back:
                Device::PressBack();
                break;
            case InputEvent::Kind::FocusLost:
                audio_->Pause(true);
                engine_->SendApplicationFocus(false);
                engine_->SendApplicationPause(true);
                break;
            case InputEvent::Kind::FocusGained:
                audio_->Pause(false);
                engine_->SendApplicationPause(false);
                engine_->SendApplicationFocus(true);
                break;
            case InputEvent::Kind::Resized:
                Device::SetScreenSize(e.width, e.height);
                if (e.width > 0 && e.height > 0) Canvas::SetScreenSize(e.width, e.height);
                break;
            case InputEvent::Kind::PointerDown:
                events_->PointerDown({e.x, e.y}, e.pointerId);
                break;
            case InputEvent::Kind::PointerMove:
                events_->PointerMove({e.x, e.y}, e.pointerId);
                break;
            case InputEvent::Kind::PointerUp:
                events_->PointerUp({e.x, e.y}, e.pointerId);
                break;
            // With no field to take it, typing goes nowhere.
            case InputEvent::Kind::Text:
                TextInput::InsertText(e.text);
                break;
            case InputEvent::Kind::TextBackspace:
                TextInput::Backspace();
                break;
            case InputEvent::Kind::TextSubmit:
                TextInput::Submit();
                break;
        }
        if (inputSink_) inputSink_(e);
    }
    RunScriptCommands();
}

void Application::RunScriptCommands() {
    if (!script_) return;
    for (const ScriptCommand& c : script_->Due(engine_->UnscaledTime())) {
        std::string where = options_.scriptFile + ":" + std::to_string(c.line) + ": ";
        std::string why;
        switch (c.kind) {
            case ScriptCommand::Kind::Tap:
                if (!tap_ || !tap_(c.arg, why))
                    Log::Warning(where + "tap " + c.arg + ": " + (tap_ ? why : "no screens"));
                break;
            case ScriptCommand::Kind::TapCell:
                if (!cellTap_ || !cellTap_(c.x, c.y, why))
                    Log::Warning(where + "tap-cell " + std::to_string(c.x) + " " + std::to_string(c.y) +
                                 ": " + (cellTap_ ? why : "no board"));
                break;
            case ScriptCommand::Kind::Back:
                Device::PressBack();
                break;
            case ScriptCommand::Kind::Network:
                Device::SetNetworkOverride(c.arg == "on");
                break;
            case ScriptCommand::Kind::Disk:
                PrefsStore::SimulateFullDisk(c.arg == "full");
                break;
            case ScriptCommand::Kind::Pause:
                if (!paused_) {
                    paused_ = true;
                    engine_->SendApplicationFocus(false);
                    engine_->SendApplicationPause(true);
                }
                break;
            case ScriptCommand::Kind::Resume:
                if (paused_) {
                    paused_ = false;
                    engine_->SendApplicationPause(false);
                    engine_->SendApplicationFocus(true);
                }
                break;
            case ScriptCommand::Kind::Dump:
                if (!WriteDump(c.arg)) Log::Warning(where + "cannot write the dump " + c.arg);
                break;
            case ScriptCommand::Kind::Screenshot:
                renderer_->Screenshot(c.arg);
                break;
            case ScriptCommand::Kind::Type:
                if (!TextInput::InsertText(c.arg))
                    Log::Warning(where + "type: no text field has the keyboard");
                break;
            case ScriptCommand::Kind::Drag: {
                EventSystem::TapResult r =
                    events_->DragNode(events_->FindNodeByName(c.arg), {float(c.x), float(c.y)});
                if (!r.tapped)
                    Log::Warning(where + "drag " + c.arg + ": no active node of that name");
                else if (!r.reached)
                    Log::Warning(where + "drag " + c.arg + ": covered by " +
                                 (r.hit ? r.hit->Name() : std::string("nothing that takes a press")));
                break;
            }
            case ScriptCommand::Kind::Wait: {
                // Until the background work is done, S seconds at the most,
                // and not at all when none runs: game time stands still
                // meanwhile, so holding longer would show nothing new.
                const auto until =
                    std::chrono::steady_clock::now() + std::chrono::duration<double>(c.seconds);
                while (BackgroundWork::Busy() && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                if (BackgroundWork::Busy())
                    Log::Warning(where + "wait: the background work was still running");
                break;
            }
            case ScriptCommand::Kind::Key: {
                bool taken = c.arg == "enter" ? TextInput::Submit() : TextInput::Backspace();
                if (!taken) Log::Warning(where + "key " + c.arg + ": no text field has the keyboard");
                break;
            }
        }
    }
}

void Application::RunFrames() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    using Clock = std::chrono::steady_clock;
    auto lastPresent = Clock::now();
    bool first = true;
    while (!quit_ && !engine_->QuitRequested() && !g_signalQuit) {
        if (options_.seconds && engine_->UnscaledTime() + 1e-6 >= *options_.seconds) break;
        float dt = platform_->NextFrameDelta();
        auto frameStart = Clock::now();
        engine_->Frame(dt);
        if (options_.headless) continue;
        // The window keeps real time: the platform measures each frame, and
        // its present waits for the frame's slot at the target rate (or for
        // the display, where the swap waits for it). That wait is idle time,
        // not the frame's work.
        auto presented = Clock::now();
        const auto wait = std::chrono::duration<double, std::milli>(platform_->LastPresentWaitMs());
        if (first) {
            first = false;
            frames_.SetFirstFrame(
                std::chrono::duration<double, std::milli>(presented - g_processStart).count(),
                int64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count()));
        }
        frames_.AddFrame((std::chrono::duration<double, std::milli>(presented - frameStart) - wait).count(),
                         std::chrono::duration<double, std::milli>(presented - lastPresent).count());
        lastPresent = presented;
    }
}

void Application::Finish() {
    if (!options_.dumpFile.empty() && !WriteDump(options_.dumpFile))
        Log::Error("cannot write the dump " + options_.dumpFile);
    if (!options_.screenshotFile.empty()) renderer_->Screenshot(options_.screenshotFile);
    if (!options_.frameReportFile.empty()) {
        std::string why;
        if (options_.headless)
            Log::Warning("frame report " + options_.frameReportFile +
                         ": a headless run has no frames to time");
        else if (!frames_.Write(options_.frameReportFile, "pawtrove", &why))
            Log::Error("cannot write the frame report " + options_.frameReportFile + ": " + why);
    }
}

int Application::Run(int argc, char** argv, const std::function<bool(Application&)>& buildStartScene) {
    // Leaves out the program's name. The range needs argc to be at least 1.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    int status = 0;
    if (!Start(args, error, status)) {
        if (!error.empty()) std::fprintf(stderr, "pawtrove: %s\n", error.c_str());
        return status;
    }
    if (!buildStartScene(*this)) {
        std::fprintf(stderr, "pawtrove: the start scene could not be built (see the log above)\n");
        return 1;
    }
    RunFrames();
    Finish();
    return 0;
}

nlohmann::ordered_json Application::BuildDump() {
    nlohmann::ordered_json d;
    d["time"] = engine_ ? engine_->UnscaledTime() : 0.0;
    d["ui_stack"] = nlohmann::ordered_json::array();
    d["screens"] = nlohmann::ordered_json::object();
    d["board"] = nullptr;
    for (auto& [name, fn] : sections_) d[name] = fn();
    auto& sounds = d["sounds"] = nlohmann::ordered_json::array();
    for (const auto& s : Audio::Played())
        sounds.push_back({{"clip", s.clip}, {"time", s.time}, {"music", s.music}, {"volume", s.volume}});
    auto& prefs = d["prefs"] = nlohmann::ordered_json::object();
    if (prefs_.IsOpen())
        for (const auto& e : prefs_.All()) std::visit([&](const auto& v) { prefs[e.key] = v; }, e.value);
    return d;
}

bool Application::WriteDump(const std::string& path) {
    // By default, dump throws on text that is not valid UTF-8; the replace handler writes a
    // replacement character instead, so one bad string does not cost the whole dump.
    std::string text = BuildDump().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // The text goes to a neighbouring file that is then renamed over the target, so a reader finds
    // the old dump or the complete new one, and a failed write leaves the old one in place.
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text << "\n";
        // Flushing brings out write errors before the rename; the end of the block then closes the
        // file.
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

}  // namespace engine
