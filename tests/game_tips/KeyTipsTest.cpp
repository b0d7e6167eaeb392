// The lack-of-key tip's two ways out and its back key, and the full-keys
// tip's way to the collection.
#include "engine/ui/RectTransform.h"
#include "game/collection/UILackKey.h"
#include "game/collection/UIMaxKeyTip.h"
#include "tests/game_tips/TipsBed.h"

namespace pawtrove::test {
namespace {

constexpr const char* kLack = "UILackKey";
constexpr const char* kMax = "UIMaxKeyTip";
constexpr const char* kCollection = "UIUnlock";

class KeyTipsTest : public TipsBed {
  protected:
    DropTip* Tip(const char* tag) { return static_cast<DropTip*>(UIManager::GetUI(tag)); }
    bool PanelOn(const char* tag) { return Panel(tag) && Panel(tag)->ActiveSelf(); }
    // The collection open over the play screen and the tip over it, landed.
    void OpenOverCollection(const char* tag) {
        OpenPlay(9);
        UIManager::ShowUI(kCollection);
        UIManager::ShowUI(tag);
        ASSERT_TRUE(RunUntil([&] { return Tip(tag)->EnableHideByBackKey; }, 1));
    }
};

TEST_F(KeyTipsTest, LackKeyPlayGameLeavesTipAndCollectionAtOnce) {
    OpenOverCollection(kLack);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"PopOpen@2"});
    EXPECT_EQ(UIManager::TopUI(), kLack);
    Tap("PlayGame");
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"MainClick@1"});
    EXPECT_FALSE(UIManager::IsUIActiveByTag(kLack));
    EXPECT_FALSE(UIManager::IsUIActiveByTag(kCollection));
    // No drop-out on this way: the game is there at once.
    EXPECT_FALSE(PanelOn(kLack));
    EXPECT_FALSE(PanelOn(kCollection));
    EXPECT_EQ(UIManager::TopUI(), UITagType::UIPlay);
}

TEST_F(KeyTipsTest, LackKeyCloseAndBackKeyDropOutBackToTheCollection) {
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "Close");
        OpenOverCollection(kLack);
        TakeSounds();
        if (byBackKey)
            BackPress();
        else
            Tap("Close");
        EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Close@1"});
        EXPECT_FALSE(UIManager::IsUIActiveByTag(kLack));
        EXPECT_EQ(UIManager::TopUI(), kCollection);
        EXPECT_TRUE(PanelOn(kLack)) << "gone without its drop-out";
        ASSERT_TRUE(RunUntil([&] { return !PanelOn(kLack); }, 1));
        EXPECT_TRUE(UIManager::IsUIActiveByTag(kCollection));
        UIManager::HideUI(kCollection);
    }
}

TEST_F(KeyTipsTest, LackKeyBackKeyWaitsForTheDropInAndForTheTop) {
    OpenPlay(9);
    UIManager::ShowUI(kCollection);
    UIManager::ShowUI(kLack);
    BackPress();
    EXPECT_TRUE(UIManager::IsUIActiveByTag(kLack)) << "closed during the drop-in";
    ASSERT_TRUE(RunUntil([&] { return Tip(kLack)->EnableHideByBackKey; }, 1));
    // Under another screen (the full-keys tip, High) it leaves the key to that one.
    UIManager::ShowUI(kMax);
    ASSERT_TRUE(RunUntil([&] { return Tip(kMax)->EnableHideByBackKey; }, 1));
    BackPress();
    EXPECT_FALSE(UIManager::IsUIActiveByTag(kMax));
    EXPECT_TRUE(UIManager::IsUIActiveByTag(kLack));
    // Hidden by another screen, it goes at once, and a later opening drops in again.
    UIManager::HideUI(kLack);
    EXPECT_FALSE(PanelOn(kLack));
    UIManager::ShowUI(kLack);
    EXPECT_FALSE(Tip(kLack)->EnableHideByBackKey);
    EXPECT_FALSE(static_cast<UILackKey*>(Tip(kLack))->HideWithAnimation);
}

TEST_F(KeyTipsTest, MaxKeyTipLeadsToTheCollectionOrCloses) {
    OpenPlay(9);
    UIManager::ShowUI(kMax);
    EXPECT_EQ(UIManager::TopUI(), kMax);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"PopOpen@2"});
    Tap("UnlockAnimals");
    EXPECT_TRUE(UIManager::IsUIActiveByTag(kCollection));
    EXPECT_FALSE(UIManager::IsUIActiveByTag(kMax));
    // Not left in front of the collection.
    EXPECT_EQ(UIManager::TopUI(), kCollection);
    ASSERT_TRUE(RunUntil([&] { return !PanelOn(kMax); }, 1));
    UIManager::HideUI(kCollection);
    TakeSounds();

    UIManager::ShowUI(kMax);
    Tap("Close");
    EXPECT_FALSE(UIManager::IsUIActiveByTag(kMax));
    EXPECT_FALSE(UIManager::IsUIActiveByTag(kCollection));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"PopOpen@2", "Close@1"}));
    ASSERT_TRUE(RunUntil([&] { return !PanelOn(kMax); }, 1));
}

}  // namespace
}  // namespace pawtrove::test

namespace pawtrove::test {
namespace {

// On a tablet held sideways the canvas is short: every tip, title ribbon
// included, still stands whole between the top edge and the banner strip.
TEST_F(KeyTipsTest, EveryTipStandsWholeAboveTheBannerOnShortScreens) {
    constexpr float kBanner = 100;  // canvas units the banner takes at the bottom, with room to spare
    const std::pair<int, int> screens[] = {{450, 800}, {768, 1024}, {1024, 768}, {1280, 720}};
    for (auto [w, h] : screens)
        for (const char* tag : {"UIUnlockTip", kLack, kMax}) {
            SCOPED_TRACE(std::string(tag) + " on " + std::to_string(w) + "x" + std::to_string(h));
            engine::Device::SetScreenSize(w, h);
            engine::Canvas::SetScreenSize(w, h);
            UIManager::ShowUI(tag);
            ASSERT_TRUE(RunUntil([&] { return Tip(tag)->EnableHideByBackKey; }, 1));
            const float top = UIManager::Canvas->GetComponent<engine::Canvas>()->Size().y;
            const engine::Rect body = engine::RectTransform::FrameOf(Object(tag, "Root")).world;
            const engine::Rect title =
                engine::RectTransform::FrameOf(Object(tag, "Root")->Find("Title")).world;
            EXPECT_GE(body.y, kBanner);
            EXPECT_LE(title.YMax(), top);
            EXPECT_LE(body.YMax(), top);
            UIManager::HideUI(tag);
            Run(1);
        }
}

}  // namespace
}  // namespace pawtrove::test
