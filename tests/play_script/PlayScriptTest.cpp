// scripts/play as a newcomer runs it, against this build tree: it is copied
// into a sandbox whose scripts/setup and scripts/build do nothing, so no
// test ever installs packages or builds, and whose home holds the local
// leaderboard, on a port of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Runs the launcher script as a real child process and judges it by exit status, captured output
// and the files and processes it leaves behind. The fixture builds a sandbox directory, Start
// spawns the script there with a filtered environment, and Wait polls for its end and reaps it.
// Helpers read /proc to find the game below the script and to tell whether a pid has ended, so the
// tests need Linux. The pid in script is shared state: Start sets it, Wait clears it once reaped,
// and TearDown kills and reaps what is still there.
extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string Slurp(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Binding with port 0 left in the address makes the kernel choose an unused loopback port, which
// getsockname then reads back. The result is 0 if either call fails.
int FreePort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    close(s);
    return port;
}

// A process that has ended (a zombie waiting for its parent counts).
bool Gone(pid_t pid) {
    // Signal 0 delivers nothing and just tests whether the pid can be signalled. A zombie still
    // passes, hence the look at its state below.
    if (kill(pid, 0) != 0) return true;
    std::string stat = Slurp("/proc/" + std::to_string(pid) + "/stat");
    // The command name may itself hold parentheses, so the last one ends it. In "123 (pawtrove) Z
    // 45" it stands at index 13 and the state letter two further on, at 15. An empty text means
    // the process vanished between the two checks, which counts as gone.
    size_t close = stat.rfind(')');
    return close == std::string::npos || (close + 2 < stat.size() && stat[close + 2] == 'Z');
}

// The child of `parent` whose command is `comm`, or 0.
pid_t ChildNamed(pid_t parent, const std::string& comm) {
    for (auto& e : fs::directory_iterator("/proc")) {
        std::string name = e.path().filename().string();
        // Process directories in /proc have purely numeric names; the rest are skipped, which also
        // keeps stoi below from failing.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string stat = Slurp(e.path() / "stat");
        size_t open = stat.find('('), close = stat.rfind(')');
        // A process may end while the directory is being walked; its stat then reads as empty and
        // is passed over.
        if (open == std::string::npos || close == std::string::npos) continue;
        std::istringstream rest(stat.substr(close + 2));
        char state = 0;
        pid_t ppid = 0;
        rest >> state >> ppid;
        // The kernel cuts command names to 15 characters, so a longer comm would not match.
        if (ppid == parent && stat.substr(open + 1, close - open - 1) == comm) return pid_t(std::stoi(name));
    }
    return 0;
}

