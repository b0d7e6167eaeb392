// The panel toggle: its click rule at each opacity, its place among the
// node's other click handlers, and its template fields.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/UiRegistration.h"
#include "game/platform/HideBtn.h"
#include "game/platform/PlatformComponents.h"
#include "game/ui/UIEventManager.h"

namespace pawtrove::test {
namespace {

// A hand-built scene for the click rule: one Canvas with the panel, the button and two further
// nodes. The fields of HideBtn are filled in first and one frame is run after that, because a
// click reaches the toggle only once its handler is attached. Tests then set the panel's alpha and
// the nodes' active flags directly and go through Click().
class HideBtnTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Node* root = engine.GetScene().CreateNode("Canvas");
        panel = root->CreateChild("Panel")->AddComponent<engine::CanvasGroup>();
        button = root->CreateChild("HideBtn");
        hide = button->AddComponent<HideBtn>();
        hide->RootGroup = panel;
        for (const char* name : {"Title", "Shadow"}) hide->OtherObjs.emplace_back(root->CreateChild(name));
        engine.Frame(1.0f / 60.0f);  // Start attaches the handler
    }
    // Goes in through the node's UIEventManager instead of calling HideBtn, so a toggle that
    // failed to attach itself would fail these tests too.
    void Click() {
        engine::PointerEventData data;
        UIEventManager::Get(button)->OnPointerClick(data);
    }
    // The two flags agree only when the nodes share one state: one active and one inactive gives
    // all = false, any = true, and the check fails. An empty OtherObjs fails as well, since the
    // start values already differ.
    bool OthersActive() const {
        bool all = true, any = false;
        for (const auto& ref : hide->OtherObjs) {
            all = all && ref->ActiveSelf();
            any = any || ref->ActiveSelf();
        }
        EXPECT_EQ(all, any) << "the other nodes go together";
        return all;
    }

    engine::Engine engine;
    engine::CanvasGroup* panel = nullptr;
    engine::Node* button = nullptr;
    HideBtn* hide = nullptr;
};

TEST_F(HideBtnTest, ClickShowsAHiddenPanelHidesAShownOneAndLeavesAFadeAlone) {
    struct Case {
        float alpha;
        bool othersActive;
        float alphaAfter;
        bool othersAfter;
    };
    // Only exactly 0 and exactly 1 count as hidden and shown. The rows at 0.001 and 0.999 would
    // fail if the handler compared with a tolerance or a halfway threshold.
    const Case cases[] = {
        {0.0f, false, 1.0f, true},
        {1.0f, true, 0.0f, false},
        // The others follow the panel, whatever state they were left in.
        {0.0f, true, 1.0f, true},
        {1.0f, false, 0.0f, false},
        // Mid-fade: nothing changes.
        {0.5f, true, 0.5f, true},
        {0.999f, false, 0.999f, false},
        {0.001f, true, 0.001f, true},
    };
    // All rows share one scene, so each sets both the alpha and the active flags before its click
    // and depends on no earlier row.
    for (const Case& c : cases) {
        panel->alpha = c.alpha;
        for (const auto& ref : hide->OtherObjs) ref->SetActive(c.othersActive);
        Click();
        EXPECT_FLOAT_EQ(panel->alpha, c.alphaAfter) << c.alpha;
        EXPECT_EQ(OthersActive(), c.othersAfter) << c.alpha;
    }
    // Two clicks bring a shown panel back.
    panel->alpha = 1.0f;
    // The last row left the others active, so the first click takes them and the panel to off (1
    // to 0) and the second brings both back (0 to 1).
    Click();
    Click();
    EXPECT_FLOAT_EQ(panel->alpha, 1.0f);
    EXPECT_TRUE(OthersActive());
}

TEST(HideBtnHandlers, KeepsTheHandlerTheNodeHadAndSurvivesMissingTargets) {
    engine::Engine other;
    engine::Node* root = other.GetScene().CreateNode("Canvas");
    engine::Node* btn = root->CreateChild("Btn");
    int screenClicks = 0;
    // Set before HideBtn is added, so a toggle that replaced the node's click handler instead of
    // joining it would leave screenClicks at 0.
    UIEventManager::Get(btn)->OnClick = [&](engine::Node*) { ++screenClicks; };
    auto* toggle = btn->AddComponent<HideBtn>();
    auto* group = root->CreateChild("Panel")->AddComponent<engine::CanvasGroup>();
    toggle->RootGroup = group;
    engine::Node* gone = root->CreateChild("Gone");
    toggle->OtherObjs.emplace_back(gone);
    other.Frame(1.0f / 60.0f);
    // OtherObjs still holds an entry for this node when the click comes, so the handler has to
    // pass over a target that no longer exists.
    gone->Destroy();
    other.Frame(1.0f / 60.0f);

    engine::PointerEventData data;
    UIEventManager::Get(btn)->OnPointerClick(data);
    EXPECT_EQ(screenClicks, 1);
    // The test never sets this alpha. Ending at 0 shows that a new CanvasGroup starts at 1, the
    // one value from which a click hides.
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);

    // Without a panel a click does nothing at all.
    group->GetNode()->Destroy();
    other.Frame(1.0f / 60.0f);
    UIEventManager::Get(btn)->OnPointerClick(data);
    EXPECT_EQ(screenClicks, 2);
}

TEST(HideBtnTemplate, FieldsBindToTheTemplatesNodes) {
    engine::Log::SetEcho(false);
    engine::Resources::ClearCache();
    // Both registrations come before the template is built, as its "CanvasGroup" and "HideBtn"
    // entries are found by type name.
    engine::RegisterUiComponents();
    RegisterPlatformComponents();
    const char* text = R"({
      "name": "Panel",
      "children": [
        {"name": "Root", "components": [{"type": "CanvasGroup", "alpha": 0}]},
        {"name": "Tip"},
        {"name": "Box", "children": [{"name": "Arrow"}]},
        {"name": "Btn", "components": [
          {"type": "HideBtn", "RootGroup": "Root", "OtherObjs": ["Tip", "Box/Arrow", "Nope", 3]}
        ]}
      ]
    })";
    engine::LogCapture log;
    std::unique_ptr<engine::Node> tree = engine::Template::InstantiateFromText(text, "fixture:HidePanel");
    ASSERT_TRUE(tree);
    auto* hide = tree->Find("Btn")->GetComponent<HideBtn>();
    ASSERT_TRUE(hide);
    EXPECT_EQ(hide->RootGroup.Get(), tree->Find("Root")->GetComponent<engine::CanvasGroup>());
    // Four entries go in and two come out: bad ones are dropped, not kept as empty slots, so
    // "Box/Arrow" sits at index 1.
    ASSERT_EQ(hide->OtherObjs.size(), 2u);
    EXPECT_EQ(hide->OtherObjs[0].Get(), tree->Find("Tip"));
    EXPECT_EQ(hide->OtherObjs[1].Get(), tree->Find("Box/Arrow"));
    // The bad entries are named, each once.
    EXPECT_EQ(log.Count("fixture:HidePanel: HideBtn \"OtherObjs\" names no node \"Nope\""), 1);
    EXPECT_EQ(log.Count("entry 3 is not a node path"), 1);
    engine::Log::SetEcho(true);
}

}  // namespace
}  // namespace pawtrove::test
