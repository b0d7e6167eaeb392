/*
 * Checks how JSON templates become Node trees: plain fields, references between nodes, templates
 * inside templates, and the reports for faulty input. The fixture registers a reader for each of
 * two small component types; a reader copies plain values and passes reference paths to the
 * TemplateContext, which binds them to nodes of the finished tree. Tests build from inline text or
 * from files written below the resource root, then inspect the detached tree and the captured log.
 * Registration has to come before building, since an unregistered type is skipped with a report.
 */
#include <gtest/gtest.h>

#include <string>

#include "AssetFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"

using namespace engine;

namespace {

// Records in Awake what its fields held at that moment, so a test can tell whether values and
// references were in place before the component woke.
struct Sprite : Component {
    std::string sprite;
    float alpha = 1;
    Ref<Node> target;
    // What Awake saw: fields must be set before the component wakes.
    std::string spriteAtAwake;
    // Stays false both when Awake never ran and when it ran with the reference unbound.
    bool targetAtAwake = false;
    const char* TypeName() const override { return "Sprite"; }
    void Awake() override {
        spriteAtAwake = sprite;
        targetAtAwake = bool(target);
    }
};

// Its reference is to a component, not a node. The JSON still gives a node path, and the Sprite on
// that node is what gets bound.
struct Label : Component {
    std::string text;
    Ref<Sprite> icon;
    const char* TypeName() const override { return "Label"; }
};

class Templates : public engine::test::AssetFolder {
  protected:
    // The base set-up goes first because it resets the globals and sets the resource root; the
    // readers are registered after that reset.
    void SetUp() override {
        AssetFolder::SetUp();
        ComponentRegistry::Register<Sprite>("Sprite",
                                            [](Sprite& s, const JsonValue& f, TemplateContext& ctx) {
                                                f.Read("sprite", s.sprite);
                                                f.Read("alpha", s.alpha);
                                                // The named node need not exist yet. A component on
                                                // the root may point at "Panel/Close" although
                                                // children are built later.
                                                ctx.ResolveNode(f, "target", s.target);
                                            });
        ComponentRegistry::Register<Label>("Label", [](Label& l, const JsonValue& f, TemplateContext& ctx) {
            f.Read("text", l.text);
            ctx.ResolveComponent(f, "icon", l.icon);
        });
    }
};

TEST_F(Templates, BuildsADetachedTreeThatWakesWithItsFieldsSet) {
    // Reference paths start at the template's root, not at the node holding the component: the
    // Label on the second child reaches Close by the same "Panel/Close" as the root's Sprite. The
    // single number for scale applies to all three axes, and the two-number position leaves z at
    // 0.
    const char* text = R"({
        "tag": "ui", "layer": 5,
        "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
        "components": [{"type": "Sprite", "sprite": "bg", "alpha": 0.5, "target": "Panel/Close"}],
        "children": [
            {"name": "Panel", "active": false, "position": [4, 5], "scale": [1, 2, 3],
             "children": [{"name": "Close", "components": [{"type": "Sprite", "sprite": "x", "enabled": false}]}]},
            {"components": [{"type": "Label", "text": "hi", "icon": "Panel/Close"}]}
        ]
    })";
    std::unique_ptr<Node> root = Template::InstantiateFromText(text, "UIPrefab/UIPlay");
    ASSERT_TRUE(root);
    // The name comes from the last segment of the "UIPrefab/UIPlay" passed in.
    EXPECT_EQ(root->Name(), "UIPlay") << "the root is named after its file unless it says otherwise";
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(root->tag, "ui");
    EXPECT_EQ(root->layer, 5);
    EXPECT_EQ(root->localPosition, Vec3(1, 2, 3));
    EXPECT_EQ(root->localEuler, Vec3(0, 90, 0));
    EXPECT_EQ(root->localScale, Vec3(2, 2, 2));

    ASSERT_EQ(root->ChildCount(), 2);
    Node* panel = root->Child(0);
    EXPECT_EQ(panel->Name(), "Panel");
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(panel->localPosition, Vec3(4, 5, 0));
    EXPECT_EQ(panel->localScale, Vec3(1, 2, 3));
    // A child without a name gets "Node", as it has no file to be named after.
    EXPECT_EQ(root->Child(1)->Name(), "Node");

    Node* close = root->Find("Panel/Close");
    ASSERT_TRUE(close);
    auto* bg = root->GetComponent<Sprite>();
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->sprite, "bg");
    EXPECT_FLOAT_EQ(bg->alpha, 0.5f);
    EXPECT_EQ(bg->target.Get(), close) << "bound although Close was built after the root's components";
    ASSERT_TRUE(close->GetComponent<Sprite>());
    EXPECT_FALSE(close->GetComponent<Sprite>()->Enabled());
    auto* label = root->Child(1)->GetComponent<Label>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "hi");
    EXPECT_EQ(label->icon.Get(), close->GetComponent<Sprite>());

    EXPECT_FALSE(bg->Awoken()) << "nothing wakes before the caller adds the tree";
    Engine engine;
    // The scene takes ownership, but the nodes themselves do not move in memory, so bg can still
    // be used below.
    engine.GetScene().Add(std::move(root));
    EXPECT_TRUE(bg->Awoken());
    EXPECT_EQ(bg->spriteAtAwake, "bg");
    EXPECT_TRUE(bg->targetAtAwake);
}

