// The recycling list: how many rows it makes, which data index every row
// shows as the list scrolls, and how long the content is at each point.
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/UIScrollViewY.h"
#include "tests/game_ui_anim/AnimTestBed.h"

namespace pawtrove::test {
namespace {

// Every refresh as (pool slot, data index), in call order.
std::vector<std::pair<int, int>> g_refreshes;
// Number for the next row loaded. Starting from 0 for a list, it makes a row's slot match its
// place in the pool, which the expected refresh pairs depend on.
int g_nextSlot = 0;

class TestRow : public UIScrollComponent {
  public:
    void Load(engine::Node* Content) override {
        slot = g_nextSlot++;
        LoadItem("Lists/Row", Content);
    }
    // Records the call whether or not the row's contents are redrawn, so g_refreshes also counts
    // calls that just move a row. ItemID is set first because RefleshSelf prints it.
    void RefleshItem(int32_t ID, engine::Vec2 Position, bool refleshItem) override {
        ItemID = ID;
        InitPosition(Position);
        g_refreshes.emplace_back(slot, ID);
        if (refleshItem) RefleshSelf();
    }
    void RefleshSelf() override {
        if (auto it = UIObjects.find("Label"); it != UIObjects.end() && it->second)
            it->second->GetComponent<engine::Text>()->text = std::to_string(ItemID);
    }
    int slot = -1;
};

class ScrollViewTest : public AnimTestBed {
  protected:
    void SetUp() override {
        AnimTestBed::SetUp();
        // The list finds its row class through the ClassName string, so the name has to be known
        // before MakeList switches a list on.
        UIScrollComponentRegistry::Register<TestRow>("TestRow");
        g_refreshes.clear();
        g_nextSlot = 0;
    }

    // Sets up the list while its node is inactive, so that the rows are made from the final fields
    // on activation. It also points `scroll` at the new list, which means ScrollSteps drives the
    // list built last.
    UIScrollViewY* MakeList(float viewHeight, float space = 10, int32_t height = 100, int32_t loadCount = 1,
                            const std::string& className = "TestRow") {
        engine::Node* node = CanvasNode("List", {360, 640}, {600, viewHeight});
        node->SetActive(false);
        node->AddComponent<engine::Image>()->color = {1, 1, 1, 0};
        engine::Node* content = node->CreateChild("Content");
        engine::RectTransform& rt = engine::RectTransform::Ensure(*content);
        // Pinned to the view's top edge with the pivot there too: a larger height extends the
        // content downwards, and an anchored y of 0 is the top of the list.
        rt.anchorMin = {0, 1};
        rt.anchorMax = {1, 1};
        rt.pivot = {0.5f, 1};
        rt.sizeDelta = {0, 0};
        scroll = node->AddComponent<engine::ScrollRect>();
        scroll->content = content;
        auto* list = node->AddComponent<UIScrollViewY>();
        list->ItemSpace = space;
        list->ItemHegiht = height;
        list->LoadCount = loadCount;
        list->ClassName = className;
        node->SetActive(true);
        return list;
    }

    static float ContentHeight(const UIScrollViewY* list) {
        return engine::RectTransform::Of(list->Content.Get())->sizeDelta.y;
    }
    static float ContentY(const UIScrollViewY* list) {
        return engine::RectTransform::Of(list->Content.Get())->anchoredPosition.y;
    }
    // Data indices shown by the visible rows, and each row where its index says.
    static std::set<int> ShownIndices(const UIScrollViewY* list) {
        std::set<int> shown;
        for (const auto& row : list->Items) {
            if (!row->IsShow) continue;
            // A set hides duplicates, but two rows on one index still show up in the comparison
            // with Range, as another index is then missing.
            shown.insert(row->ItemID);
            EXPECT_FLOAT_EQ(row->YPosition(), -list->Step() * float(row->ItemID))
                << "row of index " << row->ItemID;
        }
        return shown;
    }
    static std::set<int> Range(int from, int to) {
        std::set<int> s;
        for (int i = from; i < to; ++i) s.insert(i);
        return s;
    }
    // One step of scrolling per frame, as a finger drags the list.
    void ScrollSteps(UIScrollViewY* list, int steps) {
        const float s = list->Step() * (steps < 0 ? -1.0f : 1.0f);
        for (int i = 0; i < std::abs(steps); ++i) {
            scroll->ScrollBy({0, s});
            // The frame lets the list recycle and lengthen its content before the next step. Six
            // rows of 110 in a view of 550 leave just one step of 110 to scroll at a time.
            Frame();
        }
    }

