/*
 * Connects the leaderboard's classes to the template loader. The two screens and the rank row
 * register themselves through their own static functions, while three smaller components are
 * registered here, each with a function that fills its references from the template's JSON fields
 * through the template context.
 */
#include "game/leaderboard/LeaderboardScreens.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"
#include "game/leaderboard/GameTapState.h"
#include "game/leaderboard/NicknameInputField.h"
#include "game/leaderboard/RankItem.h"
#include "game/leaderboard/RankLoading.h"
#include "game/leaderboard/UINickname.h"
#include "game/leaderboard/UIRank.h"

namespace pawtrove {

void RegisterLeaderboardScreens() {
    using engine::ComponentRegistry;
    using engine::FieldReader;
    using engine::JsonValue;
    using engine::TemplateContext;
    UIRank::RegisterScreen();
    UINickname::RegisterScreen();
    RankItem::RegisterRow();
    // The string equals what GameTapState::TypeName() returns, so a rename has to change both.
    ComponentRegistry::Register<GameTapState>("GameTapState",
                                              [](GameTapState& c, const JsonValue& f, TemplateContext& ctx) {
                                                  FieldReader r(f, ctx, "GameTapState");
                                                  // All four targets are node references, so the
                                                  // compiler cannot catch a key paired with the wrong
                                                  // member.
                                                  r.Node("Release", c.Release);
                                                  r.Node("Selected", c.Selected);
                                                  r.Node("SelectedText", c.SelectedText);
                                                  r.Node("ReleaseText", c.ReleaseText);
                                              });
    ComponentRegistry::Register<RankLoading>(
        "RankLoading", [](RankLoading& c, const JsonValue& f, TemplateContext& ctx) {
            // The text is resolved as an engine::Text component, the tip below as a plain node.
            ctx.ResolveComponent<engine::Text>(f, "LoadingText", c.LoadingText);
            ctx.ResolveNode(f, "LoadFailedTip", c.LoadFailedTip);
        });
    ComponentRegistry::Register<NicknameInputField>(
        "NicknameInputField", [](NicknameInputField& c, const JsonValue& f, TemplateContext& ctx) {
            // As in RankLoading, only the label needs its Text component.
            ctx.ResolveComponent<engine::Text>(f, "TextLabel", c.TextLabel);
            ctx.ResolveNode(f, "Placeholder", c.Placeholder);
        });
}

}  // namespace pawtrove