// Gives each test a fresh sandbox and home directory; several Start calls within one test share
// them, so files from an earlier run are still there in the next.
class PlayScript : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/pawtrove-play-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        box = tmpl;
        fs::create_directories(box / "scripts");
        fs::copy_file(fs::path(PAWTROVE_SOURCE_DIR) / "scripts/play", box / "scripts/play");
        for (const char* stub : {"setup", "build"}) {
            // The temporary stream closes at the end of the statement, so the stub is fully
            // written before it is made executable and run.
            std::ofstream(box / "scripts" / stub) << "#!/bin/sh\nexit 0\n";
            fs::permissions(box / "scripts" / stub, fs::perms::owner_all, fs::perm_options::add);
        }
        fs::create_directory_symlink(fs::path(PAWTROVE_SOURCE_DIR) / "server", box / "server");
        fs::create_directory_symlink(PAWTROVE_BINARY_DIR, box / "build");
        fs::create_directories(box / "home");
        fs::create_directories(box / "tmp");
        // Lies below the sandbox's HOME; Start drops XDG_DATA_HOME so that an inherited value
        // can't point elsewhere.
        lbdir = box / "home/.local/share/pawtrove/leaderboard";
    }
    void TearDown() override {
        if (script > 0 && !Gone(script)) {
            // Look the game up before killing the script: an orphan gets a new parent, and the
            // search by parent pid would no longer find it.
            strays.push_back(ChildNamed(script, "pawtrove"));
            kill(script, SIGKILL);
        }
        // Reaps the script even if it had already ended by itself. After a successful Wait the pid
        // is 0 and this is skipped.
        if (script > 0) waitpid(script, nullptr, 0);
        // The check for a positive pid matters: kill with pid 0 would signal the test's own
        // process group.
        for (pid_t p : strays)
            if (p > 0 && !Gone(p)) kill(p, SIGKILL);
        // The stop script takes the leaderboard's directory as its argument, so this must run
        // before the sandbox is deleted.
        if (fs::exists(lbdir / "server.pid"))
            std::system(("'" + (box / "server/leaderboard/stop").string() + "' '" + lbdir.string() +
                         "' >/dev/null 2>&1")
                            .c_str());
        std::error_code ec;
        // Removes the symlinks themselves without following them, so the real server and build
        // directories stay. The error code form does not throw during clean-up.
        fs::remove_all(box, ec);
    }

    // Starts the sandbox's scripts/play with its output in box/out.txt.
    void Start(const std::vector<std::string>& args, bool display = false) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string v = *e;
            // Matching at position 0 keeps "HOME=" from also hitting names that merely end in
            // HOME.
            for (const char* drop : {"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_DATA_HOME=", "HOME=", "TMPDIR=",
                                     "PAWTROVE_LEADERBOARD_PORT=", "PAWTROVE_BUILD_DIR="})
                if (v.rfind(drop, 0) == 0) v.clear();
            if (!v.empty()) env.push_back(v);
        }
        env.push_back("HOME=" + (box / "home").string());
        env.push_back("TMPDIR=" + (box / "tmp").string());
        env.push_back("PAWTROVE_LEADERBOARD_PORT=" + std::to_string(FreePort()));
        env.push_back(std::string("PAWTROVE_BUILD_DIR=") + PAWTROVE_BINARY_DIR);
        // A display that is named but not real: enough for a check that the variable is set.
        if (display) env.push_back("DISPLAY=:pawtrove-test-none");
        std::vector<std::string> argv{(box / "scripts/play").string()};
        argv.insert(argv.end(), args.begin(), args.end());
        // These arrays point into the strings of argv and env, so neither vector may change
        // between here and the spawn. Both arrays end in a null pointer, as posix_spawn requires.
        std::vector<char*> cargv, cenv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        for (auto& e : env) cenv.push_back(e.data());
        cenv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        std::string out = (box / "out.txt").string();
        // Output is opened before it is duplicated to stderr, so both streams share one file
        // offset and interleave. Truncation means Output shows the latest run alone.
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        // posix_spawn returns an error number directly, and 0 on success.
        ASSERT_EQ(posix_spawn(&script, cargv[0], &files, nullptr, cargv.data(), cenv.data()), 0);
        posix_spawn_file_actions_destroy(&files);
    }
    // The script's exit status once it has ended within `bound`, else -1.
    int Wait(std::chrono::seconds bound) {
        for (auto until = std::chrono::steady_clock::now() + bound;
             std::chrono::steady_clock::now() < until;) {
            int st = 0;
            if (waitpid(script, &st, WNOHANG) == script) {
                // The pid is free for reuse once reaped, so it is forgotten here and TearDown
                // won't signal it. On a timeout it is kept for TearDown to kill.
                script = 0;
                return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            }
            std::this_thread::sleep_for(20ms);
        }
        return -1;
    }
    std::string Output() const { return Slurp(box / "out.txt"); }
    bool ServerStarted() const { return fs::exists(lbdir / "server.pid"); }

    fs::path box, lbdir;
    pid_t script = 0;
    std::vector<pid_t> strays;  // killed at the end if a test left them
};

TEST_F(PlayScript, WithoutADisplayItSaysSoAndStartsNothing) {
    Start({});
    EXPECT_EQ(Wait(60s), 1) << Output();
    const std::string out = Output();
    EXPECT_NE(out.find("no display"), std::string::npos) << out;
    EXPECT_NE(out.find("scripts/play --headless --seconds S"), std::string::npos) << out;
    EXPECT_FALSE(ServerStarted()) << out;
    // Stricter than the pid file check: not even the parent data directory may have been created.
    EXPECT_FALSE(fs::exists(box / "home/.local/share/pawtrove")) << "the player's data was touched:\n" << out;
}

