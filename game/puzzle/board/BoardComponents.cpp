/*
 * Ties the component names used in templates to the board's C++ types. A type with fields to fill
 * also gets a function that copies them from the template's JSON: plain values are read straight
 * into the component, while node and component references go through the template context. Lists
 * of nodes share ResolveNodeList, which waits until the tree can be searched. Types registered by
 * name alone take nothing from the template here.
 */
#include "game/puzzle/board/BoardComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene3d/Animator.h"
#include "engine/scene3d/Scene3dRegistration.h"
#include "game/puzzle/BottomUnit.h"
#include "game/puzzle/board/AnimalsTipMgr.h"
#include "game/puzzle/board/AnimalsvsPlants.h"
#include "game/puzzle/board/CameraMgr.h"
#include "game/puzzle/board/EffectMgr.h"
#include "game/puzzle/board/GameGuide.h"
#include "game/puzzle/board/GameKeys.h"
#include "game/puzzle/board/GamePrefabMgr.h"
#include "game/puzzle/board/KeyObj.h"
#include "game/puzzle/board/OccAnimalsMgr.h"
#include "game/puzzle/board/PlantsMgr.h"
#include "game/puzzle/board/SceneBottom.h"
#include "game/puzzle/board/SceneBound.h"
#include "game/puzzle/board/SceneKeysMgr.h"
#include "game/puzzle/board/SceneMgr.h"
#include "game/puzzle/board/SceneObstacles.h"

