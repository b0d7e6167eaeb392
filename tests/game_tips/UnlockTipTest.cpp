// The new-animal card: the id it takes only while open, the back key that
// waits for the drop-in, and "Claimed" sent once, when the drop-out is over;
// and the whole way from the result screen's bar to the next animal.
#include "engine/ui/Image.h"
#include "game/collection/UIUnlockTip.h"
#include "game/puzzle/screens/AnimalRewardInfo.h"
#include "tests/game_tips/TipsBed.h"

namespace pawtrove::test {
namespace {

constexpr const char* kCard = "UIUnlockTip";

class UnlockTipTest : public TipsBed {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TipsBed::SetUp());
        MessageMgr::AddMsgListener("UnlockTip", [this](const MessageKeyValue& kv) {
            if (kv.key == "Claimed") ++claimed;
        });
    }
    UIUnlockTip* Card() { return static_cast<UIUnlockTip*>(UIManager::GetUI(kCard)); }
    std::string IconShown() {
        const auto* image = Object(kCard, "RoleIcon")->GetComponent<engine::Image>();
        return image ? image->sprite : "<no image>";
    }
    // Opened as every opener does it: the card first, then the id.
    void Open(const std::string& id) {
        UIManager::ShowUI(kCard);
        MessageMgr::SendMessage("UnlockMessage", MessageKeyValue{"UnlockId", id});
    }
    bool CardPanelOn() { return Panel(kCard) && Panel(kCard)->ActiveSelf(); }

    int claimed = 0;
};

TEST_F(UnlockTipTest, TakesAnIdOnlyWhileOpenAndClaimsOnceAfterTheDropOut) {
    PlayerPrefsManager::SetGameLanguage(int(engine::SystemLanguageCode::English));
    OpenPlay(9);
    Open("01002");
    ASSERT_TRUE(Card());
    EXPECT_EQ(UIManager::TopUI(), kCard);
    EXPECT_EQ(Card()->UnlockId, "01002");
    EXPECT_EQ(IconShown(), UnlockManager::Instance().GetSpriteById("01002").sprite);
    EXPECT_FALSE(IconShown().empty());
    EXPECT_EQ(TextOf(kCard, "RoleName"), "Giant Panda");

    // The back key does nothing while the card drops in...
    BackPress();
    Run(0.2);
    BackPress();
    EXPECT_TRUE(UIManager::IsUIActiveByTag(kCard));
    EXPECT_FALSE(Card()->EnableHideByBackKey);
    ASSERT_TRUE(RunUntil([&] { return Card()->EnableHideByBackKey; }, 1));
    EXPECT_TRUE(TakeSounds().empty());

    // ...and claims it once it has landed; the news comes when it is gone.
    BackPress();
    EXPECT_FALSE(UIManager::IsUIActiveByTag(kCard));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Close@1"});
    Run(0.3);
    EXPECT_EQ(claimed, 0) << "sent before the drop-out ended";
    EXPECT_TRUE(CardPanelOn());
    ASSERT_TRUE(RunUntil([&] { return claimed > 0; }, 1));
    EXPECT_FALSE(CardPanelOn());
    Run(1);
    EXPECT_EQ(claimed, 1);
    // The play screen is the top screen again.
    EXPECT_EQ(UIManager::TopUI(), UITagType::UIPlay);

    // An id sent to the closed card is not taken.
    MessageMgr::SendMessage("UnlockMessage", MessageKeyValue{"UnlockId", std::string("01001")});
    EXPECT_EQ(Card()->UnlockId, "01002");
    // The claim button works from the first moment.
    Open("01001");
    EXPECT_EQ(Card()->UnlockId, "01001");
    Tap("ClaimBtn");
    ASSERT_TRUE(RunUntil([&] { return claimed == 2; }, 1));
    EXPECT_FALSE(CardPanelOn());
    Run(1);
    EXPECT_EQ(claimed, 2);
}

