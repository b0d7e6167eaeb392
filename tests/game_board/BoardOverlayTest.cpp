// The play screen's board overlays: the first-level hand guide and the held
// gold keys display.
#include "engine/ui/Graphic.h"
#include "game/puzzle/board/AnimalsTipMgr.h"
#include "game/puzzle/board/GameGuide.h"
#include "game/puzzle/board/GameKeys.h"
#include "game/puzzle/board/KeyObj.h"
#include "game/puzzle/board/SceneKeysMgr.h"
#include "tests/game_board/BoardFixture.h"

namespace pawtrove::test {
namespace {

class OverlayTest : public BoardTest {
  protected:
    // A guide whose hand rests at y 100 with scale 2 and whose text at y 300.
    GameGuide* MakeGuide(bool active = true) {
        auto node = std::make_unique<engine::Node>("GameGuide");
        node->SetActive(active);
        engine::Node* hand = node->CreateChild("HandTip");
        hand->localPosition = {0, 100, 0};
        hand->localScale = {2, 2, 2};
        node->CreateChild("TextTip")->localPosition = {0, 300, 0};
        auto* guide = node->AddComponent<GameGuide>();
        guideNode = engine.GetScene().Add(std::move(node));
        return guide;
    }
    engine::Node* Hand() { return guideNode->Find("HandTip"); }
    engine::Node* Text() { return guideNode->Find("TextTip"); }

