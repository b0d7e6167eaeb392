// Values, types, persistence and the ways a write or an open can fail.
#include "engine/storage/PrefsStore.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "tests/engine_storage/StorageTestFiles.h"

namespace engine {
namespace {

using test::RawDb;
using test::TempDir;
using Type = PrefsStore::Type;

// Adds nothing to the shared fixture; it only gives these tests their own suite name. The tests
// work on path_, the store's file, and dir_, the folder around it.
class PrefsStoreTest : public test::StoreFixture {};

TEST_F(PrefsStoreTest, ValuesRoundTripAndSurviveReopen) {
    // The length is given because the plain char pointer constructor would stop at the NUL and
    // leave just "a". Reading all three bytes back shows that strings are stored by length.
    const std::string withNul("a\0b", 3);
    // At 100000 bytes the value is larger than SQLite's biggest page, 65536 bytes, so it cannot
    // fit on one page.
    const std::string big(100000, 'x');
    {
        // The inner block destroys this store before the next one opens the file, since a second
        // store on a file still held is refused.
        PrefsStore store;
        ASSERT_TRUE(store.Open(path_));
        EXPECT_TRUE(store.IsOpen());
        EXPECT_EQ(store.Path(), path_);
        EXPECT_TRUE(store.SetInt("int.max", INT_MAX));
        EXPECT_TRUE(store.SetInt("int.min", INT_MIN));
        EXPECT_TRUE(store.SetInt("int.zero", 0));
        EXPECT_TRUE(store.SetFloat("float.third", 1.0f / 3.0f));
        EXPECT_TRUE(store.SetFloat("float.inf", std::numeric_limits<float>::infinity()));
        EXPECT_TRUE(store.SetFloat("float.negzero", -0.0f));
        EXPECT_TRUE(store.SetFloat("float.tiny", std::numeric_limits<float>::denorm_min()));
        EXPECT_TRUE(store.SetString("str.empty", ""));
        EXPECT_TRUE(store.SetString("str.utf8", "Grüße, 世界 🐾"));
        EXPECT_TRUE(store.SetString("str.nul", withNul));
        EXPECT_TRUE(store.SetString("str.big", big));
        EXPECT_TRUE(store.SetString("", "empty key"));
        EXPECT_TRUE(store.SetString("key with 'quotes' and ; semicolons", "v"));
    }
    PrefsStore store;
    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(store.GetInt("int.max"), INT_MAX);
    EXPECT_EQ(store.GetInt("int.min"), INT_MIN);
    // The default differs from the stored value, so a lost key would read as 5 and fail. The empty
    // string below is checked the same way.
    EXPECT_EQ(store.GetInt("int.zero", 5), 0);
    // SQLite keeps a REAL as a double. Float to double and back is exact, so plain equality holds
    // even for a third.
    EXPECT_EQ(store.GetFloat("float.third"), 1.0f / 3.0f);
    EXPECT_EQ(store.GetFloat("float.inf"), std::numeric_limits<float>::infinity());
    // Negative zero compares equal to zero, so the sign bit is tested instead. The default is
    // positive and would fail here.
    EXPECT_TRUE(std::signbit(store.GetFloat("float.negzero", 1.0f)));
    EXPECT_EQ(store.GetFloat("float.tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_TRUE(store.HasKey("str.empty"));
    EXPECT_EQ(store.GetString("str.empty", "default"), "");
    EXPECT_EQ(store.GetString("str.utf8"), "Grüße, 世界 🐾");
    EXPECT_EQ(store.GetString("str.nul"), withNul);
    EXPECT_EQ(store.GetString("str.big"), big);
    EXPECT_EQ(store.GetString(""), "empty key");
    EXPECT_EQ(store.GetString("key with 'quotes' and ; semicolons"), "v");
    EXPECT_EQ(store.All().size(), 13u);
}

TEST_F(PrefsStoreTest, AllIsSortedByKeyWithTypes) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(path_));
    store.SetString("zeta", "last");
    store.SetInt("alpha", 1);
    store.SetFloat("Mid", 0.5f);
    store.SetInt("beta", 2);
    store.SetString("beta", "now text");  // a key changes type when set with another

    // The order is by byte, not by alphabet: 'M' is 0x4D and 'a' is 0x61, so "Mid" comes before
    // "alpha". "beta" appears once, with the type and value it was given last.
    const std::vector<PrefsStore::Entry> expected = {
        {"Mid", Type::Float, 0.5},
        {"alpha", Type::Int, int64_t(1)},
        {"beta", Type::String, std::string("now text")},
        {"zeta", Type::String, std::string("last")},
    };
    // The first pass compares what the running store holds, then the Open at the end of the loop
    // body loads the file again, so the second pass compares what was saved.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "live" : "after reopen");
        const auto all = store.All();
        ASSERT_EQ(all.size(), expected.size());
        for (size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(all[i].key, expected[i].key);
            EXPECT_EQ(all[i].type, expected[i].type);
            EXPECT_EQ(all[i].value, expected[i].value);
        }
        ASSERT_TRUE(store.Open(path_));  // Open on an open store closes it first
    }
}

// Reads across types, with the defaults -1 / -1.5 / "def".
TEST_F(PrefsStoreTest, ReadingAnotherTypeConvertsNumbersOnly) {
    struct Case {
        const char* name;
        // Puts the key "k" into the state under test. The three fields below are what the getters
        // must then return for it.
        std::function<void(PrefsStore&)> set;
        int asInt;
        float asFloat;
        const char* asString;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Floats read as int are cut toward zero, so 2.75 gives 2 and -2.75 gives -2. Those beyond the
    // int range stop at its ends: 3e9 gives 2147483647. Strings are not parsed, so "12" read as a
    // number yields the default, and a number read as a string yields "def".
    const Case cases[] = {
        {"int", [](PrefsStore& s) { s.SetInt("k", 7); }, 7, 7.0f, "def"},
        {"negative int", [](PrefsStore& s) { s.SetInt("k", -3); }, -3, -3.0f, "def"},
        {"float", [](PrefsStore& s) { s.SetFloat("k", 2.75f); }, 2, 2.75f, "def"},
        {"negative float truncates", [](PrefsStore& s) { s.SetFloat("k", -2.75f); }, -2, -2.75f, "def"},
        {"huge float clamps", [](PrefsStore& s) { s.SetFloat("k", 3e9f); }, INT_MAX, 3e9f, "def"},
        {"huge negative float clamps", [](PrefsStore& s) { s.SetFloat("k", -3e9f); }, INT_MIN, -3e9f, "def"},
        {"infinity clamps", [&](PrefsStore& s) { s.SetFloat("k", inf); }, INT_MAX, inf, "def"},
        {"numeric string", [](PrefsStore& s) { s.SetString("k", "12"); }, -1, -1.5f, "12"},
        {"empty string", [](PrefsStore& s) { s.SetString("k", ""); }, -1, -1.5f, ""},
        {"missing", [](PrefsStore&) {}, -1, -1.5f, "def"},
        {"deleted",
         [](PrefsStore& s) {
             s.SetInt("k", 1);
             s.DeleteKey("k");
         },
         -1, -1.5f, "def"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefsStore store;
        ASSERT_TRUE(store.Open(path_));
        // The file outlives the store of each round, so without this the "missing" case would find
        // the "k" left by the case before it.
        ASSERT_TRUE(store.DeleteAll());
        c.set(store);
        EXPECT_EQ(store.GetInt("k", -1), c.asInt);
        EXPECT_EQ(store.GetFloat("k", -1.5f), c.asFloat);
        EXPECT_EQ(store.GetString("k", "def"), c.asString);
    }
}

// The file holds 64-bit integers; another tool may have written one that an int cannot hold.
TEST_F(PrefsStoreTest, WideIntegersFromTheFileClampForIntReads) {
    { ASSERT_TRUE(PrefsStore().Open(path_)); }
    {
        RawDb raw(path_);
        // The number is 2 to the power 40, far outside a 32-bit int. The 1 in each row is the type
        // code for an integer.
        ASSERT_EQ(
            raw.Exec("INSERT INTO prefs VALUES('wide', 1, 1099511627776), ('wide.neg', 1, -1099511627776)"),
            SQLITE_OK);
    }
    PrefsStore store;
    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(store.GetInt("wide"), INT_MAX);
    EXPECT_EQ(store.GetInt("wide.neg"), INT_MIN);
    // A power of two fits a float exactly, so the wide value reads as a float without loss while
    // the int read above is clamped.
    EXPECT_EQ(store.GetFloat("wide"), 1099511627776.0f);
    // "wide" is a prefix of "wide.neg" and sorts first, so index 0 is the positive row. All()
    // hands out the full 64-bit value; the clamping belongs to GetInt.
    EXPECT_EQ(store.All()[0].value, PrefsStore::Value(int64_t(1099511627776)));
}

TEST_F(PrefsStoreTest, DeletesPersist) {
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(path_));
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        EXPECT_TRUE(store.DeleteKey("b"));
        // Deleting a key that does not exist counts as success, because the wanted state already
        // holds.
        EXPECT_TRUE(store.DeleteKey("never there"));
        EXPECT_FALSE(store.HasKey("b"));
    }
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(path_));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetInt("c"), 3);
        EXPECT_TRUE(store.DeleteAll());
        EXPECT_TRUE(store.All().empty());
    }
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(path_));
        EXPECT_TRUE(store.All().empty());
    }
    // Counted through a plain connection after the stores are closed, to show that the rows are
    // gone from the table and not merely absent from the store's own view.
    EXPECT_EQ(RawDb(path_).Text("SELECT count(*) FROM prefs"), "0");
}