TEST_F(Templates, NestedTemplatesBindInsideThemselvesAndTakeOverrides) {
    // The z of 7 is there to show whether a two-number override keeps it.
    Write("UI/Common/Button.json", R"({
        "name": "Button", "position": [0, 0, 7],
        "components": [{"type": "Sprite", "sprite": "btn", "target": "Label"}],
        "children": [{"name": "Label", "components": [{"type": "Label", "text": "OK"}]}]
    })");
    // Three uses of one template: Play changes name and position, Quit is inactive and adds a
    // component and a child, and the last takes everything as it is. The root's target
    // "Play/Label" goes through the overriding name into the nested instance.
    Write("UI/Screen.json", R"({
        "components": [{"type": "Sprite", "sprite": "screen", "target": "Play/Label"}],
        "children": [
            {"template": "UI\\Common\\Button", "name": "Play", "position": [0, -200]},
            {"template": "UI/Common/Button", "name": "Quit", "active": false,
             "components": [{"type": "Label", "text": "extra", "icon": "."}],
             "children": [{"name": "Badge"}]},
            {"template": "UI/Common/Button"}
        ]
    })");
    Write("UI/BigButton.json", R"({"template": "UI/Common/Button", "scale": 2})");

    LogCapture log;
    std::unique_ptr<Node> screen = Template::Instantiate("UI/Screen");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
    ASSERT_EQ(screen->ChildCount(), 3);
    Node* play = screen->Child(0);
    Node* quit = screen->Child(1);
    EXPECT_EQ(play->Name(), "Play");
    EXPECT_EQ(quit->Name(), "Quit");
    EXPECT_EQ(screen->Child(2)->Name(), "Button");
    EXPECT_EQ(play->localPosition, Vec3(0, -200, 7)) << "[x, y] keeps the template's z";
    EXPECT_FALSE(quit->ActiveSelf());

    // Each instance's own reference points into that instance.
    for (Node* button : {play, quit, screen->Child(2)}) {
        auto* sprite = button->GetComponent<Sprite>();
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->sprite, "btn");
        // The same "Label" path in the button file must give three different nodes, one per
        // instance.
        EXPECT_EQ(sprite->target.Get(), button->Find("Label")) << button->Name();
    }
    EXPECT_EQ(screen->GetComponent<Sprite>()->target.Get(), play->Find("Label"));

    // Overrides add after the template's own, and their paths are the outer template's.
    ASSERT_EQ(quit->ChildCount(), 2);
    EXPECT_EQ(quit->Child(0)->Name(), "Label");
    EXPECT_EQ(quit->Child(1)->Name(), "Badge");
    auto* extra = quit->GetComponent<Label>();
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->text, "extra");
    // The "." was written in Screen.json, so it means the screen's root. Resolved inside the
    // button it would have found the button's own Sprite, "btn".
    EXPECT_EQ(extra->icon.Get(), screen->GetComponent<Sprite>());

    // A whole template may be a variant of another.
    std::unique_ptr<Node> big = Template::Instantiate("UI/BigButton");
    ASSERT_TRUE(big);
    // The name given inside Button.json is kept; the file name BigButton is used only when no name
    // is given anywhere.
    EXPECT_EQ(big->Name(), "Button");
    EXPECT_EQ(big->localScale, Vec3(2, 2, 2));
    EXPECT_TRUE(big->Find("Label"));
}

