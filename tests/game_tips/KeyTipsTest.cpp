// The lack-of-key tip's two ways out and its back key, and the full-keys
// tip's way to the collection.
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
            BackFrame();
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
    BackFrame();
    EXPECT_TRUE(UIManager::IsUIActiveByTag(kLack)) << "closed during the drop-in";
    ASSERT_TRUE(RunUntil([&] { return Tip(kLack)->EnableHideByBackKey; }, 1));
    // Under another screen (the full-keys tip, High) it leaves the key to that one.
    UIManager::ShowUI(kMax);
    ASSERT_TRUE(RunUntil([&] { return Tip(kMax)->EnableHideByBackKey; }, 1));
    BackFrame();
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
