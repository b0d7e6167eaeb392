// The hand-back queue from the database worker to the main thread: order,
// actions queued while a drain runs, and the frame phase it drains in.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/resources/Settings.h"
#include "game/leaderboard/MySqlConnectMgr.h"
#include "game/leaderboard/MySqlResultCommand.h"
#include "tests/support/QuietLog.h"

using namespace pawtrove;

namespace {

class MySqlResultCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MySqlResultCommand::RunCommands();
        engine::Globals::ResetAll();
    }
    void TearDown() override {
        MySqlResultCommand::RunCommands();
        EXPECT_EQ(MySqlResultCommand::PendingCount(), 0u);
    }
};

TEST_F(MySqlResultCommandTest, RunsInOrderSkipsEmptyActionsAndFollowsActionsQueuedDuringTheDrain) {
    std::vector<std::string> ran;
    MySqlResultCommand::AddCommand([&] {
        ran.push_back("a");
        // Queued by an action: runs in this same drain, after what was there.
        MySqlResultCommand::AddCommand([&] {
            ran.push_back("a.child");
            MySqlResultCommand::AddCommand([&] { ran.push_back("a.grandchild"); });
        });
    });
    MySqlResultCommand::AddCommand(nullptr);
    MySqlResultCommand::AddCommand([&] { ran.push_back("b"); });
    EXPECT_EQ(MySqlResultCommand::PendingCount(), 2u) << "an empty action is not queued";

    MySqlResultCommand::RunCommands();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "a.child", "a.grandchild"}));
    EXPECT_EQ(MySqlResultCommand::PendingCount(), 0u);

    MySqlResultCommand::RunCommands();
    EXPECT_EQ(ran.size(), 4u) << "nothing runs twice";
}

TEST_F(MySqlResultCommandTest, AnActionThatAlwaysRequeuesItselfDoesNotHoldTheDrainForEver) {
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        MySqlResultCommand::AddCommand(again);
    };
    MySqlResultCommand::AddCommand(again);
    MySqlResultCommand::RunCommands();
    int firstDrain = runs;
    EXPECT_GT(firstDrain, 1) << "re-queued actions run in the same drain";
    EXPECT_EQ(MySqlResultCommand::PendingCount(), 1u) << "the rest waits for the next drain";
    MySqlResultCommand::RunCommands();
    EXPECT_GT(runs, firstDrain);
    again = [&] { ++runs; };  // let the chain end
    MySqlResultCommand::RunCommands();
}

TEST_F(MySqlResultCommandTest, AFailingActionIsLoggedOnceAndTheOthersStillRun) {
    pawtrove::test::QuietLog log;
    int ran = 0;
    MySqlResultCommand::AddCommand([] { throw std::runtime_error("boom"); });
    MySqlResultCommand::AddCommand([&] { ++ran; });
    MySqlResultCommand::RunCommands();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(log.Count("boom"), 1);
}

// The worker queues while the main thread drains: every action runs exactly
// once, in the order that one thread added them, none lost to the emptying.
TEST_F(MySqlResultCommandTest, ActionsAddedFromAnotherThreadDuringDrainsRunExactlyOnce) {
    constexpr int kActions = 20000;
    std::vector<int> ran;  // touched only by the draining (main) thread
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < kActions; ++i) MySqlResultCommand::AddCommand([&ran, i] { ran.push_back(i); });
        done = true;
    });
    while (!done) MySqlResultCommand::RunCommands();
    worker.join();
    MySqlResultCommand::RunCommands();
    ASSERT_EQ(ran.size(), size_t(kActions));
    for (int i = 0; i < kActions; ++i) ASSERT_EQ(ran[i], i) << "out of order at " << i;
}

struct RecordingComponent : engine::Component {
    const char* TypeName() const override { return "RecordingComponent"; }
    std::vector<std::string>* log = nullptr;
    void Update() override { log->push_back("update"); }
    void LateUpdate() override {
        log->push_back("late");
        MySqlResultCommand::AddCommand([l = log] { l->push_back("queued in late update"); });
    }
};

