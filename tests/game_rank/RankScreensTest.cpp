// The rank screen and the nickname dialog on their shipped templates: what
// opening shows, which answers reach the rows, the tabs, leaving, and the
// nickname's way into the save store and the player's row.
#include <string>
#include <vector>

#include "engine/ui/TextInput.h"
#include "game/leaderboard/NicknameInputField.h"
#include "game/leaderboard/RankItem.h"
#include "game/leaderboard/RankLoading.h"
#include "game/leaderboard/UINickname.h"
#include "game/leaderboard/UIRank.h"
#include "tests/game_rank/RankBed.h"

namespace pawtrove::test {
namespace {

// The tests open the real rank screen through UIManager, work it with taps, keys and typed text,
// and look at the nodes on screen. An answer is stored in the DatabaseMgr slot that belongs to the
// selected area and group tab, and the next Frame lets the screen pick it up and build its rows.
// Opening the screen without a chosen nickname puts the nickname dialog on top, so tests that are
// only about the list start with OpenNamed. Both screens share the save store, through which a new
// name reaches the player's row.
constexpr const char* kRank = UITagType::UIRank;
constexpr const char* kNick = UITagType::UINickname;
constexpr const char* kList = "Root/PlayersRank/ScrollContent";
constexpr const char* kLoading = "Root/Loading";
constexpr const char* kMask = "Root/RankMask";

// Adding 100000 keeps the number at six digits, so Other(2) starts with "0b100002". The first five
// characters, used for nameless players, are then "0b100".
std::string Other(int n) {
    return "0b" + std::to_string(100000 + n) + "-0000-4000-8000-000000000000";
}

// Adds short ways to the parts of the two screens that the tests read again and again. Loading and
// Field return null while their node does not exist, so tests assert them before the first use.
class RankScreensTest : public RankBed {
  protected:
    // Opens the leaderboard with a nickname already chosen.
    void OpenNamed() {
        // While this flag is 0, opening the rank screen also opens the nickname dialog over it.
        PlayerPrefsManager::SetSetedNickname(1);
        PlayerPrefsManager::SetPlayerNickname("Me");
        UIManager::ShowUI(kRank);
        Frame();
    }
    RankLoading* Loading() const {
        engine::Node* n = Node(kRank, kLoading);
        return n ? n->GetComponent<RankLoading>() : nullptr;
    }
    // The cast is not checked at run time; it relies on the rank tag being registered for UIRank.
    UIRank* Screen() const { return static_cast<UIRank*>(UIManager::GetUI(kRank)); }
    NicknameInputField* Field() const {
        engine::Node* n = Node(kNick, "Root/InputName");
        return n ? n->GetComponent<NicknameInputField>() : nullptr;
    }
    static DatabaseMgr& Db() { return DatabaseMgr::Instance(); }
    // A tab has one child for each look. It counts as selected only when Selected is visible and
    // Release is hidden, so a tab drawing both at once fails.
    bool TabSelected(const std::string& path) const {
        return Visible(kRank, path + "/Selected") && !Visible(kRank, path + "/Release");
    }
};

TEST_F(RankScreensTest, FirstOpeningAsksForANicknameOverTheWorldBlocksFetch) {
    UIManager::ShowUI(kRank);
    // The front of the stack is the top screen: the dialog lies over the rank screen, which is
    // open beneath it.
    EXPECT_EQ(UIManager::UIStack, (std::vector<std::string>{kNick, kRank}));
    UIRank* rank = Screen();
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->SelectedAreaTab, UIRank::AreaTab::World);
    EXPECT_EQ(rank->SelectedGroupTab, UIRank::GroupTab::Blocks);
    // The pointer refers to a member of the screen itself, so it shows which tab's data is in use.
    EXPECT_EQ(rank->CurrentRankDataInfo, &rank->WorldDataFetchInfo);
    EXPECT_EQ(RankData::Shown, rank->WorldDataFetchInfo.RankData);
    // One static value shared by the rows; it decides whether they show levels or weekly blocks,
    // so it must follow the group tab.
    EXPECT_EQ(RankItem::RankType, RankType::BlocksInWeek);
    ASSERT_NE(Loading(), nullptr);
    EXPECT_TRUE(Loading()->ReDoAct) << "the fetch is not set up to be repeated";
    EXPECT_TRUE(Visible(kRank, kLoading));
    EXPECT_FALSE(Visible(kRank, kList));
    EXPECT_TRUE(TabSelected("Root/GroupTabs/BlocksTapBtn"));
    EXPECT_FALSE(TabSelected("Root/GroupTabs/LevelTapBtn"));
    EXPECT_TRUE(TabSelected("Root/AreaTabs/WorldTapBtn"));
    EXPECT_FALSE(TabSelected("Root/AreaTabs/CountryTapBtn"));
    // The selected group tab is drawn over its neighbour.
    engine::Node* blocks = Node(kRank, "Root/GroupTabs/BlocksTapBtn");
    EXPECT_EQ(blocks->SiblingIndex(), blocks->Parent()->ChildCount() - 1);
    // The country code appears in two labels, one for each look of the tab, and both have to be
    // filled.
    EXPECT_EQ(TextOf(Node(kRank, "Root/AreaTabs/CountryTapBtn/CountryTextSelected")), "DEU");
    EXPECT_EQ(TextOf(Node(kRank, "Root/AreaTabs/CountryTapBtn/CountryTextNoSelected")), "DEU");
    EXPECT_FALSE(Visible(kRank, "Root/CommingSoon"));
    EXPECT_FALSE(Visible(kRank, "Root/BG_Friends"));
    EXPECT_TRUE(Visible(kRank, "Root/BG_Players"));
    Frame();
    // No server here: the fetch failed at once, the mask is gone, the panel
    // stays and counts down.
    EXPECT_FALSE(Visible(kRank, kMask));
    // The frame that took the mask down has also used up the failure, so the flag reads false
    // again.
    EXPECT_FALSE(Db().GetRankDataFailed.load());
    EXPECT_TRUE(Visible(kRank, kLoading));
    EXPECT_EQ(TextOf(Node(kRank, "Root/Loading/LoadingText")), "Loading(10s)...");
}

TEST_F(RankScreensTest, TheWorldAnswerReachesTheRowsWithWeeklyBlocks) {
    OpenNamed();
    EXPECT_EQ(UIManager::UIStack, (std::vector<std::string>{kRank}));
    // World and Blocks are selected after opening, so this is the slot the screen looks at. The
    // second row has no nickname and the third is the player's.
    Db().GetedBlocksRankData.Store(
        {Row(Other(1), "Ann", 30, 500, "FRA"), Row(Other(2), "null", 20, 400), Row(kSelf, "Me", 10, 300)});
    Frame();
    EXPECT_TRUE(Visible(kRank, kList));
    EXPECT_FALSE(Visible(kRank, kLoading));
    EXPECT_FALSE(Visible(kRank, kMask));
    EXPECT_FALSE(Visible(kRank, "Root/NoNetwork"));
    // Comes to "Player0b100", from the first five characters of the id.
    const std::string player = "Player" + Other(2).substr(0, 5);
    // The level is an empty string in each row because its text is hidden on the blocks tab.
    EXPECT_EQ(ShownRows(), (std::vector<ShownRow>{{"# 1", "Ann", "", "500", false},
                                                  {"# 2", player, "", "400", false},
                                                  {"# 3", "Me", "", "300", true}}));
    // The player is among the three rows, so no own row is appended.
    EXPECT_EQ(Screen()->WorldDataFetchInfo.RankData->RankCount, 3);
    EXPECT_FALSE(Db().GetedBlocksRankData.HasList());
    // Leaving stops the retries.
    UIManager::HideUI(kRank);
    // The hidden panel still exists and can be looked up, which is why the component can be read
    // after HideUI.
    EXPECT_FALSE(Loading()->ReDoAct);
}

TEST_F(RankScreensTest, TheLevelTabShowsLevelsAndOnlyAMatchingAnswerIsShown) {
    OpenNamed();
    Frame();
    // Discards the sounds of opening, so that the next call returns only the tap's.
    TakeSounds();
    Tap("LevelTapBtn");
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Open"}));
    EXPECT_EQ(RankItem::RankType, RankType::Level);
    EXPECT_TRUE(TabSelected("Root/GroupTabs/LevelTapBtn"));
    EXPECT_FALSE(TabSelected("Root/GroupTabs/BlocksTapBtn"));
    // A late answer to the blocks fetch does not match the tabs: left alone.
    Db().GetedBlocksRankData.Store({Row(Other(9), "Late", 1, 1)});
    Frame();
    EXPECT_FALSE(Visible(kRank, kList));
    // The unmatched list stays in its slot; the screen neither shows it nor throws it away.
    EXPECT_TRUE(Db().GetedBlocksRankData.HasList());

    // This slot matches the Level tab, so the next frame builds the rows from it although the
    // blocks answer is waiting too.
    Db().GetedLevelRankData.Store({Row(Other(1), "Ann", 30, 500), Row(kSelf, "Me", 12, 300)});
    Frame();
    // The figure is shown as the translated word and the number together, so the expected text is
    // built from the same lookup.
    const std::string level = LanguageMgr::Instance().GetLanguageStrByEnglishStr("Level");
    EXPECT_EQ(ShownRows(), (std::vector<ShownRow>{{"# 1", "Ann", level + "30", "", false},
                                                  {"# 2", "Me", level + "12", "", true}}));
    // Taking an answer empties every slot.
    EXPECT_FALSE(Db().GetedBlocksRankData.HasList());

    // Tapping the selected tab again fetches nothing.
    Db().GetedLevelRankData.Store({Row(Other(3), "Again", 1, 1)});
    Tap("LevelTapBtn");
    EXPECT_TRUE(Db().GetedLevelRankData.HasList() || Visible(kRank, kList));
    EXPECT_TRUE(Visible(kRank, kList));
}

TEST_F(RankScreensTest, TheCountryTabFetchesForTheCountryAndIgnoresTheWorldAnswer) {
    OpenNamed();
    Frame();
    Tap("CountryTapBtn");
    UIRank* rank = Screen();
    EXPECT_EQ(rank->SelectedAreaTab, UIRank::AreaTab::Country);
    EXPECT_EQ(rank->SelectedGroupTab, UIRank::GroupTab::Blocks);
    EXPECT_EQ(rank->CurrentRankDataInfo, &rank->CountryDataFetchInfo);
    // RankData::Shown has to move along with the tab, or the rows would go on using the world
    // list.
    EXPECT_EQ(RankData::Shown, rank->CountryDataFetchInfo.RankData);
    EXPECT_TRUE(TabSelected("Root/AreaTabs/CountryTapBtn"));
    EXPECT_FALSE(TabSelected("Root/AreaTabs/WorldTapBtn"));
    // The world fetch answers late: not shown, the panel goes on waiting.
    Db().GetedBlocksRankData.Store({Row(Other(1), "World", 1, 900)});
    Frame();
    EXPECT_FALSE(Visible(kRank, kList));
    EXPECT_TRUE(Visible(kRank, kLoading));
    // The country answers have a slot of their own, which is how the late world answer above could
    // be told apart.
    Db().GetedBlocksCountryRankData.Store({Row(Other(2), "Local", 1, 50)});
    Frame();
    // The player is not in the answer, so the own row is appended with rank 2. The bed stores no
    // weekly blocks, so it shows 0.
    EXPECT_EQ(ShownRows(),
              (std::vector<ShownRow>{{"# 1", "Local", "", "50", false}, {"# 2", "Me", "", "0", true}}));

    // Back to the world: a new fetch, nothing of the country list survives.
    Tap("WorldTapBtn");
    EXPECT_EQ(rank->CurrentRankDataInfo, &rank->WorldDataFetchInfo);
    // The screen does not return to a world list fetched earlier; it waits for a new answer.
    EXPECT_FALSE(Visible(kRank, kList));
    EXPECT_TRUE(Visible(kRank, kLoading));
}

TEST_F(RankScreensTest, ALongListScrollsThroughItsRowsAndShowsTheSeparator) {
    OpenNamed();
    Frame();
    DatabaseMgr::RankList rows;
    // None of the hundred rows is the player's, so the list is cut and the own row is appended
    // with rank 101.
    for (int i = 1; i <= 100; ++i) rows.push_back(Row(Other(i), "n" + std::to_string(i), 1, 1000 - i));
    Db().GetedBlocksRankData.Store(rows);
    Frame();
    std::vector<ShownRow> shown = ShownRows();
    // Stops the test here because shown[0] is read next, which would be undefined on an empty
    // vector.
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(shown[0].rank, "# 1");
    // Ten rows, the separator, the last five and the own row: 10 + 1 + 5 + 1 = 17.
    EXPECT_EQ(Screen()->WorldDataFetchInfo.RankData->RankCount, 17);
    // Scroll to the end: the separator, the last five and the own row 101.
    engine::Node* content = Node(kRank, "Root/PlayersRank/ScrollContent/RankScroll/Content");
    engine::RectTransform& rt = engine::RectTransform::Ensure(*content);
    // Moves the content in 40 steps of 60 units with a frame after each, so the list can update
    // its rows along the way instead of after one jump.
    for (int i = 0; i < 40; ++i) {
        rt.anchoredPosition.y += 60;
        Frame();
    }
    shown = ShownRows();
    ASSERT_FALSE(shown.empty());
    // The own row's rank is 101, so it is shown as "# 100+".
    EXPECT_EQ(shown.back(), (ShownRow{"# 100+", "Me", "", "0", true}));
    bool separator = false;
    for (const ShownRow& r : shown) separator = separator || r.rank == "...";
    EXPECT_TRUE(separator);
}

TEST_F(RankScreensTest, RanksPastTheTopHundredAreShownAsHundredPlus) {
    // 100 is the last rank shown exactly; 101, the rank of an own row appended to a full list, is
    // the first to be shortened.
    const std::pair<int, const char*> cases[] = {{1, "# 1"}, {99, "# 99"}, {100, "# 100"}, {101, "# 100+"}};
    for (const auto& [rank, text] : cases) EXPECT_EQ(RankItem::RankText(rank), text) << rank;
}

TEST_F(RankScreensTest, TheHomeButtonAndTheBackKeyLeaveWithTheirSound) {
    // The second pass opens the screen again after the first has closed it, so leaving must also
    // allow a new opening.
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "home button");
        OpenNamed();
        Frame();
        TakeSounds();
        if (backKey) {
            BackFrame();
        } else {
            Tap("HomeBtn");
        }
        EXPECT_FALSE(UIManager::IsUIActiveByTag(kRank));
        EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Close"}));
    }
}