// The file as another tool sees it: one row per key with its type code,
// values in their own SQLite types, and the schema version.
TEST_F(PrefsStoreTest, FileLayoutIsReadableByOtherTools) {
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(path_));
        ASSERT_TRUE(store.SetInt("level", 12));
        ASSERT_TRUE(store.SetFloat("volume", 0.25f));
        ASSERT_TRUE(store.SetString("name", "Tiger"));
    }
    RawDb raw(path_);
    // Builds one word per row as key=type:sqlite type:value, with the inner query fixing the
    // order. "level=1:integer:12" is a key with type code 1 for int; 2 stands for float and 3 for
    // string. 0.25 is exact in binary, so its text has no stray digits.
    EXPECT_EQ(raw.Text("SELECT group_concat(key || '=' || type || ':' || typeof(value) || ':' || value, ' ') "
                       "FROM (SELECT * FROM prefs ORDER BY key)"),
              "level=1:integer:12 name=3:text:Tiger volume=2:real:0.25");
    // WAL mode is recorded in the database file itself, so a new connection still reports it after
    // the store has closed.
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.Text("PRAGMA user_version"), "1");
}

// The open store owns its file; a second one would write behind its cache.
TEST_F(PrefsStoreTest, SecondStoreOnTheSameFileIsRefused) {
    PrefsStore owner;
    ASSERT_TRUE(owner.Open(path_));
    ASSERT_TRUE(owner.SetInt("k", 1));
    {
        LogCapture log;
        PrefsStore second;
        EXPECT_FALSE(second.Open(path_));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(path_), std::string::npos) << log.Lines()[0];
        EXPECT_TRUE(log.Contains("locked")) << log.Lines()[0];
    }
    // The failed attempt must not disturb the owner: its next write succeeds, and the later store
    // finds that value.
    EXPECT_TRUE(owner.SetInt("k", 2));
    owner.Close();
    PrefsStore later;
    ASSERT_TRUE(later.Open(path_));
    EXPECT_EQ(later.GetInt("k"), 2);
}

