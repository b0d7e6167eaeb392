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
// - Write-through: a Set/Delete returns only after SQLite committed the change
//   (WAL journal, synchronous=NORMAL). A write that returned survives the
//   process being killed at any moment; a power cut may lose the last few
//   writes but never leaves a damaged file.
// - The in-memory copy is filled at Open and changed only after a write has
//   committed, so it always matches the file. A write that fails (disk full,
//   read-only media) logs one line, returns false and changes nothing.
// - Setting a key to the value it already holds (same type, same bits) is a
//   no-op that returns true: that value is already committed.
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
// - Unusable for now (folder cannot be created, file or folder read-only,
//   locked by another process, I/O error): Open returns false with one line
//   and touches nothing, since the file itself may be fine.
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
    bool IsOpen() const { return db_ != nullptr; }
    // The open file's path; empty while closed.
    const std::string& Path() const { return path_; }

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    bool HasKey(std::string_view key) const;

    // Each returns true once the change is committed; false (one log line,
    // nothing changed) if the store is closed or the write failed.
    bool SetInt(std::string_view key, int value);
    // NaN is refused: SQLite would store it as NULL.
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    // Deleting a missing key succeeds.
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Every entry, sorted by key (byte order), for the game's state dump.
    std::vector<Entry> All() const;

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
    bool Write(std::string_view key, Value value);
    // Runs a bound write statement; `key` (absent for DeleteAll) names it in the log.
    bool StepWrite(sqlite3_stmt* stmt, const char* verb, std::optional<std::string_view> key);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::string path_;
    Cache cache_;
};

}  // namespace engine
