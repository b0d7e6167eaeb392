#pragma once
// Running a program of this build as a child process, the game binary above
// all: the arguments go to it as they are (no shell, so no quoting), its
// standard output and error are captured together in the order written, and
// it has a time limit, past which it is killed and the run says so. A game
// that hangs then fails its test instead of holding up the whole run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"

extern char** environ;

namespace pawtrove::test {

struct ProcessRun {
    int status = -1;        // the exit status; -1 when it did not exit by itself
    bool timedOut = false;  // killed at the time limit
    std::string output;     // standard output and error together, and why it did not run
};

struct ProcessOptions {
    // Variables the child sees set to a value, or (nullopt) not at all;
    // everything else is this process's environment.
    std::map<std::string, std::optional<std::string>> env;
    // Seconds of wall time; unset, two minutes (RunGame: see GameTimeLimit).
    std::optional<double> timeLimit = std::nullopt;
};

namespace process_detail {

inline std::vector<std::string> ChildEnvironment(const ProcessOptions& options) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (!options.env.count(entry.substr(0, entry.find('=')))) env.push_back(entry);
    }
    for (const auto& [name, value] : options.env)
        if (value) env.push_back(name + "=" + *value);
    return env;
}

inline std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace process_detail

inline ProcessRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                             const ProcessOptions& options = {}) {
    ProcessRun run;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        run.output = "cannot make a pipe: " + std::string(std::strerror(errno));
        return run;
    }
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = process_detail::ChildEnvironment(options);
    std::vector<char*> cargv = process_detail::Pointers(argv), cenv = process_detail::Pointers(env);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&files, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&files, pipeFds[1], 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&files);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        run.output = "cannot start " + program + ": " + std::strerror(spawned);
        return run;
    }

    // At most a day: a limit worked out from a huge or endless --seconds (runs
    // the game refuses at once) must not overflow the clock.
    constexpr double kLongestLimit = 24 * 3600;
    const double asked = options.timeLimit.value_or(120);
    const double limit = std::isnan(asked) ? 120 : std::clamp(asked, 0.0, kLongestLimit);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limit));
    auto msLeft = [&] {
        return int(std::max<long long>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
    };
    for (bool open = true; open;) {
        pollfd p{pipeFds[0], POLLIN, 0};
        const int ready = poll(&p, 1, msLeft());
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;  // the time limit (or a broken poll): the child is killed below
        char buf[4096];
        const ssize_t n = read(pipeFds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n > 0) run.output.append(buf, size_t(n));
        open = n > 0;
    }
    close(pipeFds[0]);

    int status = 0;
    pid_t waited = 0;
    while ((waited = waitpid(pid, &status, WNOHANG)) == 0 && msLeft() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (waited == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        run.timedOut = true;
        run.output += "\n[killed after " + std::to_string(limit) + " s]\n";
        return run;
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A path from the environment when it is set there, else the default: the
// game runs may point at another build of the game or of its assets.
inline std::string PathSetting(const char* variable, const std::string& fallback) {
    const char* v = std::getenv(variable);
    return v && *v ? v : fallback;
}

// The game binary under test and the assets it plays.
inline const std::string kGameBinary =
    PathSetting("PAWTROVE_E2E_GAME", std::string(PAWTROVE_BINARY_DIR) + "/game/pawtrove");
inline const std::string kGameAssets =
    PathSetting("PAWTROVE_E2E_ASSETS", std::string(PAWTROVE_SOURCE_DIR) + "/assets");

// A game run ends by itself after its --seconds: headless ones much
// sooner, windowed ones in real time. Past twice that and two minutes more
// it is taken to hang.
inline double GameTimeLimit(const std::vector<std::string>& args) {
    double seconds = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--seconds" && i + 1 < args.size())
            seconds = std::strtod(args[i + 1].c_str(), nullptr);
        if (args[i].rfind("--seconds=", 0) == 0) seconds = std::strtod(args[i].c_str() + 10, nullptr);
    }
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;  // the game refuses such a run at once
    return 2 * seconds + 120;
}

inline ProcessRun RunGame(const std::vector<std::string>& args, ProcessOptions options = {}) {
    if (!options.timeLimit) options.timeLimit = GameTimeLimit(args);
    return RunProgram(kGameBinary, args, options);
}

// A test of game runs: a folder of its own, `dir`, for the runs' data
// folders, scripts and dumps, removed after the test.
class GameRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = MakeTestTempDir();
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override { RemoveTempDir(dir); }

    std::string dir;
};

}  // namespace pawtrove::test
