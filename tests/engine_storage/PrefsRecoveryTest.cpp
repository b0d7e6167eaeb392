// What the store does with files it did not leave in a good state: damaged
// files, files from a newer build, and a process killed in the middle of writing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <random>

#include "engine/core/Log.h"
#include "engine/storage/PrefsStore.h"
#include "tests/engine_storage/StorageTestFiles.h"

namespace engine {
namespace {

using test::RawDb;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string RandomBytes(size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = char(rng());
    return bytes;
}

// A store of `keys` keys, closed cleanly (checkpointed, no WAL left beside it).
void MakeStore(const std::string& path, int keys) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(path));
    for (int i = 0; i < keys; ++i)
        ASSERT_TRUE(store.SetString("key." + std::to_string(i),
                                    "a value of some length, number " + std::to_string(i)));
}

// The damaged copies in the folder (not their companions).
std::vector<std::string> AsideNames(const TempDir& dir) {
    std::vector<std::string> names;
    for (const std::string& name : dir.Names()) {
        if (name.rfind("prefs.db.damaged-", 0) != 0) continue;
        bool companion = false;
        for (const char* suffix : kCompanions)
            companion = companion || (name.size() > strlen(suffix) && name.ends_with(suffix));
        if (!companion) names.push_back(name);
    }
    return names;
}

// "prefs.db.damaged-YYYYMMDD-HHMMSS", optionally followed by "-N".
bool IsAsideName(const std::string& name) {
    const std::string prefix = "prefs.db.damaged-";
    const std::string shape = "DDDDDDDD-DDDDDD";
    if (name.rfind(prefix, 0) != 0 || name.size() < prefix.size() + shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        const char c = name[prefix.size() + i];
        if (shape[i] == 'D' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[i]) return false;
    }
    const std::string counter = name.substr(prefix.size() + shape.size());
    if (counter.empty()) return true;
    return counter.size() > 1 && counter[0] == '-' &&
           std::all_of(counter.begin() + 1, counter.end(), [](unsigned char c) { return std::isdigit(c); });
}

class PrefsRecoveryTest : public test::StoreFixture {};

