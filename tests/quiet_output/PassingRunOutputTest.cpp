// scripts/test runs the rank and leaderboard-link test programs straight
// (under ThreadSanitizer), so whatever they print reaches the reader of a
// passing run. A line such as "error: Connect Failed" or "warning: ...
// flagName ../../etc/passwd" there reads like a failure when it is only a
// negative test doing its job: such lines belong captured in the test that
// provokes them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/GameProcess.h"

namespace {

TEST(PassingRunOutput, TestProgramsPrintNoLogLines) {
    for (const char* program : {"game_rank/game_rank_tests", "game_leaderboard/game_leaderboard_tests"}) {
        const pawtrove::test::ProcessRun run = pawtrove::test::RunProgram(
            std::string(PAWTROVE_BINARY_DIR) + "/tests/" + program, {"--gtest_brief=1"});
        const std::string& output = run.output;
        ASSERT_EQ(run.status, 0) << program << " failed:\n" << output;
        std::istringstream lines(output);
        std::string stray;
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("warning: ", 0) == 0 || line.rfind("error: ", 0) == 0) stray += line + "\n";
        EXPECT_EQ(stray, "") << program << " printed log lines on a passing run";
    }
}

}  // namespace
