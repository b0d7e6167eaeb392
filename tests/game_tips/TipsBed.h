#pragma once
// The collection's tips on a real engine: the screen manager with its
// canvas and the play screen's real panel (TipsScene), the shipped
// templates and the generated pictures, the tips registered as start-up
// registers them, and a stand-in for the collection screen (built
// elsewhere) that only opens and closes. Sounds are recorded with their
// volume ("Close@1").
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/ui/Canvas.h"
#include "game/GameComponents.h"
#include "game/collection/CollectionTips.h"
#include "game/collection/UnlockManager.h"
#include "game/core/MessageMgr.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/puzzle/PlayMgr.h"
#include "game/puzzle/screens/PlayScreens.h"
#include "game/screens/UIExit.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UITagType.h"
#include "tests/support/ScreenBed.h"

namespace pawtrove::test {

// Opens and closes on the Low layer, as the collection does; nothing more.
class CollectionStandIn : public UIBase {
  public:
    void OnCreate(const std::string& UITag) override {
        if (LoadPanel(UITag, PanelSource::Template)) PanelLayer = int32_t(UILayer::Low);
    }
    void OnFocused() override {}
};

class TipsBed : public FolderTest, public ScreenDriver {
  protected:
    TipsBed() { StepMainTweens(eng); }
    engine::Engine& DrivenEngine() override { return eng; }
    using ScreenDriver::Run;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(FolderTest::SetUp());
        soundVolumes = true;
        WriteSilentClips(root_, {"Close", "PopOpen", "MainClick"});
        UseAssetRoots({PAWTROVE_SOURCE_DIR "/assets", PAWTROVE_BINARY_DIR "/generated-assets",
                       PAWTROVE_TEST_DIR "/fixtures", root_});
        engine::Device::SetScreenSize(720, 1280);
        engine::Canvas::SetScreenSize(720, 1280);
        RegisterGameComponents();
        UIScreenRegistry::Clear();
        RegisterPlayScreens();
        UIScreenRegistry::Remove(UITagType::UIFirstLoad);  // the tests open the play screen
        RegisterCollectionTips();
        UIExit::RegisterScreen();  // the play screen's answer to the back key
        UIScreenRegistry::Register<CollectionStandIn>(UITagType::UIUnlock);
        UnlockManager::Instance().Init();
        ASSERT_NO_FATAL_FAILURE(StartOnEmptyStack("Scenes/TipsScene"));
    }

    // The play screen on `level`, as the player sees it under the tips.
    void OpenPlay(int level) {
        PlayerPrefsManager::SetCurrentLevel(level);
        PlayMgr::Instance().PlayingLevel = level;
        UIManager::HideUI(UITagType::UIPlay);
        UIManager::ShowUI(UITagType::UIPlay);
        Frames(2);
        engine::Audio::ClearRecord();
    }

    // A back key press and the frame after it, in which a tip acts on it.
    void BackPress() {
        BackFrame();
        Frame();
    }

    engine::Engine eng;
    engine::EventSystem events{eng};
};

}  // namespace pawtrove::test