TEST_F(PrefsRecoveryTest, DamagedFileIsMovedAsideWithItsBytesAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> damage;
    };
    const Case cases[] = {
        {"random bytes", [](const std::string& p) { WriteBytes(p, RandomBytes(8192, 1)); }},
        {"short text", [](const std::string& p) { WriteBytes(p, "player name: Tiger\n"); }},
        {"random bytes with a WAL and SHM beside it",
         [](const std::string& p) {
             WriteBytes(p, RandomBytes(4096, 2));
             WriteBytes(p + "-wal", RandomBytes(5000, 3));
             WriteBytes(p + "-shm", RandomBytes(32768, 4));
         }},
        {"truncated inside the header",
         [](const std::string& p) {
             MakeStore(p, 2000);
             std::filesystem::resize_file(p, 50);
         }},
        {"truncated to its first page",
         [](const std::string& p) {
             MakeStore(p, 2000);
             std::filesystem::resize_file(p, 4096);
         }},
        {"truncated to half",
         [](const std::string& p) {
             MakeStore(p, 2000);
             std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
         }},
        {"a page overwritten",
         [](const std::string& p) {
             MakeStore(p, 2000);
             std::string bytes = ReadBytes(p);
             bytes.replace(4 * 4096, 4096, RandomBytes(4096, 5));
             WriteBytes(p, bytes);
         }},
        {"another program's database",
         [](const std::string& p) { RawDb(p).Exec("CREATE TABLE scores(player TEXT, points INTEGER)"); }},
        {"prefs table with other columns",
         [](const std::string& p) {
             RawDb(p).Exec("CREATE TABLE prefs(k TEXT PRIMARY KEY, v); PRAGMA user_version = 1;");
         }},
        {"negative schema version",
         [](const std::string& p) {
             MakeStore(p, 3);
             RawDb(p).Exec("PRAGMA user_version = -1");
         }},
        // Written through a WAL that is then left in place: the bad row lives
        // only in the WAL, which must be moved along unmerged.
        {"value that does not match its type",
         [](const std::string& p) {
             MakeStore(p, 3);
             RawDb(p).Exec("INSERT INTO prefs VALUES('bad', 1, 'not an int')");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir_.Path());
        std::filesystem::create_directories(dir_.Path());
        c.damage(path_);
        std::map<std::string, std::string> original;  // suffix -> bytes
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            if (std::filesystem::exists(path_ + suffix)) original[suffix] = ReadBytes(path_ + suffix);

        LogCapture log;
        PrefsStore store;
        ASSERT_TRUE(store.Open(path_));
        const std::vector<std::string> asides = AsideNames(dir_);
        ASSERT_EQ(asides.size(), 1u);
        const std::string aside = dir_.File(asides[0]);
        EXPECT_TRUE(IsAsideName(asides[0])) << asides[0];
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].find('\n'), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(path_ + " "), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(aside), std::string::npos) << log.Lines()[0];

        for (const auto& [suffix, bytes] : original) {
            SCOPED_TRACE("moved file" + suffix);
            ASSERT_TRUE(std::filesystem::exists(aside + suffix));
            // SQLite may rebuild a shared-memory index it reads; it holds no data.
            if (suffix != "-shm") {
                EXPECT_TRUE(ReadBytes(aside + suffix) == bytes);
            }
        }

        EXPECT_TRUE(store.All().empty());
        EXPECT_TRUE(store.SetInt("fresh", 1));
        store.Close();
        // Left behind: the fresh store and the moved files. Looking at a file
        // whose header asks for WAL makes SQLite create an empty WAL and its
        // index beside it; those travel along, holding nothing.
        for (const std::string& name : dir_.Names()) {
            SCOPED_TRACE(name);
            if (name == "prefs.db") continue;
            const std::string suffix = name.substr(asides[0].size());
            ASSERT_EQ(name.substr(0, asides[0].size()), asides[0]);
            if (original.count(suffix)) continue;
            EXPECT_TRUE(suffix == "-wal" || suffix == "-shm");
            if (suffix == "-wal") {
                EXPECT_EQ(std::filesystem::file_size(dir_.File(name)), 0u);
            }
        }

        log.Clear();
        ASSERT_TRUE(store.Open(path_));
        EXPECT_EQ(store.GetInt("fresh"), 1);
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(PrefsRecoveryTest, RepeatedDamageKeepsEveryCopy) {
    std::vector<std::string> damaged;
    for (unsigned i = 0; i < 3; ++i) {
        damaged.push_back(RandomBytes(1000 + i, 10 + i));
        WriteBytes(path_, damaged.back());
        PrefsStore store;
        ASSERT_TRUE(store.Open(path_));
    }
    // Moved within the same second the copies share a timestamp and take a counter.
    std::vector<std::string> kept;
    for (const std::string& name : AsideNames(dir_)) kept.push_back(ReadBytes(dir_.File(name)));
    std::sort(kept.begin(), kept.end());
    std::sort(damaged.begin(), damaged.end());
    EXPECT_EQ(kept, damaged);
}

TEST_F(PrefsRecoveryTest, ZeroLengthFileIsAnEmptyStore) {
    WriteBytes(path_, "");
    LogCapture log;
    PrefsStore store;
    ASSERT_TRUE(store.Open(path_));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(AsideNames(dir_).empty());
    EXPECT_TRUE(store.SetString("name", "Tiger"));
    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(store.GetString("name"), "Tiger");
}