    engine::Node* guideNode = nullptr;
};

TEST_F(OverlayTest, GuideShowsItselfOnlyBeforeLevelTwo) {
    for (int level : {1, 2, 7}) {
        PlayerPrefsManager::SetCurrentLevel(level);
        MakeGuide();
        Frame();
        EXPECT_EQ(guideNode->ActiveSelf(), level < 2) << "level " << level;
        EXPECT_EQ(Hand()->localPosition.y < 100, level < 2) << "an unshown guide does not animate";
        guideNode->Destroy();
        Frame();
    }
}

TEST_F(OverlayTest, GuideSlidesInPulsesAndStartsAfreshEachTimeItIsShown) {
    MakeGuide();
    for (int show = 0; show < 2; ++show) {
        // At the start: the hand 45 below home, the text hidden 45 above its own.
        EXPECT_FALSE(Text()->ActiveSelf());
        EXPECT_FLOAT_EQ(Hand()->localPosition.y, 55);
        EXPECT_FLOAT_EQ(Text()->localPosition.y, 345);
        EXPECT_FLOAT_EQ(Hand()->localScale.x, 2);
        Run(0.3f);
        EXPECT_GT(Hand()->localPosition.y, 55);
        EXPECT_LT(Hand()->localPosition.y, 100);
        EXPECT_FALSE(Text()->ActiveSelf());
        Run(0.2f);  // the hand is home: the text comes and the pulse starts
        EXPECT_FLOAT_EQ(Hand()->localPosition.y, 100);
        EXPECT_TRUE(Text()->ActiveSelf());
        EXPECT_LT(Text()->localPosition.y, 345);
        Run(0.45f);
        EXPECT_FLOAT_EQ(Text()->localPosition.y, 300);
        // The pulse tops out at 1.1 times the hand's own scale, 0.35 s each way.
        float top = 0, bottom = 10;
        for (int i = 0; i < 84; ++i) {
            Frame();
            top = std::max(top, Hand()->localScale.x);
            bottom = std::min(bottom, Hand()->localScale.x);
        }
        EXPECT_NEAR(top, 2.2f, 0.01f);
        EXPECT_NEAR(bottom, 2.0f, 0.01f);
        // Hidden in mid-pulse, then shown again (the play screen on level 1).
        Run(0.2f);
        guideNode->SetActive(false);
        EXPECT_FLOAT_EQ(Hand()->localScale.x, 2);
        Run(0.5f);
        EXPECT_FLOAT_EQ(Hand()->localScale.x, 2) << "nothing runs on a hidden guide";
        guideNode->SetActive(true);
    }
}

TEST_F(OverlayTest, GuideTakesATouchAndHides) {
    GameGuide* guide = MakeGuide();
    Frame();
    auto* graphic = guideNode->GetComponent<engine::Graphic>();
    ASSERT_NE(graphic, nullptr);
    EXPECT_TRUE(graphic->raycastTarget);
    EXPECT_FLOAT_EQ(graphic->color.a, 0) << "the touch catcher is not drawn";
    engine::PointerEventData data;
    guide->OnPointerClick(data);
    EXPECT_FALSE(guideNode->ActiveSelf());
}

TEST_F(OverlayTest, KeyDisplayFollowsTheHeldKeys) {
    auto node = std::make_unique<engine::Node>("Keys");
    auto* keys = node->AddComponent<GameKeys>();
    for (int k = 0; k < 3; ++k) {
        keys->LightKeys.emplace_back(node->CreateChild("Light" + std::to_string(k)));
        keys->GrayKeys.emplace_back(node->CreateChild("Gray" + std::to_string(k)));
    }
    PlayerPrefsManager::SetGoldKeyCount(2);
    engine::Node* keysNode = engine.GetScene().Add(std::move(node));
    auto lit = [&] {
        std::string shown;
        for (int k = 0; k < 3; ++k) {
            // Exactly one icon per slot.
            EXPECT_NE(keys->LightKeys[size_t(k)]->ActiveSelf(), keys->GrayKeys[size_t(k)]->ActiveSelf());
            shown += keys->LightKeys[size_t(k)]->ActiveSelf() ? 'L' : 'g';
        }
        return shown;
    };
    EXPECT_EQ(keys->ShowedKeyCout, 2) << "taken when enabled";
    EXPECT_EQ(lit(), "LLg");
    const std::pair<int, const char*> cases[] = {{0, "ggg"}, {1, "Lgg"}, {3, "LLL"}, {2, "LLg"}};
    for (auto [count, shown] : cases) {
        PlayerPrefsManager::SetGoldKeyCount(count);  // a chest, the collection or a key on the board
        Frame();
        EXPECT_EQ(keys->ShowedKeyCout, count);
        EXPECT_EQ(lit(), shown) << count << " keys";
    }
    // Changed while the display was off: it is right again as soon as it is on.
    keysNode->SetActive(false);
    PlayerPrefsManager::SetGoldKeyCount(0);
    keysNode->SetActive(true);
    EXPECT_EQ(lit(), "ggg");
}

TEST_F(OverlayTest, ACollectedKeyRisesAndGoesAndTheFourthIsNotCounted) {
    // Keys on the start groups react at once: 2 held, so both are laid; the
    // first makes 3, the second is collected but not counted.
    PlayerPrefsManager::SetGoldKeyCount(2);
    Play(TurnLevel(), {1, 1}, 8);
    Run(0.1f);  // the first physics steps report the touches
    ASSERT_EQ(scene->SceneKeysMgrRef->ShowedCount, 2);
    EXPECT_EQ(PlayerPrefsManager::GoldKeyCount(), 3);
    EXPECT_EQ(PlayerPrefsManager::GoldKeyGetedMaxLevel(), 8);
    EXPECT_EQ(Sounds("HitCoin"), 2);
    engine::Node* key = scene->SceneKeysMgrRef->KeysObj[0].Get();
    engine::Node* root = key->GetComponent<KeyObj>()->ObjRootTrf.Get();
    ASSERT_NE(root, key);
    Run(0.25f);  // risen to 1.5 0.3 s after the touch, still shown for 0.15 s more
    EXPECT_FLOAT_EQ(root->localPosition.y, 1.5f);
    EXPECT_TRUE(key->ActiveSelf());
    Run(0.15f);
    EXPECT_FALSE(key->ActiveSelf());
    // The same level number lays no key again: the retry of a lost level.
    PlayerPrefsManager::SetGoldKeyCount(1);
    Play(TurnLevel(), {3}, 8);
    for (const auto& k : scene->SceneKeysMgrRef->KeysObj) EXPECT_FALSE(k->ActiveSelf());
}

TEST_F(OverlayTest, ClaimTipsPulseFromNothingToFullSize) {
    const engine::Vec3 full = engine::Template::Instantiate("3DPrefab/Board/TipPanel")->localScale;
    Play(TurnLevel());
    engine::Node* marker = scene->AnimalsTipMgrRef->TipPanels[0].Get();
    ASSERT_TRUE(marker->ActiveInHierarchy());
    float top = 0, bottom = 10;
    for (int i = 0; i < 180; ++i) {
        Frame();
        top = std::max(top, marker->localScale.x / full.x);
        bottom = std::min(bottom, marker->localScale.x / full.x);
    }
    EXPECT_NEAR(top, 1.0f, 0.021f);
    EXPECT_NEAR(bottom, 0.0f, 0.021f);
    EXPECT_LE(top, 1.021f);
    EXPECT_FLOAT_EQ(marker->localScale.y / full.y, marker->localScale.x / full.x);
}

}  // namespace
}  // namespace pawtrove::test
