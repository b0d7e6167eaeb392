// A script's `wait S`: it holds the frame loop only while background work
// (a server exchange) runs, S real seconds at the most, and not at all when
// nothing runs, whether or not the game installed a check to ask.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "engine/app/Application.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

class ScriptWait : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        char tmpl[] = "/tmp/pawtrove-wait-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        std::filesystem::create_directories(dir + "/assets");
    }
    void TearDown() override {
        BackgroundWork::SetBusyCheck(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        Log::SetEcho(true);
    }
    // Runs a headless app through `script` for 0.1 game seconds; returns
    // the real seconds the frame loop took.
    double Run(const std::string& script) {
        std::ofstream(dir + "/script.txt") << script;
        Application app(OpenHeadlessBackend);
        std::string error;
        int status = 0;
        EXPECT_TRUE(app.Start({"--headless", "--data-dir", dir + "/data", "--assets", dir + "/assets",
                               "--script", dir + "/script.txt", "--seconds", "0.1"},
                              error, status))
            << error;
        auto start = Clock::now();
        app.RunFrames();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    std::string dir;
};

TEST_F(ScriptWait, NothingRunningReturnsAtOnce) {
    struct Case {
        const char* what;
        std::function<bool()> check;
    } cases[] = {
        {"no check installed", nullptr},
        {"a check that finds nothing running", [] { return false; }},
    };
    for (const Case& c : cases) {
        BackgroundWork::SetBusyCheck(c.check);
        LogCapture log;
        // Far below the 5 s it may hold: it did not hold at all.
        EXPECT_LT(Run("0 wait 5\n"), 2.5) << c.what;
        EXPECT_EQ(log.Count("wait:"), 0) << c.what;
    }
}

TEST_F(ScriptWait, HoldsUntilTheWorkEndsAndNoLongerThanS) {
    std::atomic<bool> busy{true};
    BackgroundWork::SetBusyCheck([&] { return busy.load(); });
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        busy = false;
    });
    LogCapture log;
    EXPECT_LT(Run("0 wait 5\n"), 2.5);
    EXPECT_FALSE(busy) << "the loop went on while the work was running";
    worker.join();
    EXPECT_EQ(log.Count("wait:"), 0);

    busy = true;  // work that never ends: S, then one line
    // The first run's end reset the process state, its busy check with it.
    BackgroundWork::SetBusyCheck([&] { return busy.load(); });
    log.Clear();
    EXPECT_GE(Run("0 wait 0.3\n"), 0.3);
    EXPECT_EQ(log.Count("script.txt:1: wait: the background work was still running"), 1);
}

}  // namespace