TEST_F(Templates, CyclicOrMissingNestedTemplatesAreSkippedWithOneLine) {
    // A includes B and B includes A again. Only the inner A is dropped, so B keeps AfterLoop, and
    // with Gone skipped as well A ends up with two children, Keep and B.
    Write("Loop/A.json",
          R"({"children": [{"name": "Keep"}, {"template": "Loop/B"}, {"template": "Loop/Gone"}]})");
    Write("Loop/B.json", R"({"children": [{"template": "Loop/A"}, {"name": "AfterLoop"}]})");
    Write("Loop/Self.json", R"({"template": "Loop/Self"})");

    LogCapture log;
    // The second round must build the same tree without adding lines, hence two lines in total
    // below.
    for (int round = 0; round < 2; ++round) {
        std::unique_ptr<Node> a = Template::Instantiate("Loop/A");
        ASSERT_TRUE(a);
        ASSERT_EQ(a->ChildCount(), 2);
        EXPECT_EQ(a->Child(0)->Name(), "Keep");
        EXPECT_EQ(a->Child(1)->Name(), "B");
        EXPECT_TRUE(a->Find("B/AfterLoop"));
        EXPECT_FALSE(a->Find("B/A"));
    }
    ASSERT_EQ(log.Lines().size(), 2u);
    // The line starts with the template that holds the offending entry and gives the chain from
    // the outermost template inwards.
    EXPECT_EQ(log.Count("Loop/B: template \"Loop/A\" includes itself (Loop/A -> Loop/B -> Loop/A)"), 1);
    EXPECT_EQ(log.Count("Loop/A: no template \"Loop/Gone\""), 1);

    // Here the loop is in the root's own "template", so nothing is left to build and there is no
    // tree, whereas a looping child is merely left out.
    EXPECT_FALSE(Template::Instantiate("Loop/Self"));
    EXPECT_EQ(log.Count("includes itself (Loop/Self -> Loop/Self)"), 1);
}

TEST_F(Templates, DeepChainsStopAtTheNestingLimit) {
    // The chain must be longer than the limit. Its last file names one that does not exist, and if
    // building got that far the log would hold a missing template instead of the nesting report.
    const int links = Template::kMaxTemplateNesting + 4;
    for (int i = 0; i < links; ++i)
        Write("Deep/D" + std::to_string(i) + ".json",
              R"({"children": [{"template": "Deep/D)" + std::to_string(i + 1) + R"("}]})");
    LogCapture log;
    std::unique_ptr<Node> root = Template::Instantiate("Deep/D0");
    ASSERT_TRUE(root);
    // Counts nodes including the root, so a limit of 16 leaves D0 to D15 and refuses D16.
    int depth = 1;
    for (Node* n = root.get(); n->ChildCount() > 0; n = n->Child(0)) ++depth;
    EXPECT_EQ(depth, Template::kMaxTemplateNesting);
    ASSERT_EQ(log.Lines().size(), 1u);
    // The 16 is written out here and has to change together with kMaxTemplateNesting.
    EXPECT_TRUE(log.Contains("nested more than 16 deep")) << log.Lines()[0];
}

TEST_F(Templates, UnknownTypesAndBadMembersAreReportedAndTheRestBuilds) {
    const char* text = R"({
        "name": "Root", "_note": "for people",
        "position": "up", "scale": [1, "a", 3], "childern": [],
        "components": [{"type": "Sparkle"}, {"type": "Sprite", "sprite": "ok"}, {"sprite": "no type"}, 5],
        "children": [{"name": "Kid", "components": [{"type": "Sparkle"}]}, "oops", {"name": "Last"}]
    })";
    LogCapture log;
    for (int round = 0; round < 2; ++round) {
        std::unique_ptr<Node> root = Template::InstantiateFromText(text, "UIPrefab/Odd");
        ASSERT_TRUE(root);
        EXPECT_EQ(root->localPosition, Vec3(0, 0, 0));
        // One bad element rejects the whole vector: the scale stays 1, 1, 1 and does not take the
        // valid 3.
        EXPECT_EQ(root->localScale, Vec3(1, 1, 1));
        ASSERT_EQ(root->Components().size(), 1u);
        EXPECT_EQ(root->GetComponent<Sprite>()->sprite, "ok");
        ASSERT_EQ(root->ChildCount(), 2);
        EXPECT_EQ(root->Child(0)->Name(), "Kid");
        EXPECT_EQ(root->Child(1)->Name(), "Last");
    }
    // Order matters, as the whole list is compared: position and scale, then components, then
    // children with their own problems, and unknown members last. The entry without a type and the
    // bare 5 produce the same text, so they share one line, while Sparkle appears twice because
    // the node names differ. "_note" is not reported.
    const std::vector<std::string> want = {
        "UIPrefab/Odd: node \"Root\": \"position\" must be [x, y, z], not \"up\"",
        "UIPrefab/Odd: node \"Root\": \"scale\" must be [x, y, z] or a number, not [1,\"a\",3]",
        "UIPrefab/Odd: unknown component type \"Sparkle\" on node \"Root\" (skipped)",
        "UIPrefab/Odd: node \"Root\": a component must be an object with a \"type\" (skipped)",
        "UIPrefab/Odd: unknown component type \"Sparkle\" on node \"Kid\" (skipped)",
        "UIPrefab/Odd: node \"Root\": a child must be an object, not string (skipped)",
        "UIPrefab/Odd: node \"Root\": unknown member \"childern\" (ignored)",
    };
    EXPECT_EQ(log.Lines(), want);
}