TEST_F(RankScreensTest, OnlyARealNicknameIsTaken) {
    UIManager::ShowUI(kRank);
    Frame();
    ASSERT_NE(Field(), nullptr);
    // Refused are the empty name, names made only of spaces, and exactly "null".
    for (const char* refused : {"", " ", "     ", "null"}) {
        SCOPED_TRACE(std::string("\"") + refused + "\"");
        Field()->SetText(refused);
        Tap("Submit");
        EXPECT_EQ(UIManager::TopUI(), kNick);
        EXPECT_EQ(PlayerPrefsManager::SetedNickname(), 0);
        // "null" is what the save store returns while no nickname is set. Accepting it as a name
        // would make a named player look like a nameless one.
        EXPECT_EQ(PlayerPrefsManager::PlayerNickname(), "null");
    }
    // Asked directly, without the dialog, so that nothing is stored. Only the exact lower-case
    // "null" is refused, and spaces around a letter do no harm.
    for (const char* accepted : {"Null", " x ", "null2"})
        EXPECT_TRUE(UINickname::IsAcceptedNickname(accepted)) << accepted;

    // Drops the sounds recorded during the refused attempts.
    TakeSounds();
    Field()->SetText(" Rex ");
    Tap("Submit");
    // The name is stored as typed, with its outer spaces.
    EXPECT_EQ(PlayerPrefsManager::PlayerNickname(), " Rex ");
    EXPECT_EQ(PlayerPrefsManager::SetedNickname(), 1);
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Open"}));
    // Checked before any time passes: the dialog leaves the stack at once, while its panel takes a
    // little longer to disappear.
    EXPECT_EQ(UIManager::TopUI(), kRank);
    // It shrinks away, then its panel hides with its root back at scale 1.
    Run(0.5);
    EXPECT_FALSE(Visible(kNick, ""));
    EXPECT_EQ(Node(kNick, "Root")->localScale.x, 1.0f);
    // The next opening does not ask again.
    UIManager::HideUI(kRank);
    UIManager::ShowUI(kRank);
    // The flag stored by the accepted name keeps the dialog away, so the rank screen itself is on
    // top.
    EXPECT_EQ(UIManager::TopUI(), kRank);
}