TEST_F(PrefsStoreTest, ClosedStoreReadsDefaultsAndRefusesWrites) {
    PrefsStore never;
    PrefsStore closed;
    ASSERT_TRUE(closed.Open(path_));
    ASSERT_TRUE(closed.SetInt("k", 5));
    closed.Close();
    for (PrefsStore* store : {&never, &closed}) {
        SCOPED_TRACE(store == &never ? "never opened" : "closed");
        EXPECT_FALSE(store->IsOpen());
        EXPECT_EQ(store->Path(), "");
        EXPECT_EQ(store->GetInt("k", -1), -1);
        EXPECT_FALSE(store->HasKey("k"));
        EXPECT_TRUE(store->All().empty());
        // The capture begins after the reads, so the three expected lines belong to the three
        // refused calls, one for each.
        LogCapture log;
        EXPECT_FALSE(store->SetInt("k", 6));
        EXPECT_FALSE(store->DeleteKey("k"));
        EXPECT_FALSE(store->DeleteAll());
        EXPECT_EQ(log.Lines().size(), 3u);
    }
    // Opening the file once more shows that the refused calls were not queued for later: it still
    // holds 5, not 6, and was not emptied.
    PrefsStore store;
    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(store.GetInt("k"), 5);
}

TEST_F(PrefsStoreTest, NanIsRefusedAndTheOldValueKept) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(path_));
    ASSERT_TRUE(store.SetFloat("volume", 0.5f));
    LogCapture log;
    // SQLite turns a bound NaN into NULL, which would not come back as a float, so the value has
    // to be refused beforehand. The old 0.5 must remain both in memory and, after the reopen, in
    // the file.
    EXPECT_FALSE(store.SetFloat("volume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(log.Count("volume"), 1);
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
}

TEST_F(PrefsStoreTest, OpenFailsWithOneLineWhenThePlaceIsUnusable) {
    test::WriteBytes(dir_.File("plainfile"), "not a folder");
    std::filesystem::create_directory(dir_.File("adir"));
    struct Case {
        const char* name;
        std::string path;
    };
    // In the first case a plain file stands where a folder would have to be created; in the second
    // the path itself is a folder, which cannot be opened as a database.
    const Case cases[] = {
        {"parent is a file", dir_.File("plainfile/sub/prefs.db")},
        {"path is a folder", dir_.File("adir")},
        {"empty path", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefsStore store;
        LogCapture log;
        EXPECT_FALSE(store.Open(c.path));
        EXPECT_FALSE(store.IsOpen());
        ASSERT_EQ(log.Lines().size(), 1u);
        // Searching for an empty string succeeds in any text, so for the empty path the check
        // looks for the words "empty path" instead.
        EXPECT_NE(log.Lines()[0].find(c.path.empty() ? "empty path" : c.path), std::string::npos)
            << log.Lines()[0];
    }
    EXPECT_EQ(test::ReadBytes(dir_.File("plainfile")), "not a folder");
}

// Makes writes past `bytes` fail with EFBIG for the life of the object: the
// nearest thing to a full disk that works without mounting one, even as root.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        // By default SIGXFSZ ends the process. It is ignored before the limit drops, so that an
        // oversized write returns an error the store can handle.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        // Only the soft limit is lowered. The hard limit stays, which lets the destructor raise
        // the soft one again without root rights.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // The limit goes back first, then the handler. The other way round, a write in between
        // could meet the low limit with the deadly default action in place.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// A refused write must not cost the player the change: the game plays on
// with it, and once the disk takes writes again everything that waited is
// saved, the refused change included.
TEST_F(PrefsStoreTest, RefusedWritesStayInMemoryAndAreSavedOnceTheDiskTakesThem) {
    // One MiB, 32 times the 32 KiB limit used below, so saving it cannot stay under the limit.
    const std::string huge(1 << 20, 'h');
    struct Case {
        const char* name;
        std::function<bool(PrefsStore&)> write;
        std::function<void(PrefsStore&)> expect;  // what memory and, later, the file hold
    };
    const Case cases[] = {
        {"replace a value", [&](PrefsStore& s) { return s.SetString("name", huge); },
         [&](PrefsStore& s) {
             EXPECT_TRUE(s.GetString("name") == huge) << "the huge value was not kept";
             EXPECT_EQ(s.GetInt("filler.7"), 7);
         }},
        {"add a key", [&](PrefsStore& s) { return s.SetString("new", huge); },
         [&](PrefsStore& s) {
             EXPECT_TRUE(s.GetString("new") == huge) << "the huge value was not kept";
             EXPECT_EQ(s.GetString("name"), "Tiger");
         }},
        {"delete all", [](PrefsStore& s) { return s.DeleteAll(); },
         [](PrefsStore& s) {
             EXPECT_FALSE(s.HasKey("name"));
             EXPECT_FALSE(s.HasKey("filler.7"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the folder as well, so each case starts from nothing; Open has to create the
        // folder again.
        std::filesystem::remove_all(dir_.Path());
        PrefsStore store;
        ASSERT_TRUE(store.Open(path_));
        ASSERT_TRUE(store.SetString("name", "Tiger"));
        // Gives "delete all" a sizeable table to clear, and makes "filler.7" a witness that a
        // refused write leaves unrelated keys alone.
        for (int i = 0; i < 3000; ++i) ASSERT_TRUE(store.SetInt("filler." + std::to_string(i), i));

        LogCapture log;
        {
            FileSizeLimit limit(32 * 1024);
            EXPECT_FALSE(c.write(store));
            // A level's worth of coin updates while the disk still refuses.
            for (int coins = 1; coins <= 105; ++coins) EXPECT_FALSE(store.SetInt("coins", coins));
        }
        // The limit is lifted, but no write has been made since, so these values can only come
        // from memory. The same checks run again after the reopen, then against the file.
        c.expect(store);
        EXPECT_EQ(store.GetInt("coins"), 105);
        // One refused change and 105 coin updates make 106 failed writes, yet a single line.
        ASSERT_EQ(log.Lines().size(), 1u) << "one line when saving starts failing, not one per write";
        EXPECT_NE(log.Lines()[0].find(path_), std::string::npos) << log.Lines()[0];

        // This small write also carries the waiting changes to the file, which is why it can
        // report success and why the second line appears here.
        EXPECT_TRUE(store.SetInt("after", 1));  // the disk takes writes again
        EXPECT_EQ(log.Lines().size(), 2u) << "one line when saving works again";
        ASSERT_TRUE(store.Open(path_));
        c.expect(store);
        EXPECT_EQ(store.GetInt("coins"), 105);
        EXPECT_EQ(store.GetInt("after"), 1);
        store.Close();
        EXPECT_EQ(RawDb(path_).Text("PRAGMA integrity_check"), "ok");
    }
}

// The full disk as the file layer reports it (SQLITE_FULL), with the reason
// kept for the game to show, retries that stay quiet, and a close that says
// what it could not save.
TEST_F(PrefsStoreTest, FullDiskIsNamedRetriedAndSavedInOneGoWhenSpaceIsBack) {
    // The switch is static, not tied to one store. Resetting it in a destructor keeps it from
    // leaking into later tests when an ASSERT leaves the block early.
    struct FullDisk {
        FullDisk() { PrefsStore::SimulateFullDisk(true); }
        ~FullDisk() { PrefsStore::SimulateFullDisk(false); }
    };
    PrefsStore store;
    ASSERT_TRUE(store.Open(path_));
    ASSERT_TRUE(store.SetInt("CurrentLevel", 1));
    ASSERT_TRUE(store.SetInt("PlayerCoin", 100));
    ASSERT_TRUE(store.SetString("gone", "x"));
    EXPECT_FALSE(store.SavingFails());
    {
        LogCapture log;
        FullDisk full;
        EXPECT_FALSE(store.SetInt("CurrentLevel", 2));
        EXPECT_FALSE(store.SetInt("PlayerCoin", 135));
        EXPECT_FALSE(store.DeleteKey("gone"));
        // Memory already holds 135, but the file still has 100. Returning true because nothing
        // changed would claim a save that has not happened.
        EXPECT_FALSE(store.SetInt("PlayerCoin", 135)) << "the same value still waits";
        EXPECT_TRUE(store.SavingFails());
        EXPECT_EQ(store.SaveProblem(), "the disk is full");
        // Four calls were refused, but the count goes by key: CurrentLevel, PlayerCoin with its
        // two writes, and the delete of "gone".
        EXPECT_EQ(store.PendingCount(), 3u);
        EXPECT_FALSE(store.RetryPending());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("the disk is full")) << log.Lines()[0];
        // The line names the key whose write failed first. The later failures and the retry add no
        // line of their own.
        EXPECT_TRUE(log.Contains("'CurrentLevel'")) << log.Lines()[0];
    }
    {
        LogCapture log;
        // The simulated full disk ended with the block above, so one call now saves the two values
        // and the delete together.
        EXPECT_TRUE(store.RetryPending());
        EXPECT_FALSE(store.SavingFails());
        EXPECT_EQ(store.SaveProblem(), "");
        EXPECT_EQ(store.PendingCount(), 0u);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("works again")) << log.Lines()[0];
    }
    store.Close();
    {
        RawDb raw(path_);
        EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'CurrentLevel'"), "2");
        EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'PlayerCoin'"), "135");
        EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs WHERE key = 'gone'"), "0");
    }

    // Closing while the disk is still full: the file keeps its last saved
    // state and one line says how much of the session is lost.
    ASSERT_TRUE(store.Open(path_));
    {
        LogCapture log;
        FullDisk full;
        EXPECT_FALSE(store.SetInt("CurrentLevel", 3));
        EXPECT_FALSE(store.SetInt("PlayerCoin", 170));
        store.Close();
        // The first line comes from the first refused write, the second from Close, which runs
        // while the disk is still full. The two changes are levels 1 to 3 apart from the file:
        // CurrentLevel and PlayerCoin.
        ASSERT_EQ(log.Lines().size(), 2u);
        EXPECT_TRUE(log.Contains("2 changes could not be saved")) << log.Lines()[1];
    }
    ASSERT_TRUE(store.Open(path_));
    // These are the values saved by the earlier retry; 3 and 170 were lost with the close.
    EXPECT_EQ(store.GetInt("CurrentLevel"), 2);
    EXPECT_EQ(store.GetInt("PlayerCoin"), 135);
}

// Runs `body` in a child process as an ordinary user: root writes through any
// permission bits, so a read-only file is only read-only to someone else.
// Returns the child's report: empty when every check passed.
std::string RunAsOrdinaryUser(const std::function<std::string()>& body, bool* skipped) {
    *skipped = false;
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        close(fds[0]);
        std::string report;
        int code = 0;
        // The groups and the group id are dropped before the user id, because once setuid has
        // succeeded the process may no longer change them. 65534 is the usual id of nobody. A
        // caller who is not root runs the body as is.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
            report = std::string("cannot become the user nobody: ") + std::strerror(errno);
            // Exit code 77 tells the parent to skip the test, as opposed to a report of failed
            // checks.
            code = 77;
        } else {
            report = body();
        }
        if (!report.empty() && write(fds[1], report.data(), report.size()) < 0) code = 1;
        // _exit leaves without running the exit handlers or flushing the buffers copied from the
        // parent, and keeps the child from returning into the test runner.
        _exit(code);
    }
    // While the parent holds a write end open, the read loop below would never see the end of the
    // pipe.
    close(fds[1]);
    std::string report;
    char buffer[512];
    // Drained before waitpid: a report larger than the pipe's buffer would block the child while
    // the parent waited for it to exit.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) *skipped = true;
    // A child that died may have sent nothing, and an empty report means success, so its death is
    // added to the text.
    if (!WIFEXITED(status)) report += " (the child did not finish)";
    return report;
}

// A file or folder the player may not write: the saved values are read, the
// reason is named in plain words (never "disk I/O error"), changes wait in
// memory, and they are saved once the place is writable again.
TEST_F(PrefsStoreTest, ReadOnlyFileOpensWithItsValuesAndSaysWhyItCannotBeWritten) {
    struct Case {
        const char* name;
        std::string target;  // made read-only by the ordinary user, who owns it
        const char* reason;
    };
    // A read-only folder is enough to stop saving even if the file is writable, because in WAL
    // mode SQLite needs to create its companion files beside the database.
    const Case cases[] = {
        {"file is read-only", path_, "the file is read-only"},
        {"folder is read-only", dir_.Path(), "the folder is read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Closed at the end of this block, before the fork below, since an SQLite connection
            // must not be carried into a child process.
            PrefsStore store;
            ASSERT_TRUE(store.Open(path_));
            ASSERT_TRUE(store.SetInt("CurrentLevel", 7));
            ASSERT_TRUE(store.SetString("SelectedAnimal", "01005"));
        }
        // Both are handed to user 65534 while the test still has the right to do so; the child
        // must own the target to change its mode.
        for (const std::string& p : {dir_.Path(), path_}) ASSERT_EQ(chown(p.c_str(), 65534, 65534), 0);

        bool skipped = false;
        const std::string report = RunAsOrdinaryUser(
            [&]() -> std::string {
                std::string failures;
                // Failures are gathered as text because a gtest failure recorded in the child
                // would stay in the child's memory and not reach the parent.
                const auto check = [&](bool ok, const std::string& what) {
                    if (!ok) failures += what + "; ";
                };
                const mode_t writable = c.target == path_ ? 0644 : 0755;
                // Masking with 0555 clears the write bits: 0644 becomes 0444 for the file, 0755
                // becomes 0555 for the folder.
                check(chmod(c.target.c_str(), writable & 0555) == 0, "chmod");
                PrefsStore store;
                LogCapture log;
                check(store.Open(path_), "Open should read a read-only store");
                check(store.GetInt("CurrentLevel") == 7, "saved level not read");
                check(store.GetString("SelectedAnimal") == "01005", "saved animal not read");
                check(store.SaveProblem() == c.reason, "problem is '" + store.SaveProblem() + "'");
                check(log.Lines().size() == 1, std::to_string(log.Lines().size()) + " log lines");
                for (const std::string& line : log.Lines()) {
                    check(line.find("cannot be written") != std::string::npos &&
                              line.find(c.reason) != std::string::npos,
                          "line: " + line);
                    check(line.find("I/O error") == std::string::npos, "line: " + line);
                }
                // The change is refused by the file but kept in memory, and a retry fails too
                // until the mode is put back below. The store stays open throughout, so the later
                // retry must find the place writable without a reopen.
                check(!store.SetInt("CurrentLevel", 8), "write reported saved");
                check(store.GetInt("CurrentLevel") == 8, "write not kept in memory");
                check(!store.RetryPending(), "retry saved into a read-only place");
                check(chmod(c.target.c_str(), writable) == 0, "chmod back");
                check(store.RetryPending(), "retry did not save once writable");
                check(!store.SavingFails(), "still failing: " + store.SaveProblem());
                store.Close();
                // Open on the open or closed store loads from the file, so 8 here proves that the
                // retry reached the disk.
                check(store.Open(path_) && store.GetInt("CurrentLevel") == 8, "level 8 not in the file");
                check(store.GetString("SelectedAnimal") == "01005", "animal lost");
                return failures;
            },
            &skipped);
        if (skipped) GTEST_SKIP() << report;
        EXPECT_EQ(report, "");
        // The next case needs an empty folder with ordinary permissions, owned by the test's own
        // user again.
        std::filesystem::remove_all(dir_.Path());
        std::filesystem::create_directories(dir_.Path());
    }
}

// A new store in a folder the player may not write cannot be started: the
// line says why, in plain words.
TEST_F(PrefsStoreTest, NewStoreInAReadOnlyFolderIsRefusedWithTheReason) {
    ASSERT_EQ(chown(dir_.Path().c_str(), 65534, 65534), 0);
    bool skipped = false;
    const std::string report = RunAsOrdinaryUser(
        [&]() -> std::string {
            if (chmod(dir_.Path().c_str(), 0555) != 0) return "chmod";
            PrefsStore store;
            LogCapture log;
            const bool opened = store.Open(path_);
            // The mode is restored before any of the returns below, so that a failed check does
            // not leave a read-only folder behind. The result of Open is kept in a variable for
            // that reason.
            chmod(dir_.Path().c_str(), 0755);
            if (opened) return "opened";
            if (log.Lines().size() != 1) return std::to_string(log.Lines().size()) + " lines";
            if (!log.Contains("the folder is read-only")) return "line: " + log.Lines()[0];
            return "";
        },
        &skipped);
    if (skipped) GTEST_SKIP() << report;
    EXPECT_EQ(report, "");
}

}  // namespace
}  // namespace engine