TEST_F(Templates, NodeReferenceProblemsNameTheTemplateAndThePath) {
    const char* text = R"({
        "name": "Root",
        "components": [
            {"type": "Sprite", "sprite": "a", "target": "Root/Panel"},
            {"type": "Sprite", "sprite": "b", "target": ""},
            {"type": "Sprite", "sprite": "c", "target": "Panel/Nope"},
            {"type": "Sprite", "sprite": "d", "target": 3},
            {"type": "Sprite", "sprite": "e", "target": null},
            {"type": "Label", "icon": "Panel"}
        ],
        "children": [{"name": "Panel"}]
    })";
    LogCapture log;
    std::unique_ptr<Node> root = Template::InstantiateFromText(text, "UIPrefab/Refs");
    ASSERT_TRUE(root);
    std::vector<Sprite*> sprites;
    // Collects in file order, so the indices 0 to 4 match the sprites a to e.
    root->GetComponentsInChildren(sprites);
    ASSERT_EQ(sprites.size(), 5u);
    EXPECT_EQ(sprites[0]->target.Get(), root->Find("Panel")) << "a path may start with the root's own name";
    EXPECT_EQ(sprites[1]->target.Get(), root.get()) << "an empty path is the root";
    for (int i = 2; i < 5; ++i) EXPECT_FALSE(sprites[i]->target) << sprites[i]->sprite;
    EXPECT_FALSE(root->GetComponent<Label>()->icon);

    // The number is reported before "Panel/Nope" although it comes later in the file: a value's
    // type is checked while the component is read, but paths are looked up after the tree is
    // built. The null target gives no line, as it simply means no reference.
    const std::vector<std::string> want = {
        "UIPrefab/Refs: \"target\" must be a node path, not number",
        "UIPrefab/Refs: \"target\" names no node \"Panel/Nope\"",
        "UIPrefab/Refs: \"icon\": node \"Panel\" lacks the component it should point at",
    };
    EXPECT_EQ(log.Lines(), want);
}

TEST_F(Templates, MissingOrMalformedTemplateGivesNoTreeAndOneLine) {
    Write("UIPrefab/Broken.json", "{\n  \"name\": \"Broken\",\n  \"children\": [{\"name\": \"A\"},]\n}\n");
    Write("UIPrefab/List.json", "[1, 2]");
    LogCapture log;
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(Template::Instantiate("UIPrefab/Broken"));
        EXPECT_FALSE(Template::Instantiate("UIPrefab/List"));
        EXPECT_FALSE(Template::Instantiate("UIPrefab/Missing"));
        EXPECT_FALSE(Template::InstantiateFromText("{\"name\": }", "inline"));
    }
    // Four faulty inputs, each tried twice, leave one line apiece. Syntax errors in a file give
    // its full path, while the other file problems give the resource name.
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Count(Root() + "/UIPrefab/Broken.json: line 3, column 30: "), 1) << log.Lines()[0];
    EXPECT_EQ(log.Count("UIPrefab/List: a template must be a JSON object, not array"), 1);
    EXPECT_EQ(log.Count("missing template \"UIPrefab/Missing\""), 1);
    // Text without a file is reported under the name passed in; the closing brace, found where the
    // value should be, is the tenth character.
    EXPECT_EQ(log.Count("inline: line 1, column 10: "), 1);
}

}  // namespace