TEST_F(RankScreensTest, TheDialogsFieldTakesTheKeyboardAndReturnConfirms) {
    UIManager::ShowUI(kRank);
    Frame();
    ASSERT_NE(Field(), nullptr);
    EXPECT_EQ(engine::TextInput::FocusedField(), Field()) << "the dialog opens ready to type";
    engine::TextInput::InsertText("Pip 猫");
    // Removes the whole three-byte character and leaves the space before it.
    engine::TextInput::Backspace();
    EXPECT_EQ(Field()->GetText(), "Pip ");
    EXPECT_EQ(TextOf(Node(kNick, "Root/InputName/Text")), "Pip ");

    Run(0.6);  // the dialog has scaled in
    // A tap on the shade beside the dialog.
    events.PointerDown({10, 10});
    events.PointerUp({10, 10});
    Frame();
    // Makes sure that the tap landed on the shade. Had it hit something else, the lost focus
    // checked next would prove nothing.
    ASSERT_EQ(events.LastHit(), Node(kNick, "Shade"));
    // The tap outside has taken the focus from the field, so there is nothing to type into and the
    // call returns false.
    EXPECT_FALSE(engine::TextInput::InsertText("x"));
    // Gives the field the focus again with its text unchanged: the next input is added to "Pip ".
    Tap("InputName");
    // A pasted line loses its line break, as the field takes no control
    // characters.
    engine::TextInput::InsertText("Rex\n");
    EXPECT_EQ(Field()->GetText(), "Pip Rex");

    // Return with a refused name keeps the dialog and its keyboard.
    Field()->SetText("null");
    engine::TextInput::Submit();
    Frame();
    EXPECT_EQ(UIManager::TopUI(), kNick);
    EXPECT_EQ(engine::TextInput::FocusedField(), Field());

    Field()->SetText("Pip Rex");
    engine::TextInput::Submit();
    // No frame runs between Submit and these checks, so the name must be stored and the dialog off
    // the stack within the call itself.
    EXPECT_EQ(PlayerPrefsManager::PlayerNickname(), "Pip Rex");
    EXPECT_EQ(PlayerPrefsManager::SetedNickname(), 1);
    EXPECT_EQ(UIManager::TopUI(), kRank);
    // The keyboard goes at once, while the dialog still shrinks away.
    EXPECT_EQ(engine::TextInput::FocusedField(), nullptr);
}