// A skip opens the card and then shows the play screen anew, so the play
// screen reads the keys after the card does: one press of the back key
// claims the card and nothing more, and only the next press reaches the
// play screen's exit prompt.
TEST_F(UnlockTipTest, OneBackPressClaimsTheCardWithoutOpeningTheExitPrompt) {
    OpenPlay(9);
    Open("01002");
    UIManager::HideUI(UITagType::UIPlay);
    UIManager::ShowUI(UITagType::UIPlay);
    ASSERT_EQ(UIManager::TopUI(), kCard);
    ASSERT_TRUE(RunUntil([&] { return Card()->EnableHideByBackKey; }, 1));
    BackPress();
    EXPECT_EQ(UIManager::TopUI(), UITagType::UIPlay);
    EXPECT_FALSE(UIManager::IsUIActiveByTag(UITagType::UIExit));
    Run(1);
    BackPress();
    EXPECT_EQ(UIManager::TopUI(), UITagType::UIExit);
}

TEST_F(UnlockTipTest, OpenedAgainWhileDroppingOutTheCardStaysAndClaimsOnlyOnce) {
    // The catalogue's names are English: a German player's card shows none.
    PlayerPrefsManager::SetGameLanguage(int(engine::SystemLanguageCode::German));
    Open("01002");
    Tap("ClaimBtn");
    Run(0.2);
    Open("01001");
    Run(1);
    EXPECT_TRUE(CardPanelOn());
    EXPECT_EQ(claimed, 0);
    EXPECT_EQ(Card()->UnlockId, "01001");
    EXPECT_EQ(TextOf(kCard, "RoleName"), "");
    Tap("ClaimBtn");
    Run(1);
    EXPECT_FALSE(CardPanelOn());
    EXPECT_EQ(claimed, 1);
}

// The completion screen's bar reaches the animal of the played level: the
// card shows it, and once claimed the bar moves on to the next animal.
TEST_F(UnlockTipTest, TheResultBarOpensTheCardAndMovesOnWhenItIsClaimed) {
    const UnlockUnit* unit = UnlockManager::Instance().GetNearestAnimalUnlockUnitByLevel(1);
    ASSERT_TRUE(unit);
    const UnlockUnit* next = UnlockManager::Instance().GetNearestAnimalUnlockUnitByLevel(unit->Value + 1);
    ASSERT_TRUE(next && next->Value > unit->Value);
    engine::Node* node = eng.GetScene().Add(std::make_unique<engine::Node>("Bar"));
    auto* fill = node->CreateChild("Fill")->AddComponent<engine::Image>();
    auto* text = node->CreateChild("Text")->AddComponent<engine::Text>();
    auto* shadow = node->CreateChild("Shadow")->AddComponent<engine::Image>();
    auto* info = node->AddComponent<AnimalRewardInfo>();
    info->AnimalBarRate = fill;
    info->AnimalBarText = text;
    info->AnimalShadow = shadow;

    PlayMgr::Instance().PlayingLevel = unit->Value;
    info->Init(*unit);
    ASSERT_TRUE(RunUntil([&] { return UIManager::IsUIActiveByTag(kCard); }, 2));
    EXPECT_EQ(Card()->UnlockId, unit->Id);
    EXPECT_EQ(IconShown(), UnlockManager::Instance().GetSpriteById(unit->Id).sprite);
    EXPECT_EQ(text->text, "100%");

    Tap("ClaimBtn");
    Run(0.2);
    EXPECT_EQ(text->text, "100%") << "the bar moved on before the card was gone";
    ASSERT_TRUE(RunUntil([&] { return claimed == 1; }, 1));
    EXPECT_EQ(shadow->sprite, UnlockManager::Instance().GetShadowSpriteById(next->Id).sprite);
    EXPECT_NEAR(fill->fillAmount, double(unit->Value) / next->Value, 1e-6);
    EXPECT_EQ(text->text, AnimalRewardInfo::PercentText(double(unit->Value) / next->Value));
}

}  // namespace
}  // namespace pawtrove::test
