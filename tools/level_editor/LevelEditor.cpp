/*
 * Builds the editor scene from its template, hands the command line's target to the scene's
 * GroupMgr, and hooks the state dump and the scripted taps into the application. Taps by node name
 * and by board cell share one path through the event system, so a hidden or covered node refuses
 * them with a reason.
 */
#include "tools/level_editor/LevelEditor.h"

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRegistration.h"
#include "tools/level_editor/GroupMgr.h"

namespace pawtrove {

namespace {

// A finger on the editor's node of that name, through the event system.
bool TapNamed(const std::string& name, std::string& why) {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) {
        why = "there is no event system to deliver the tap";
        return false;
    }
    engine::Node* node = events->FindNodeByName(name);
    if (!node || !node->ActiveInHierarchy()) {
        why = "the editor shows no node \"" + name + "\"";
        return false;
    }
    const engine::EventSystem::TapResult result = events->TapNode(node);
    if (result.reached) return true;
    // result.hit may be null; the reason then ends at "is covered".
    why = "\"" + name + "\" is covered" + (result.hit ? " by \"" + result.hit->Name() + "\"" : std::string());
    return false;
}

}  // namespace

bool BuildEditorScene(engine::Application& app) {
    engine::RegisterUiComponents();
    RegisterEditorComponents();
    std::unique_ptr<engine::Node> root = engine::Template::Instantiate("Scenes/Editor");
    if (!root) return false;
    std::string problem;
    EditorTarget target;
    if (const std::string& arg = app.GetOptions().editorTarget; !arg.empty()) {
        if (auto parsed = LevelSetFile::ParseTarget(arg, problem))
            target = *parsed;
        else
            engine::Log::Warning("editor: " + problem);
    }
    // A target that fails to parse does not stop the editor: it opens with the default target and
    // the reason to show. SetTarget must precede Start, so it runs before the nodes join the
    // scene.
    if (GroupMgr* mgr = root->GetComponentInChildren<GroupMgr>()) mgr->SetTarget(target, problem);
    engine::Scene& scene = app.GetEngine().GetScene();
    while (root->ChildCount() > 0) scene.Add(root->Child(0)->Detach());

    app.AddDumpSection("editor", [] {
        const GroupMgr* mgr = GroupMgr::Current();
        return mgr ? mgr->Dump() : nlohmann::ordered_json();
    });
    app.SetTapHandler(TapNamed);
    // A script's tap-cell taps the board's cell as a finger would.
    app.SetCellTapHandler([](int x, int y, std::string& why) {
        // Cell 3, 7 is looked up as "Cell_3_7".
        return TapNamed("Cell_" + std::to_string(x) + "_" + std::to_string(y), why);
    });
    return true;
}

}  // namespace pawtrove
