/*
 * Registers capturing lambdas as listeners, sends messages and compares the order in which they
 * append to one shared vector. The lambdas refer to that local vector, so globals are reset before
 * it goes out of scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Globals.h"
#include "game/core/MessageMgr.h"

using namespace pawtrove;

TEST(MessageMgr, DispatchOrderSnapshotsAndNesting) {
    engine::Globals::ResetAll();
    std::vector<std::string> seen;
    // Nobody listens: nothing happens.
    MessageMgr::SendMessage("Nobody", {"k", 1});

    MessageMgr::AddMsgListener("Purchase", [&](const MessageKeyValue& kv) {
        seen.push_back("first " + kv.key + " " + std::to_string(*kv.As<int>()));
        // Added during the dispatch: runs from the next message on.
        MessageMgr::AddMsgListener("Purchase", [&](const MessageKeyValue&) { seen.push_back("late"); });
        // Nested: its handlers run before this one returns.
        MessageMgr::SendMessage("UnlockMessage", {"UnlockId", std::string("01004")});
        seen.push_back("first done");
    });
    auto twice = [&](const MessageKeyValue&) { seen.push_back("twice"); };
    // Registering the same callable twice keeps both entries, so one message gives two "twice"
    // lines.
    MessageMgr::AddMsgListener("Purchase", twice);
    MessageMgr::AddMsgListener("Purchase", twice);
    MessageMgr::AddMsgListener("UnlockMessage", [&](const MessageKeyValue& kv) {
        seen.push_back("unlock " + *kv.As<std::string>());
    });

    MessageMgr::SendMessage("Purchase", {"Coins", 50});
    std::vector<std::string> want = {"first Coins 50", "unlock 01004", "first done", "twice", "twice"};
    EXPECT_EQ(seen, want);

    seen.clear();
    MessageMgr::SendMessage("Purchase", {"Coins", 1});
    // This send makes the first handler add a second "late" listener, but only the one added
    // during the previous send runs: 1, not 2.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "late"), 1);
    engine::Globals::ResetAll();
}