    engine::ScrollRect* scroll = nullptr;
};

TEST_F(ScrollViewTest, MakesTheRowsThatFillTheViewPlusOne) {
    struct Case {
        float view, space;
        int32_t height, loadCount, rows;
    };
    // The row count is the view divided by the step (space + height), rounded up, plus one, and at
    // least loadCount. A view of 550 with step 110 gives 5 + 1 = 6; 555 rounds up to 6 and gives
    // 7; an empty view still gets 1.
    for (const Case& c : {Case{550, 10, 100, 1, 6}, Case{555, 10, 100, 1, 7}, Case{100, 10, 100, 1, 2},
                          Case{550, 10, 100, 8, 8}, Case{0, 10, 100, 1, 1}, Case{440, 20, 90, 1, 5}}) {
        SCOPED_TRACE("view " + std::to_string(c.view) + ", step " + std::to_string(c.space + c.height) +
                     ", at least " + std::to_string(c.loadCount));
        g_nextSlot = 0;
        UIScrollViewY* list = MakeList(c.view, c.space, c.height, c.loadCount);
        EXPECT_EQ(list->LoadedCount, c.rows);
        ASSERT_EQ(int(list->Items.size()), c.rows);
        for (int i = 0; i < c.rows; ++i) {
            ASSERT_TRUE(list->Items[size_t(i)]->ThisRect);
            EXPECT_EQ(list->Items[size_t(i)]->ThisRect->Parent(), list->Content.Get());
            EXPECT_FLOAT_EQ(list->Items[size_t(i)]->YPosition(), -list->Step() * float(i));
        }
        EXPECT_FLOAT_EQ(ContentHeight(list), list->Step() * float(c.rows));
        list->GetNode()->Destroy();
        Frame();
    }
}

TEST_F(ScrollViewTest, FewerDataRowsThanRowsShowsThemAndNeverRecycles) {
    UIScrollViewY* list = MakeList(550);
    ASSERT_EQ(list->LoadedCount, 6);
    list->FixToFirstItem(3);
    EXPECT_EQ(ShownIndices(list), Range(0, 3));
    for (size_t i = 3; i < 6; ++i) {
        EXPECT_FALSE(list->Items[i]->IsShow);
        EXPECT_FALSE(list->Items[i]->ThisRect->ActiveSelf());
    }
    // The length covers the 3 data rows, 3 * 110, and not the 6 rows in the pool.
    EXPECT_FLOAT_EQ(ContentHeight(list), 330);
    EXPECT_EQ(list->Items[2]->ThisRect->Find("Label")->GetComponent<engine::Text>()->text, "2");

    const size_t refreshes = g_refreshes.size();
    // 400 is more than three steps of 110, enough to recycle rows if there were data beyond the
    // pool.
    list->Content->GetComponent<engine::RectTransform>()->anchoredPosition.y = 400;  // pushed from code
    Frame();
    EXPECT_EQ(g_refreshes.size(), refreshes);
    EXPECT_EQ(list->CurItemID, 0);
}

TEST_F(ScrollViewTest, ScrollingTenStepsDownRefreshesIndicesSixToFifteenInPoolOrder) {
    UIScrollViewY* list = MakeList(550);
    list->FixToFirstItem(100);
    // Long enough for the 6 pooled rows, not for the 100 data rows; it grows by a step each time
    // the first index advances.
    EXPECT_FLOAT_EQ(ContentHeight(list), 660);
    g_refreshes.clear();

    ScrollSteps(list, 10);
    // The row that leaves the top is reused for the first index below the others, so with 6 rows
    // the slot is the index modulo 6. Slot 0 goes from index 0 to 6 and then 12, the label checked
    // below.
    const std::vector<std::pair<int, int>> want = {{0, 6},  {1, 7},  {2, 8},  {3, 9},  {4, 10},
                                                   {5, 11}, {0, 12}, {1, 13}, {2, 14}, {3, 15}};
    EXPECT_EQ(g_refreshes, want);
    EXPECT_EQ(list->CurItemID, 10);
    EXPECT_FLOAT_EQ(ContentHeight(list), 660 + 10 * 110);
    EXPECT_EQ(ShownIndices(list), Range(10, 16));
    EXPECT_EQ(list->Items[0]->ThisRect->Find("Label")->GetComponent<engine::Text>()->text, "12");
}

TEST_F(ScrollViewTest, ScrollingToEitherEndShowsTheFirstOrLastRows) {
    UIScrollViewY* list = MakeList(550);
    list->FixToFirstItem(100);

    ScrollSteps(list, 120);  // well past the bottom
    // The first index stops at 100 - 6 = 94, where the six rows end on the last entry. The content
    // itself goes one step further, to 10450 / 110 = 95, since the view holds five rows and the
    // pool six.
    EXPECT_EQ(list->CurItemID, 94);
    EXPECT_EQ(ShownIndices(list), Range(94, 100));
    EXPECT_FLOAT_EQ(ContentHeight(list), 100 * 110);
    EXPECT_FLOAT_EQ(ContentY(list), 100 * 110 - 550);  // the last row's bottom on the view's bottom

    ScrollSteps(list, -120);
    EXPECT_EQ(list->CurItemID, 0);
    EXPECT_EQ(ShownIndices(list), Range(0, 6));
    EXPECT_FLOAT_EQ(ContentHeight(list), 660);
    EXPECT_FLOAT_EQ(ContentY(list), 0);

    // A jump of many steps in one frame ends where step by step would.
    list->Content->GetComponent<engine::RectTransform>()->anchoredPosition.y = 50 * 110 + 30;
    // 5530 is 50 whole steps and 30 over, so index 50 comes first. The position lies far beyond
    // the current length of 660, and the list has to catch up within this one frame.
    Frame();
    EXPECT_EQ(list->CurItemID, 50);
    EXPECT_EQ(ShownIndices(list), Range(50, 56));
    EXPECT_FLOAT_EQ(ContentHeight(list), 56 * 110);

    // New data puts the list back at its top.
    list->FixToFirstItem(20);
    EXPECT_EQ(list->CurItemID, 0);
    EXPECT_FLOAT_EQ(ContentY(list), 0);
    EXPECT_EQ(ShownIndices(list), Range(0, 6));
    EXPECT_FLOAT_EQ(ContentHeight(list), 660);
    ScrollSteps(list, 40);
    // With 20 entries the same limit is 20 - 6 = 14.
    EXPECT_EQ(list->CurItemID, 14);
    EXPECT_EQ(ShownIndices(list), Range(14, 20));
}

TEST_F(ScrollViewTest, AFingerDragScrollsAndRecyclesTheRows) {
    UIScrollViewY* list = MakeList(550);
    list->FixToFirstItem(100);
    const engine::Vec2 centre = canvas->GetComponent<engine::Canvas>()->CanvasToScreen({360, 640});
    events.PointerDown(centre);
    Frame();
    for (int i = 1; i <= 8; ++i) {
        events.PointerMove({centre.x, centre.y - 50.0f * float(i)});  // finger moving up the screen
        Frame();
    }
    events.PointerUp({centre.x, centre.y - 400});
    Frame();
    // The expected index comes from where the content really ended, not from the finger's 400: a y
    // of 400, for instance, would mean first index 3 and rows 3 to 8.
    const float y = ContentY(list);
    ASSERT_GT(y, 2 * 110);
    const int first = int(y / 110);
    EXPECT_EQ(list->CurItemID, first);
    EXPECT_EQ(ShownIndices(list), Range(first, first + 6));
}

TEST_F(ScrollViewTest, TemplateListReadsItsFields) {
    engine::Node* node = Instantiate("Lists/RankList", canvas);
    ASSERT_TRUE(node);
    auto* list = node->GetComponent<UIScrollViewY>();
    ASSERT_TRUE(list);
    EXPECT_FLOAT_EQ(list->Step(), 110);
    EXPECT_EQ(list->LoadedCount, 5);
    EXPECT_EQ(list->Content.Get(), node->Find("Content"));
}

TEST_F(ScrollViewTest, UnknownRowClassMakesNoRowsAndSaysSo) {
    engine::LogCapture log;
    UIScrollViewY* list = MakeList(550, 10, 100, 1, "NoSuchRow");
    // This view would want 6 rows, so a count of one shows that the unknown name is reported once
    // and not per row.
    EXPECT_EQ(log.Count("NoSuchRow"), 1);
    EXPECT_TRUE(list->Items.empty());
    // Setting data and scrolling have to cope with an empty pool; the first index stays at 0.
    list->FixToFirstItem(50);
    ScrollSteps(list, 3);
    EXPECT_EQ(list->CurItemID, 0);
}

}  // namespace
}  // namespace pawtrove::test
