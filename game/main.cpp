// Pawtrove: the program entry. The engine's application owns the command
// line, the frame loop and the platform; the game brings its start scene,
// and the program the backends it runs on.
#include "engine/app/Application.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "engine/tween/TweenManager.h"
#include "game/GameComponents.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/platform/AndroidBase.h"
#include "game/platform/Browser.h"
#include "game/puzzle/BottomUnit.h"
#include "game/puzzle/PlayMgr.h"
#include "game/puzzle/board/SceneMgr.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreenRegistry.h"
#include "services/ads/AdMediation.h"
#include "tools/level_editor/LevelEditor.h"

namespace {

// --headless runs without a window or a sound card; otherwise the window.
std::optional<engine::Backend> OpenBackend(const engine::BackendRequest& request, std::string& error) {
    return request.headless ? engine::OpenHeadlessBackend(request, error)
                            : engine::OpenSdlBackend(request, error);
}

bool BuildStartScene(engine::Application& app) {
    pawtrove::RegisterGameComponents();
    std::unique_ptr<engine::Node> start = engine::Template::Instantiate("Scenes/Start");
    if (!start) return false;
    // The template's children become the scene's root nodes, in order.
    engine::Scene& scene = app.GetEngine().GetScene();
    while (start->ChildCount() > 0) scene.Add(start->Child(0)->Detach());

    app.AddDumpSection("ui_stack", [] { return pawtrove::UIManager::DumpStack(); });
    app.AddDumpSection("screens", [] { return pawtrove::UIManager::DumpScreens(); });
    app.AddDumpSection("ads", [] { return pawtrove::services::AdMediation::Dump(); });
    app.AddDumpSection("device", [] { return pawtrove::AndroidBase::Dump(); });
    app.AddDumpSection("browser", [] { return pawtrove::Browser::Dump(); });
    app.AddDumpSection("board", [] {
        auto* board = pawtrove::SceneMgr::Current();
        if (!board) return nlohmann::ordered_json();
        nlohmann::ordered_json out = board->DumpBoard();
        // The animal the board's pieces were built with (a new selection
        // shows only once the level starts again).
        out["animal"] = pawtrove::PlayMgr::Instance().PlayingAnimalId();
        return out;
    });
    app.SetCellTapHandler([](int x, int y, std::string& why) {
        auto* board = pawtrove::SceneMgr::Current();
        if (!board) {
            why = "no board in the scene";
            return false;
        }
        return board->TapCell(x, y, why);
    });
    // Real pointer input also reaches the board tiles, which judge a tap
    // after the 2D controls have had it.
    app.SetInputSink([](const engine::InputEvent& e) {
        if (e.kind == engine::InputEvent::Kind::PointerDown || e.kind == engine::InputEvent::Kind::PointerUp)
            pawtrove::BottomUnit::OnPointerInput(e.kind == engine::InputEvent::Kind::PointerDown, {e.x, e.y},
                                                 e.pointerId);
    });
    app.SetTapHandler(
        [](const std::string& name, std::string& why) { return pawtrove::UIManager::TapByName(name, why); });
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Application app(OpenBackend);
    return app.Run(argc, argv, [](engine::Application& a) {
        return a.GetOptions().editor ? pawtrove::BuildEditorScene(a) : BuildStartScene(a);
    });
}
