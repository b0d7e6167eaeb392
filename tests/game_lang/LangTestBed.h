#pragma once
// The test bed of the localisation tests: a fresh resource root in a temp
// folder (for the tables and sound clips a test writes) in front of the
// fixtures and the shipped assets, an in-memory save store, the device's
// language pinned, and an engine with the fixture scene and event system.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/device/Device.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRegistration.h"
#include "game/platform/MusicManager.h"
#include "game/ui/LanguageMgr.h"
#include "game/ui/LanguageSetting.h"
#include "game/ui/ScreenFramework.h"
#include "game/ui/UILanguage.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UITagType.h"
#include "tests/support/ScreenBed.h"

namespace pawtrove::test {

namespace fs = std::filesystem;

// Platform language codes the tests use.
constexpr int kEnglish = 10, kGerman = 15, kJapanese = 22, kSpanish = 34, kSwedish = 35, kUkrainian = 38,
              kChineseSimplified = 40;

class LangTest : public FolderTest, public ScreenDriver {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(FolderTest::SetUp());
        engine::Paths::SetDataDir(root_);
        UseRoots();
        engine::Device::SetSystemLanguageOverride(kGerman);
    }

    void TearDown() override {
        scene_.reset();
        UIScreenRegistry::Clear();
        FolderTest::TearDown();
    }

    // The temp root first, then the fixtures, then the shipped assets.
    void UseRoots() { UseAssetRoots({root_, PAWTROVE_TEST_DIR "/fixtures", PAWTROVE_SOURCE_DIR "/assets"}); }

    // Writes a file under the temp root (which hides the shipped file of that name).
    void Write(const std::string& relative, const std::string& text) {
        const fs::path file = fs::path(root_) / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        engine::Resources::ClearCache();
    }
    void WriteTable(const std::string& json) {
        Write("Data/GameLanguageConfig.json", json);
        LanguageMgr::Instance().LoadLanguage();
    }

    // The engine with the fixture scene; the tweens run in its tween phase.
    void StartScene() {
        engine::RegisterUiComponents();
        RegisterScreenFramework();
        LanguageSetting::RegisterComponent();
        UIScreenRegistry::Clear();
        UILanguage::RegisterScreen();
        scene_ = std::make_unique<Scene>();
        StepMainTweens(scene_->engine);
        sceneRoot_ = AddScene("Scenes/LangTestScene");
        ASSERT_TRUE(sceneRoot_);
        Frame();
    }
    engine::Engine& DrivenEngine() override { return scene_->engine; }
    using ScreenDriver::Run;
    engine::Node* Find(const std::string& path) const { return sceneRoot_->Find(path); }

  private:
    struct Scene {
        engine::Engine engine;
        engine::EventSystem events{engine};
    };
    std::unique_ptr<Scene> scene_;
    engine::Node* sceneRoot_ = nullptr;
};

}  // namespace pawtrove::test