TEST_F(PlayScript, HelpAnswersWithoutStartingAServer) {
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"--seconds=5", "--help"}}) {
        // Without a display a plain run ends with status 1, so status 0 here shows that help is
        // answered regardless.
        for (bool display : {false, true}) {
            Start(args, display);
            EXPECT_EQ(Wait(60s), 0) << Output();
            const std::string out = Output();
            EXPECT_NE(out.find("usage: scripts/play"), std::string::npos) << out;
            EXPECT_NE(out.find("usage: pawtrove"), std::string::npos) << out;
            EXPECT_FALSE(fs::exists(lbdir)) << "a leaderboard was started:\n" << out;
        }
    }
}

TEST_F(PlayScript, ConfigInEitherFormIsUsedAndStartsNoServer) {
    const std::string config = std::string(PAWTROVE_SOURCE_DIR) + "/config/settings.json";
    const std::string data = (box / "data").string(), dump = (box / "dump.json").string();
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--config", config, "--data-dir", data, "--dump-ui", dump},
          {"--config=" + config, "--data-dir=" + data, "--dump-ui=" + dump}}) {
        // Otherwise the second round could pass on the dump left by the first.
        fs::remove(dump);
        args.insert(args.end(), {"--headless", "--seconds=0.5"});
        Start(args);
        EXPECT_EQ(Wait(60s), 0) << Output();
        EXPECT_TRUE(fs::exists(dump)) << Output();
        EXPECT_TRUE(fs::exists(data + "/prefs.sqlite")) << Output();
        EXPECT_FALSE(ServerStarted()) << Output();
    }
}

TEST_F(PlayScript, SigtermOrCtrlCEndsTheGameAndTheLeaderboardItStarted) {
    for (auto [sig, status] : {std::pair{SIGTERM, 143}, std::pair{SIGINT, 130}}) {
        SCOPED_TRACE(strsignal(sig));
        // No --data-dir: the throw-away directory goes with the game too.
        Start({"--headless", "--seconds", "100000000", "--seed", "1"});
        pid_t game = 0, server = 0;
        const std::string said = "keeps its data in ";
        // Waits for the game process, the server's pid and the line naming the data directory,
        // which may come in any order. It stops early if the script ends.
        for (auto until = std::chrono::steady_clock::now() + 120s;
             std::chrono::steady_clock::now() < until;) {
            if (!game) game = ChildNamed(script, "pawtrove");
            // A pid file that exists but is still empty gives 0, and the next round reads it
            // again.
            if (!server && ServerStarted()) server = pid_t(std::atoi(Slurp(lbdir / "server.pid").c_str()));
            if ((game && server && Output().find(said) != std::string::npos) || Gone(script)) break;
            std::this_thread::sleep_for(50ms);
        }
        // Recorded before the first assertion, so a failure below still gets both processes
        // killed.
        strays = {game, server};
        ASSERT_GT(server, 0) << "the leaderboard did not start:\n"
                             << Output() << Slurp(lbdir / "play-start.log");
        ASSERT_GT(game, 0) << "the game did not start:\n" << Output();
        const std::string out = Output();
        const size_t at = out.find(said);
        ASSERT_NE(at, std::string::npos) << out;
        // Takes the path between the phrase and the next comma: with "keeps its data in /tmp/x, "
        // at 0, the phrase is 18 long and the comma is at 24, leaving 6 characters.
        const std::string data = out.substr(at + said.size(), out.find(',', at) - at - said.size());
        EXPECT_TRUE(fs::is_directory(data)) << data;

        // Signals the script alone, not its process group, so the game and server end only if the
        // script sees to it.
        ASSERT_EQ(kill(script, sig), 0);
        EXPECT_EQ(Wait(60s), status) << Output();
        EXPECT_TRUE(Gone(game)) << "the game outlived the script";
        EXPECT_TRUE(Gone(server)) << "the leaderboard outlived the script";
        EXPECT_FALSE(fs::exists(data)) << data;
    }
}

}  // namespace
