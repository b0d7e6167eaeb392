// scripts/test runs the rank and leaderboard-link test programs straight
// (under ThreadSanitizer), so whatever they print reaches the reader of a
// passing run. A line such as "error: Connect Failed" or "warning: ...
// flagName ../../etc/passwd" there reads like a failure when it is only a
// negative test doing its job: such lines belong captured in the test that
// provokes them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace {

TEST(PassingRunOutput, TestProgramsPrintNoLogLines) {
    for (const char* program : {"game_rank/game_rank_tests", "game_leaderboard/game_leaderboard_tests"}) {
        const std::string cmd =
            std::string(PAWTROVE_BINARY_DIR) + "/tests/" + program + " --gtest_brief=1 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_TRUE(p) << cmd;
        std::string output;
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) output.append(buf, n);
        int status = pclose(p);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << program << " failed:\n" << output;
        std::istringstream lines(output);
        std::string stray;
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("warning: ", 0) == 0 || line.rfind("error: ", 0) == 0) stray += line + "\n";
        EXPECT_EQ(stray, "") << program << " printed log lines on a passing run";
    }
}

}  // namespace
