#pragma once
// The test bed of the effect and list tests: a real engine whose frames
// step the main tween manager, an event system for drags, a root canvas at
// the reference size, and resources from this folder's fixtures before the
// game's own assets (the coin templates are the shipped ones).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistration.h"
#include "game/ui/ScreenFramework.h"
#include "game/ui/UIWidgetComponents.h"
#include "tests/support/ScreenBed.h"

namespace pawtrove::test {

class AnimTestBed : public ScreenBed {
  protected:
    static constexpr float kDt = kFrameStep;

    void SetUp() override {
        engine::Globals::ResetAll();
        engine::Paths::SetAssetsDirs({PAWTROVE_TEST_DIR "/fixtures", PAWTROVE_SOURCE_DIR "/assets"});
        engine::RegisterUiComponents();
        RegisterScreenFramework();
        RegisterUIWidgetComponents();
        engine::Random::Seed(11);
        canvas = eng.GetScene().CreateNode("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    void TearDown() override { engine::Globals::ResetAll(); }

    // Whole frames covering `seconds` of time.
    static int FramesFor(float seconds) { return int(std::ceil(seconds / kDt - 1e-3f)); }
    void RunFor(float seconds) { Frames(FramesFor(seconds)); }

    // A node on the canvas with a fixed-size rect whose pivot point is at
    // `at` (canvas units from the bottom-left corner).
    engine::Node* CanvasNode(const std::string& name, engine::Vec2 at, engine::Vec2 size = {100, 100},
                             engine::Node* parent = nullptr) {
        engine::Node* node = (parent ? parent : canvas)->CreateChild(name);
        engine::RectTransform& rt = engine::RectTransform::Ensure(*node);
        rt.SetAnchor({0, 0});
        rt.sizeDelta = size;
        rt.anchoredPosition = at;
        return node;
    }

    engine::Node* Instantiate(const std::string& path, engine::Node* parent) {
        std::unique_ptr<engine::Node> tree = engine::Template::Instantiate(path);
        if (!tree) return nullptr;
        return parent->AddChild(std::move(tree));
    }

    engine::Node* canvas = nullptr;
};

}  // namespace pawtrove::test