TEST_F(MySqlResultCommandTest, TheComponentDrainsOnceAFrameAfterAllFrameUpdates) {
    std::vector<std::string> log;
    {
        engine::Engine e;
        engine::Node* node = e.GetScene().CreateNode("Db");
        node->AddComponent<MySqlResultCommand>();
        node->AddComponent<RecordingComponent>()->log = &log;
        MySqlResultCommand::AddCommand([&] { log.push_back("queued before"); });
        e.Frame(1.0f / 60);
        EXPECT_EQ(log,
                  (std::vector<std::string>{"update", "late", "queued before", "queued in late update"}));

        // Once the component is gone nothing drains the queue any more.
        log.clear();
        e.GetScene().Clear();
        MySqlResultCommand::AddCommand([&] { log.push_back("after destroy"); });
        e.Frame(1.0f / 60);
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(MySqlResultCommand::PendingCount(), 1u);
    }
    MySqlResultCommand::RunCommands();
    EXPECT_EQ(log, (std::vector<std::string>{"after destroy"}));
}

// Without usable settings there is no connection object: the failure action
// runs at once on the caller's thread, the work never, and the link stays
// closed and free for the next request.
TEST(MySqlConnectMgrWithoutConnection, RunsTheFailureActionAtOnce) {
    pawtrove::test::QuietLog quiet;
    struct Case {
        const char* name;
        const char* settings;
    };
    const Case cases[] = {
        {"no leaderboard object", R"({"ads": {}})"},
        {"no server",
         R"({"leaderboard": {"port": "3306", "database": "db", "user": "abcd", "password": "x"}})"},
        {"port not a number",
         R"({"leaderboard": {"server": "127.0.0.1", "port": "33o6", "database": "db", "user": "abcd"}})"},
        {"port out of range",
         R"({"leaderboard": {"server": "127.0.0.1", "port": 70000, "database": "db", "user": "abcd"}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        ASSERT_TRUE(engine::Settings::LoadText(c.settings));
        MySqlConnectMgr& mgr = MySqlConnectMgr::Instance();
        mgr.Init();
        EXPECT_EQ(log.Count("the leaderboard is off"), 1);
        int failed = 0, worked = 0;
        std::thread::id failThread;
        mgr.ConnectToMySql([&] { ++worked; },
                           [&] {
                               ++failed;
                               failThread = std::this_thread::get_id();
                           });
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(worked, 0);
        EXPECT_EQ(failThread, std::this_thread::get_id());
        EXPECT_TRUE(mgr.Closed());
        EXPECT_FALSE(mgr.ExchangeRunning());
        mgr.ConnectToMySql(nullptr, nullptr);  // no failure action: nothing to run, nothing breaks
    }
    engine::Settings::Clear();
}

// The procedure calls belong inside an exchange; outside one they call
// nothing, whatever they are given.
TEST(MySqlConnectMgrWithoutConnection, ProcedureCallsOutsideAnExchangeDoNothing) {
    ASSERT_TRUE(engine::Settings::LoadText(
        R"({"leaderboard": {"server": "127.0.0.1", "port": "9", "database": "db", "user": "abcd"}})"));
    MySqlConnectMgr& mgr = MySqlConnectMgr::Instance();
    mgr.Init();
    int callbacks = 0;
    mgr.GetRankData(1, 100, "BlocksInWeek", [&](std::vector<RankResultData>) { ++callbacks; });
    mgr.GetRankDataWithCountry(1, "USA", 100, "Level", [&](std::vector<RankResultData>) { ++callbacks; });
    mgr.InsertOrUpdateRank("g", "USA", "n", 1, 1, 1, 1, [&] { ++callbacks; });
    mgr.UpdateNickname("g", "n");
    MySqlResultCommand::RunCommands();
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(mgr.Closed());
    engine::Settings::Clear();
}

}  // namespace
