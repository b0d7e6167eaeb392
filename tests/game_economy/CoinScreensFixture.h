#pragma once
// The coin screens on a running engine: the advert fixture (stand-in SDK
// with fixed delays, analytics record, preferences in memory) plus the UI
// part of the start scene (canvas, screen manager, touch mask, two coin
// counters), the shipped screen templates, an event system for taps, the
// tween clock, the coin-video clock as start-up ticks it, and empty sound
// clips so the played sounds are recorded.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../game_ads/AdsFixture.h"
#include "engine/app/Audio.h"
#include "engine/core/Paths.h"
#include "engine/device/Device.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistration.h"
#include "game/ads/AdsComponents.h"
#include "game/core/MessageMgr.h"
#include "game/economy/CoinVideoChanceMgr.h"
#include "game/economy/EconomyScreens.h"
#include "game/platform/MusicManager.h"
#include "game/ui/LanguageSetting.h"
#include "game/ui/ScreenFramework.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMaskManager.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UITagType.h"
#include "game/ui/UIWidgetComponents.h"

namespace pawtrove::test {

class CoinScreensFixture : public AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        soundVolumes = true;
        const std::string sounds = DataFile("sounds");
        WriteSilentClips(sounds, {"PopOpen", "GetCoin", "Close", "Open", "click"});
        // Its own folder by name, as other screens' tests build on this bed.
        UseAssetRoots(
            {PAWTROVE_SOURCE_DIR "/assets", PAWTROVE_SOURCE_DIR "/tests/game_economy/fixtures", sounds});

        engine::RegisterUiComponents();
        RegisterScreenFramework();
        RegisterUIWidgetComponents();
        RegisterAdsComponents();
        LanguageSetting::RegisterComponent();
        UIScreenRegistry::Clear();
        RegisterEconomyScreens();
        CoinVideoChanceMgr::Instance().PassedTime = 1;

        StepMainTweens(Eng());
        // The coin-video clock ticks as start-up ticks it.
        Eng().AddHook(engine::FramePhase::Tweens, [] { CoinVideoChanceMgr::Instance().RefleshTime(); });
        events_ = std::make_unique<engine::EventSystem>(Eng());
        std::unique_ptr<engine::Node> scene = engine::Template::Instantiate("Scenes/CoinScreensScene");
        ASSERT_TRUE(scene);
        while (scene->ChildCount() > 0) Eng().GetScene().Add(scene->Child(0)->Detach());
        Launch();  // the SDK is up and a rewarded video is loaded
    }

    void TearDown() override {
        UIScreenRegistry::Clear();
        events_.reset();
        AdsFixture::TearDown();
    }

    static bool Masked() {
        engine::Node* mask = UIMaskManager::StaticMaskObj.Get();
        return mask && mask->ActiveSelf();
    }

    // Every distinct text the node shows from now until pred holds.
    std::vector<std::string> WatchText(const char* screen, const std::string& name,
                                       const std::function<bool()>& pred, double maxSeconds) {
        std::vector<std::string> seen{TextOf(screen, name)};
        for (int i = 0; i < int(maxSeconds * 60) && !pred(); ++i) {
            Frame();
            if (TextOf(screen, name) != seen.back()) seen.push_back(TextOf(screen, name));
        }
        return seen;
    }

    // What a counter showed, frame by frame, while `coins` coins of `step`
    // landed on top of `from` and the flight ended on `balance`. Coins that
    // land in one frame show only the last of their counts, and the last
    // coin lands in the frame the flight ends, so only most steps are seen:
    // each seen count must lie on the steps, rise, stay below the balance,
    // and reach within two steps of the end.
    static void ExpectCountUp(const std::vector<std::string>& shown, int from, int step, int coins,
                              int balance) {
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown.front(), std::to_string(from));
        EXPECT_EQ(shown.back(), std::to_string(balance));
        int last = from;
        for (size_t i = 1; i + 1 < shown.size(); ++i) {
            const int v = std::stoi(shown[i]);
            EXPECT_GT(v, last) << "count " << i;
            EXPECT_LE(v, balance) << "count " << i;
            EXPECT_TRUE(v == balance || (v - from) % step == 0) << v << " is not on the steps of " << step;
            last = v;
        }
        EXPECT_GE(last, std::min(balance - step, from + step * (coins - 2))) << "the count-up stopped early";
    }

    std::unique_ptr<engine::EventSystem> events_;
};

}  // namespace pawtrove::test
