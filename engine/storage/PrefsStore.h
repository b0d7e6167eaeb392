#pragma once
// The player's preferences and small game state: a typed key-value store kept
// in one SQLite file, with every value also held in memory so reads cost no SQL.
//
// Contract
// - Single-threaded: one instance, used from the main thread only. The store
//   takes no locks of its own and opens SQLite without its mutexes. The app
//   owns the instance; there is no process-wide accessor.
// - One owner per file: an open store holds SQLite's exclusive lock until
//   Close, so another store or tool opening the same file (a second copy of
//   the game) is refused after a short wait instead of writing behind this
//   store's in-memory copy. Inspect the file with other tools while it is closed.
//   (A file opened read-only is only read at Open and holds no lock after.)
// - Write-through: a Set/Delete returns true only after SQLite committed the
//   change (WAL journal, synchronous=NORMAL). A write that returned true
//   survives the process being killed at any moment; a power cut may lose the
//   last few writes but never leaves a damaged file.
// - Memory is the truth while the disk refuses: a write always changes the
//   in-memory copy, so the game goes on with the value it just set. When the
//   disk refuses it (full, read-only, an I/O error) the change waits in memory
//   and the write returns false. From then on every write, and RetryPending,
//   tries to commit all waiting changes together in one transaction, so the
//   file only ever holds the state of some moment of play, never a mix. The
//   first refusal logs one line with the reason in plain words (also kept in
//   SaveProblem for the game to show); the first commit that works again logs
//   one line; the refusals in between are quiet. Close makes a last attempt
//   and names how many changes are lost if it fails.
// - Setting a key to the value it already holds (same type, same bits) is a
//   no-op; it returns true unless that value still waits to be saved.
//
// Reading a key stored with another type:
//   stored \ read   GetInt                 GetFloat        GetString
//   int             value (clamped to int) value           default
//   float           truncated toward zero, value           default
//                   clamped to int
//   string          default                default         value
// A number is never turned into text nor text into a number: a string read as
// a number returns the default, and a number read as a string returns the default.
//
// Files this store will not use
// - Damaged (not a database, fails quick_check, not our schema, a row whose
//   value does not match its type): moved aside together with its -wal, -shm
//   and -journal to "<path>.damaged-YYYYMMDD-HHMMSS" (plus "-2", "-3", ... if
//   that name is taken), one line names both paths, and a fresh store starts.
//   The player's bytes are kept, never overwritten.
// - Written by a newer build (schema version above ours): Open refuses, logs
//   one line and leaves the file exactly as it was, so that the newer build
//   still finds the player's data. Moving it aside would hide it from that build.
// - Not writable (the file or its folder is read-only, a read-only disk):
//   Open reads the player's values without writing a byte, logs one line
//   saying why the file cannot be written and returns true with saving
//   failing (SaveProblem); RetryPending and later writes check whether it has
//   become writable and then save what waits.
// - Unusable for now (folder cannot be created or is read-only for a new
//   file, locked by another process, I/O error): Open returns false with one
//   line and touches nothing, since the file itself may be fine.
// - A zero-length file is an empty database to SQLite and becomes a fresh store.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsStore {
  public:
    // Stored in the file's type column; the numbers are part of the file format.
    enum class Type : int { Int = 1, Float = 2, String = 3 };
    using Value = std::variant<int64_t, double, std::string>;

    struct Entry {
        std::string key;
        Type type;
        Value value;
    };

    // The schema version this build writes and understands (PRAGMA user_version).
    static constexpr int kSchemaVersion = 1;

    PrefsStore() = default;
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Opens (creating the parent folder and the file if missing). Closes the
    // store first if it was open. On failure returns false having logged one line.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return open_; }
    // The open file's path; empty while closed.
    const std::string& Path() const { return path_; }

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    bool HasKey(std::string_view key) const;

    // Each returns true once the change is committed. False if the store is
    // closed (one log line, nothing changed) or the disk refused: then the
    // value is already in memory and waits to be saved (see the contract).
    bool SetInt(std::string_view key, int value);
    // NaN is refused: SQLite would store it as NULL.
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    // Deleting a missing key succeeds.
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Every entry, sorted by key (byte order), for the game's state dump.
    std::vector<Entry> All() const;

    // Why changes cannot be saved, in plain words ("the disk is full");
    // empty while saving works.
    const std::string& SaveProblem() const { return problem_; }
    bool SavingFails() const { return !problem_.empty(); }
    // Changes held in memory that the file does not have yet (a DeleteAll counts one).
    size_t PendingCount() const { return pending_.size() + (pendingDeleteAll_ ? 1 : 0); }
    // Tries to commit every waiting change in one transaction; true when
    // nothing waits any more. The app calls it on a schedule, so changes are
    // saved soon after space is back even when the player changes nothing.
    bool RetryPending();

    // Plays a full disk for every store of the process: while set, each write
    // to the store's files fails the way it fails on a full disk. For
    // scripted runs and tests ("disk full" in an input script).
    static void SimulateFullDisk(bool full);

  private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using Cache = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    struct Attempt;
    Attempt Attach(const std::string& path);
    void Detach();
    const Value* Find(std::string_view key) const;
    Attempt AttachReadOnly(const std::string& path);
    Attempt CheckAndLoad(bool writable);
    // The change of a key: a value to store, or nullopt to delete it.
    using Change = std::optional<Value>;
    bool Write(std::string_view key, Change change);
    // Commits every waiting change in one transaction (reconnecting first
    // when the file was read-only); logs the return of saving.
    bool Flush();
    bool Reconnect();
    // Runs one bound write statement; SQLITE_DONE or the error code.
    int Step(sqlite3_stmt* stmt);
    int BindChange(std::string_view key, const Change& change);
    // Enters the failing state: one log line naming what was being saved.
    void StartFailing(const std::string& what, const std::string& reason);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::string path_;
    bool open_ = false;  // also while read-only, when db_ is closed after loading
    Cache cache_;
    // Changes the file does not have yet, by key; a DeleteAll comes first.
    std::unordered_map<std::string, Change, KeyHash, std::equal_to<>> pending_;
    bool pendingDeleteAll_ = false;
    std::string problem_;
};

}  // namespace engine
