// Scripted taps through the real application: the input script's "tap NAME"
// goes through UIManager::TapByName and the event system's raycast to the
// screen's click handler, and the state dump shows what the taps did.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistration.h"
#include "game/core/MessageMgr.h"
#include "game/ui/ScreenFramework.h"
#include "game/ui/UIBase.h"
#include "game/ui/UILayer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UITagType.h"

namespace pawtrove {
namespace {

namespace fs = std::filesystem;

// A screen of the common shape whose taps move the game along:
// the loading screen hands over to the play screen after 0.2 s, the play
// button opens a pop-up over it, a pop-up's Close hides the pop-up.
class FlowScreen : public UIBase {
  public:
    // The tag tells one screen from another at run time, and prePlaced chooses whether OnCreate
    // takes the panel from the scene or from a template.
    FlowScreen(std::string tag, int layer, bool prePlaced)
        : tag_(std::move(tag)), layer_(layer), prePlaced_(prePlaced) {}

    void Update() override {
        if (tag_ != UITagType::UIFirstLoad) return;
        shownFor_ += engine::Time::UnscaledDeltaTime();
        if (shownFor_ >= 0.2f) {
            UIManager::HideUI(tag_);
            UIManager::ShowUI(UITagType::UIPlay);
        }
    }
    void OnCreate(const std::string& UITag) override {
        if (!LoadPanel(UITag, prePlaced_ ? PanelSource::PrePlaced : PanelSource::Template)) return;
        PanelLayer = layer_;
        BindUIObjects();
    }
    void OnFocused() override {}
    void OnRefocused() override {}
    void BindUIObjects() override {
        for (const auto& [name, node] : UIObjects)
            if (name == "Close" || name == "PlayBtn") BindClick(name);
    }
    void OnClick(engine::Node* node) override {
        if (node->Name() == "PlayBtn") {
            // Counted on the panel, so the dump shows how many taps arrived.
            if (engine::Node* clicks = GetUIObject("Clicks"))
                clicks->GetComponent<engine::Text>()->text = std::to_string(++clicks_);
            UIManager::ShowUI(UITagType::UIUnlock);
        }
        if (node->Name() == "Close") UIManager::HideUI(tag_);
    }

  private:
    std::string tag_;
    int layer_;
    bool prePlaced_;
    // Seconds of unscaled time gathered by Update, compared there with 0.2.
    float shownFor_ = 0;
    int clicks_ = 0;
};

class ScriptedTap : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("pawtrove-e2e-ui-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Globals::ResetAll();
        UIScreenRegistry::Clear();
    }
    void TearDown() override {
        engine::Globals::ResetAll();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(ScriptedTap, TapsReachTheFrontButtonAndNeverACoveredOne) {
    const fs::path script = dir / "taps.txt";
    const fs::path midDump = dir / "mid.json";
    {
        std::ofstream out(script);
        out << "# the play button opens a pop-up that then covers it\n"
            << "0.5 tap PlayBtn\n"
            << "1.0 tap PlayBtn\n"
            << "1.2 dump " << midDump.string() << "\n"
            << "1.5 tap Close\n"
            << "2.0 tap Nowhere\n";
    }

    engine::LogCapture log;
    engine::Application app(engine::OpenHeadlessBackend);
    std::string error;
    int status = 0;
    ASSERT_TRUE(app.Start(
        {"--headless", "--data-dir", (dir / "data").string(), "--assets",
         PAWTROVE_SOURCE_DIR "/tests/game_ui/fixtures", "--script", script.string(), "--seconds", "3"},
        error, status))
        << error;

    engine::RegisterUiComponents();
    RegisterScreenFramework();
    UIScreenRegistry::Add(UITagType::UIFirstLoad, [] {
        return std::make_shared<FlowScreen>(UITagType::UIFirstLoad, int(UILayer::Low), false);
    });
    UIScreenRegistry::Add(UITagType::UIPlay, [] {
        return std::make_shared<FlowScreen>(UITagType::UIPlay, int(UILayer::Low), true);
    });
    UIScreenRegistry::Add(UITagType::UIUnlock, [] {
        return std::make_shared<FlowScreen>(UITagType::UIUnlock, int(UILayer::Low), false);
    });
    app.SetTapHandler(
        [](const std::string& name, std::string& why) { return UIManager::TapByName(name, why); });
    app.AddDumpSection("ui_stack", [] { return UIManager::DumpStack(); });
    app.AddDumpSection("screens", [] { return UIManager::DumpScreens(); });

    {
        // The application's own event system takes the taps.
        ASSERT_TRUE(engine::EventSystem::Current());
        std::unique_ptr<engine::Node> scene = engine::Template::Instantiate("Scenes/ScreenTestScene");
        ASSERT_TRUE(scene);
        app.GetEngine().GetScene().Add(std::move(scene));
        app.RunFrames();

        const nlohmann::ordered_json dump = app.BuildDump();
        EXPECT_GE(dump["time"].get<double>(), 3.0 - 1e-3);
        // The first tap opened the pop-up and its Close closed it; the
        // second tap, under the pop-up, never reached the play button.
        EXPECT_EQ(dump["ui_stack"], nlohmann::ordered_json({"UIPlay"}));
        const auto& screens = dump["screens"];
        EXPECT_EQ(screens["UIFirstLoad"]["active"], false);
        EXPECT_EQ(screens["UIPlay"]["active"], true);
        EXPECT_EQ(screens["UIUnlock"]["active"], false);
        std::string clicks;
        for (const auto& child : screens["UIPlay"]["children"])
            if (child["name"] == "Clicks") clicks = child["text"];
        EXPECT_EQ(clicks, "1");
    }

    std::ifstream in(midDump);
    ASSERT_TRUE(in) << "the script's dump was not written";
    const nlohmann::ordered_json mid = nlohmann::ordered_json::parse(in);
    EXPECT_EQ(mid["ui_stack"], nlohmann::ordered_json({"UIUnlock", "UIPlay"}));

    const std::string where = script.string() + ":";
    EXPECT_EQ(log.Count(where + "3: tap PlayBtn: \"PlayBtn\" is covered: the tap hits \"Root\""), 1);
    EXPECT_EQ(log.Count(where + "6: tap Nowhere: no shown screen has a node \"Nowhere\""), 1);
    EXPECT_EQ(log.Count("tap PlayBtn"), 1);  // the first tap went through silently
    EXPECT_EQ(log.Count("tap Close"), 0);
}

}  // namespace
}  // namespace pawtrove