// A newer build's file stays exactly where and as it is, for that build to find.
TEST_F(PrefsRecoveryTest, FileFromANewerBuildIsRefusedAndLeftUntouched) {
    MakeStore(path_, 10);
    // Leaving WAL mode folds everything into the main file, the one file to compare.
    ASSERT_EQ(RawDb(path_).Exec("PRAGMA journal_mode = DELETE; PRAGMA user_version = 2;"), SQLITE_OK);
    const std::string bytes = ReadBytes(path_);
    ASSERT_EQ(RawDb(path_).Text("PRAGMA user_version"), "2");

    LogCapture log;
    PrefsStore store;
    EXPECT_FALSE(store.Open(path_));
    EXPECT_FALSE(store.IsOpen());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(path_), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("newer"), std::string::npos) << log.Lines()[0];
    EXPECT_TRUE(ReadBytes(path_) == bytes);
    EXPECT_TRUE(AsideNames(dir_).empty());
}

// The child's whole life: open, then write forever, telling the parent every
// number whose three writes have returned. Only the store, write(2) and _exit.
// It starts by completing the number the last child may have left half
// written, so that label + 1 >= counter holds across rounds.
[[noreturn]] void WriteUntilKilled(const std::string& path, int reportFd) {
    PrefsStore store;
    if (!store.Open(path)) _exit(2);
    for (int64_t i = store.GetInt("counter", 0);; ++i) {
        if (!store.SetInt("counter", int(i)) || !store.SetFloat("half", float(i) * 0.5f) ||
            !store.SetString("label", "n" + std::to_string(i)))
            _exit(3);
        if (write(reportFd, &i, sizeof i) != ssize_t(sizeof i)) _exit(4);
    }
}

// The last number reported before the pipe closed, or -1.
int64_t LastReported(int fd, int64_t* count) {
    int64_t last = -1;
    int64_t buffer[512];
    size_t carry = 0;
    for (;;) {
        const ssize_t n = read(fd, reinterpret_cast<char*>(buffer) + carry, sizeof buffer - carry);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        const size_t bytes = carry + size_t(n);
        const size_t whole = bytes / sizeof(int64_t);
        if (whole > 0) last = buffer[whole - 1];
        *count += int64_t(whole);
        carry = bytes % sizeof(int64_t);
        std::memmove(buffer, reinterpret_cast<char*>(buffer) + whole * sizeof(int64_t), carry);
    }
    return last;
}

TEST_F(PrefsRecoveryTest, ReturnedWritesSurviveSigkill) {
    constexpr unsigned kSeed = 20240611;
    constexpr int kRounds = 50;
    std::mt19937 rng(kSeed);
    std::uniform_int_distribution<int> delayMs(1, 30);
    int64_t previousCounter = 0;
    int64_t reportedTotal = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("seed " + std::to_string(kSeed) + ", round " + std::to_string(round));
        const int delay = delayMs(rng);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            WriteUntilKilled(path_, fds[1]);
        }
        close(fds[1]);
        usleep(useconds_t(delay) * 1000);
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer ended by itself, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        const int64_t reported = LastReported(fds[0], &reportedTotal);
        close(fds[0]);

        // Look with a plain connection first: the store would move a damaged file aside.
        ASSERT_EQ(RawDb(path_).Text("PRAGMA integrity_check"), "ok");

        LogCapture log;
        PrefsStore store;
        ASSERT_TRUE(store.Open(path_));
        EXPECT_TRUE(log.Lines().empty());
        const int64_t counter = store.GetInt("counter", 0);
        const int64_t half = int64_t(store.GetFloat("half", 0.0f) * 2.0f);
        const std::string label = store.GetString("label", "n0");
        ASSERT_EQ(label[0], 'n');
        const int64_t labelled = std::stoll(label.substr(1));
        // Written in the order counter, half, label; each one returned before the report.
        EXPECT_GE(labelled, reported);
        EXPECT_GE(half, labelled);
        EXPECT_GE(counter, half);
        EXPECT_LE(counter, labelled + 1);
        EXPECT_GE(counter, previousCounter);
        previousCounter = counter;
    }
    EXPECT_GT(reportedTotal, 0) << "the writer was always killed before its first write";
    EXPECT_TRUE(AsideNames(dir_).empty());
}

}  // namespace
}  // namespace engine