namespace pawtrove {

namespace {

using engine::JsonValue;
using engine::TemplateContext;

// A list of node paths, bound once the template's tree exists.
void ResolveNodeList(const JsonValue& f, std::string_view key, std::vector<engine::Ref<engine::Node>>& out,
                     TemplateContext& ctx) {
    std::vector<std::string> paths;
    // An absent key leaves the list as it was. For EffectObjs that means empty, and
    // EffectMgr::Awake then takes the node's own children instead.
    if (!f.Read(key, paths)) return;
    // The list is captured by reference, so the component that owns it must still be alive and in
    // the same place when the deferred step runs. The paths are copied because the local vector is
    // gone by then.
    ctx.Defer([&out, paths, &ctx] {
        out.clear();
        // A path that finds no node is dropped and later entries move up, so an index in the
        // result can differ from the one in the JSON: of three paths with the second not found,
        // the third ends at index 1.
        for (const std::string& p : paths)
            if (engine::Node* n = ctx.FindNode(p)) out.emplace_back(n);
    });
}

}  // namespace

void RegisterBoardComponents() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, so a second call returns at once and each name is registered
    // from here a single time.
    done = true;
    engine::RegisterScene3dComponents();
    using engine::ComponentRegistry;
    // The string is the key templates use to ask for the type, so renaming it means changing the
    // templates too. It matches the TypeName() of the components.
    ComponentRegistry::Register<SceneMgr>("SceneMgr");
    ComponentRegistry::Register<BottomUnit>("BottomUnit");
    ComponentRegistry::Register<SceneBottom>("SceneBottom",
                                             [](SceneBottom& c, const JsonValue& f, TemplateContext& ctx) {
                                                 f.Read("BottomClone", c.BottomClone);
                                                 ctx.ResolveNode(f, "BottomContent", c.BottomContent);
                                             });
    ComponentRegistry::Register<SceneBound>("SceneBound",
                                            [](SceneBound& c, const JsonValue& f, TemplateContext& ctx) {
                                                ctx.ResolveNode(f, "BoundRight", c.BoundRight);
                                                ctx.ResolveNode(f, "BoundLeft", c.BoundLeft);
                                                ctx.ResolveNode(f, "BoundUp", c.BoundUp);
                                                ctx.ResolveNode(f, "BoundDown", c.BoundDown);
                                            });
    // Both fields are plain values, so the context parameter stays unnamed.
    ComponentRegistry::Register<SceneObstacles>("SceneObstacles",
                                                [](SceneObstacles& c, const JsonValue& f, TemplateContext&) {
                                                    f.Read("Obstacle_Ver", c.Obstacle_Ver);
                                                    f.Read("Obstacle_Hor", c.Obstacle_Hor);
                                                });
    // CameraTrf may stay unset: CameraMgr::Awake then looks for a node named BoardCamera and at
    // last uses its own node.
    ComponentRegistry::Register<CameraMgr>("CameraMgr",
                                           [](CameraMgr& c, const JsonValue& f, TemplateContext& ctx) {
                                               ctx.ResolveNode(f, "CameraTrf", c.CameraTrf);
                                           });
    // Needs no field function, since its template lists are filled from the resource folders in
    // Awake.
    ComponentRegistry::Register<GamePrefabMgr>("GamePrefabMgr");
    ComponentRegistry::Register<EffectMgr>("EffectMgr",
                                           [](EffectMgr& c, const JsonValue& f, TemplateContext& ctx) {
                                               ResolveNodeList(f, "EffectObjs", c.EffectObjs, ctx);
                                           });
    ComponentRegistry::Register<OccAnimalsMgr>("OccAnimalsMgr");
    ComponentRegistry::Register<PlantsMgr>("PlantsMgr");
    ComponentRegistry::Register<AnimalsTipMgr>(
        "AnimalsTipMgr", [](AnimalsTipMgr& c, const JsonValue& f, TemplateContext& ctx) {
            f.Read("TipPanel", c.TipPanel);
            // Read into a local first, so the default colour list is replaced as a whole, and only
            // when the read succeeds.
            std::vector<std::string> colors;
            if (f.Read("TipColorStr", colors)) c.TipColorStr = colors;
            ctx.ResolveNode(f, "Content", c.Content);
        });
    // Nothing to read here either: the two nodes of the duel arrive as arguments of Init.
    ComponentRegistry::Register<AnimalsvsPlants>("AnimalsvsPlants");
    ComponentRegistry::Register<SceneKeysMgr>("SceneKeysMgr",
                                              [](SceneKeysMgr& c, const JsonValue& f, TemplateContext& ctx) {
                                                  f.Read("KeyPrefab", c.KeyPrefab);
                                                  ctx.ResolveNode(f, "KeysContent", c.KeysContent);
                                              });
    ComponentRegistry::Register<KeyObj>("KeyObj", [](KeyObj& c, const JsonValue& f, TemplateContext& ctx) {
        ctx.ResolveNode(f, "ObjRootTrf", c.ObjRootTrf);
        // Resolves to the Animator component itself rather than to a node, so the template
        // argument must match the type KeyAnimator refers to.
        ctx.ResolveComponent<engine::Animator>(f, "KeyAnimator", c.KeyAnimator);
    });
    ComponentRegistry::Register<GameKeys>("GameKeys",
                                          [](GameKeys& c, const JsonValue& f, TemplateContext& ctx) {
                                              // MaxKeyCount bounds the loop in GameKeys::Show. The
                                              // lists below may be shorter, as Show checks each
                                              // index against them.
                                              f.Read("MaxKeyCount", c.MaxKeyCount);
                                              // Lit and grey icons are paired by index: entry k of
                                              // both lists belongs to key slot k, so the two lists
                                              // must keep the same order.
                                              ResolveNodeList(f, "LightKeys", c.LightKeys, ctx);
                                              ResolveNodeList(f, "GrayKeys", c.GrayKeys, ctx);
                                          });
    ComponentRegistry::Register<GameGuide>("GameGuide",
                                           [](GameGuide& c, const JsonValue& f, TemplateContext& ctx) {
                                               ctx.ResolveNode(f, "HandTip", c.HandTip);
                                               ctx.ResolveNode(f, "TextTip", c.TextTip);
                                           });
}

}  // namespace pawtrove