TEST_F(RankScreensTest, LeavingTheNicknameDialogLeavesTheRankScreenToo) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "home button");
        UIManager::ShowUI(kRank);
        Frame();
        // The second pass depends on the first having stored no nickname; otherwise the dialog
        // would not open again.
        ASSERT_EQ(UIManager::TopUI(), kNick);
        if (backKey) {
            BackFrame();
        } else {
            Tap("HomeBtn");
        }
        EXPECT_FALSE(UIManager::IsUIActiveByTag(kNick));
        EXPECT_FALSE(UIManager::IsUIActiveByTag(kRank));
        // Being off the stack is not enough: both panels must also be inactive, or they would
        // still be drawn.
        for (const char* tag : {kNick, kRank})
            EXPECT_FALSE(UIManager::GetUI(tag)->ThisPanel->ActiveSelf()) << tag << " is still drawn";
        // Leaving is not confirming, so the player will be asked again at the next opening.
        EXPECT_EQ(PlayerPrefsManager::SetedNickname(), 0);
    }
}

TEST_F(RankScreensTest, ANicknameEnteredWhileTheListIsShownReachesTheOwnRowNextFrame) {
    UIManager::ShowUI(kRank);
    Frame();
    // The player's row comes from the server with the name "null", as for a player who has not
    // chosen one yet.
    Db().GetedBlocksRankData.Store({Row(Other(1), "Ann", 1, 10), Row(kSelf, "null", 1, 5)});
    // The rank screen goes on taking answers while the dialog covers it, so the rows are already
    // there when the name is entered.
    Frame();
    // Comes to "Player5e1f0".
    const std::string before = "Player" + std::string(kSelf).substr(0, 5);
    ASSERT_EQ(ShownRows().size(), 2u);
    EXPECT_EQ(ShownRows()[1].nickname, before);
    Field()->SetText("Rex");
    Tap("Submit");
    // No new answer is stored before this frame, so the new name must be put into the list already
    // shown.
    Frame();
    EXPECT_EQ(ShownRows()[1].nickname, "Rex");
    EXPECT_EQ(ShownRows()[0].nickname, "Ann");
}

}  // namespace
}  // namespace pawtrove::test
