// The game-run helper as the end-to-end tests lean on it: a run that does
// not end is killed at its time limit instead of holding up the whole test
// run, and what the child sees and says is exactly what the test arranged.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "tests/support/GameProcess.h"

namespace pawtrove::test {
namespace {

TEST(GameProcess, ARunPastItsTimeLimitIsKilledAndSaysSo) {
    const auto start = std::chrono::steady_clock::now();
    ProcessOptions options;
    options.timeLimit = 0.3;
    const ProcessRun run = RunProgram("/bin/sh", {"-c", "echo started; exec sleep 30"}, options);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(run.timedOut);
    EXPECT_EQ(run.status, -1);
    EXPECT_LT(took, 5.0);
    EXPECT_EQ(run.output.rfind("started\n", 0), 0u) << run.output;
    EXPECT_NE(run.output.find("killed after"), std::string::npos) << run.output;
}

// The limit of a game run comes from its --seconds, which the bad-input
// tests set to values the game refuses: the limit stays a sane length.
TEST(GameProcess, LimitsFromHugeOrEndlessSecondsStaySane) {
    for (const char* seconds : {"1e400", "inf", "-inf", "nan", "-5", "x"}) {
        const double limit = GameTimeLimit({"--headless", "--seconds", seconds});
        EXPECT_EQ(limit, 120) << seconds;
    }
    EXPECT_EQ(GameTimeLimit({"--seconds=30"}), 180);
    for (double asked : {1e300, std::numeric_limits<double>::infinity(), std::nan("")}) {
        ProcessOptions options;
        options.timeLimit = asked;
        const ProcessRun run = RunProgram("/bin/true", {}, options);
        EXPECT_EQ(run.status, 0) << asked << ": " << run.output;
        EXPECT_FALSE(run.timedOut) << asked;
    }
}

TEST(GameProcess, TheChildGetsItsArgumentsAsTheyAreAndItsOwnEnvironment) {
    ::setenv("PAWTROVE_TEST_DROPPED", "here", 1);
    ProcessOptions options;
    options.env = {{"PAWTROVE_TEST_SET", "a value"}, {"PAWTROVE_TEST_DROPPED", std::nullopt}};
    // No shell in between: quotes and spaces in an argument reach the child.
    const ProcessRun run = RunProgram("/bin/sh",
                                      {"-c",
                                       "printf '%s|' \"$1\" \"$PAWTROVE_TEST_SET\" "
                                       "\"${PAWTROVE_TEST_DROPPED-unset}\"; echo err >&2; exit 3",
                                       "sh", "it's \"quoted\" $HOME"},
                                      options);
    ::unsetenv("PAWTROVE_TEST_DROPPED");
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.output, "it's \"quoted\" $HOME|a value|unset|err\n");
}

TEST(GameProcess, AProgramThatCannotStartIsAFailedRunWithTheReason) {
    const ProcessRun run = RunProgram("/nonexistent/pawtrove", {});
    EXPECT_EQ(run.status, -1);
    EXPECT_FALSE(run.timedOut);
    EXPECT_NE(run.output.find("/nonexistent/pawtrove"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace pawtrove::test
