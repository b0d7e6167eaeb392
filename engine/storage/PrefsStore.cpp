#include "engine/storage/PrefsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/DiskVfs.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Another process holding the file (a second copy of the game) gets a short
// wait, not a frozen main thread.
constexpr int kBusyTimeoutMs = 250;

// The files SQLite keeps beside a database; they travel with it when it is moved aside.
constexpr const char* kCompanionSuffixes[] = {"", "-wal", "-shm", "-journal"};

// Table and version are written in one transaction, so a process killed halfway leaves an empty
// database that the next Attach sets up again. The value column has no declared type, so SQLite
// keeps integers, floats and text as they were bound, which the load in Attach depends on.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
// Ties the number inside the SQL text to the constant: raising one without the other stops the
// build.
static_assert(PrefsStore::kSchemaVersion == 1, "kCreateSchema writes version 1");

// What an operating-system error means for a file we want to write.
std::string ErrnoReason(int e, bool folder) {
    switch (e) {
        case ENOSPC:
            return "the disk is full";
        case EDQUOT:
            return "the disk quota is used up";
        case EROFS:
            return "the disk is read-only";
        case EACCES:
        case EPERM:
            return folder ? "the folder is read-only" : "the file is read-only";
        case EFBIG:
            return "the file has reached the largest size allowed";
        case EIO:
            return "the disk reported a read or write error";
        case ENOENT:
            return "the file or its folder is missing";
        default:
            return e ? std::strerror(e) : "the disk reported an error";
    }
}

// SQLite's result in the words a player or a support person understands.
// SQLite's own text ("disk I/O error") names the layer, not the cause.
std::string PlainReason(sqlite3* db, int rc) {
    const int e = db ? sqlite3_system_errno(db) : 0;
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_READONLY:
            if (rc == SQLITE_READONLY_DIRECTORY) return "the folder is read-only";
            if (rc == SQLITE_READONLY_DBMOVED) return "the file was moved or deleted while in use";
            return e == EROFS ? "the disk is read-only" : "the file is read-only";
        case SQLITE_IOERR:
            // A lock that needs write access on a file opened read-only.
            if (rc == SQLITE_IOERR_LOCK && e == EBADF) return "the file is read-only";
            return ErrnoReason(e, false);
        case SQLITE_CANTOPEN:
            return e == EACCES || e == EPERM ? "permission denied"
                   : e                       ? ErrnoReason(e, false)
                                             : "the file cannot be opened";
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "permission denied";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another program is using the file";
        case SQLITE_NOMEM:
            return "out of memory";
        case SQLITE_TOOBIG:
            return "the value is too large";
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return "the file is damaged";
        default:
            return sqlite3_errstr(rc);
    }
}

// Plain words first, then SQLite's own message and code for whoever debugs it.
std::string Describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return PlainReason(db, rc) + " (" + text + ", sqlite code " + std::to_string(rc) + ")";
}

// Why the file at `path`, or a new one there, cannot be written; empty when
// it can. The folder counts: SQLite keeps its journal beside the file.
std::string NotWritable(const std::string& path) {
    std::error_code ec;
    const bool exists = fs::exists(fs::symlink_status(path, ec));
    if (exists && ::access(path.c_str(), W_OK) != 0) return ErrnoReason(errno, false);
    const fs::path parent = fs::path(path).parent_path();
    const std::string folder = parent.empty() ? "." : parent.string();
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return ErrnoReason(errno, true);
    return {};
}

// "file:" URI of a path, for the open flags only a URI can carry.
std::string FileUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(path).string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += char(c);
        }
    }
    return uri;
}

// SQLite's reports (quick_check's above all) and keys may hold line breaks;
// the log takes one line per event.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

void LogError(const std::string& line) {
    Log::Error(OneLine(line));
}
void LogWarning(const std::string& line) {
    Log::Warning(OneLine(line));
}
void LogInfo(const std::string& line) {
    Log::Info(OneLine(line));
}

bool IsDamage(int rc) {
    // Extended codes keep the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is
    // 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// sqlite3_bind_text reads a null pointer as SQL NULL, and an empty view may have one.
const char* TextPtr(std::string_view s) {
    return s.data() ? s.data() : "";
}

// Runs a statement expected to yield one row and reads its first column.
int QueryInt(sqlite3* db, const char* sql, int64_t* out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        // With no row, rc stays SQLITE_DONE, which callers comparing with SQLITE_OK take as a
        // failure.
        if (rc == SQLITE_ROW) {
            *out = sqlite3_column_int64(stmt, 0);
            rc = SQLITE_OK;
        }
    }
    // Also right after a failed prepare: stmt is then null, and finalizing null does nothing.
    sqlite3_finalize(stmt);
    return rc;
}

int QueryText(sqlite3* db, const char* sql, std::string* out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            // SQL NULL becomes an empty string; the column check in Attach uses this to recognise
            // a missing table.
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *out = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

// Text with its length, so that values holding NUL bytes come back whole.
std::string ColumnText(sqlite3_stmt* stmt, int column) {
    // The text is fetched before its length, because fetching may convert the value and the byte
    // count must be that of the converted form.
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, column));
}

bool Exists(const std::string& path) {
    std::error_code ec;
    // Looks at the link itself, so a symbolic link whose target is gone still counts as a taken
    // name.
    return fs::exists(fs::symlink_status(path, ec));
}

// "<path>.damaged-YYYYMMDD-HHMMSS", with "-2", "-3", ... if a file of that name
// (or one of its companions) is already there.
std::string AsideName(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".damaged-" + stamp;
    for (int n = 1;; ++n) {
        std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = false;
        // Every companion name is tried as well, because MoveAside renames onto all of them and a
        // rename can replace an existing file.
        for (const char* suffix : kCompanionSuffixes) taken = taken || Exists(candidate + suffix);
        if (!taken) return candidate;
    }
}

// Renames the database and its companions; all or nothing.
bool MoveAside(const std::string& path, const std::string& aside, std::string* error) {
    // The renames done so far, so that a later failure can undo them.
    std::vector<std::pair<std::string, std::string>> moved;
    for (const char* suffix : kCompanionSuffixes) {
        const std::string from = path + suffix;
        // Companions are often absent; that is no error.
        if (!Exists(from)) continue;
        const std::string to = aside + suffix;
        std::error_code ec;
        fs::rename(from, to, ec);
        if (ec) {
            *error = "renaming " + from + ": " + ec.message();
            // Undone in reverse order. The error text is built first, because the undo reuses ec.
            for (auto it = moved.rbegin(); it != moved.rend(); ++it) fs::rename(it->second, it->first, ec);
            return false;
        }
        moved.emplace_back(from, to);
    }
    return true;
}

// 3000000000 becomes INT_MAX instead of wrapping to a negative number.
int ClampToInt(int64_t v) {
    return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

// The range is checked before the cast, since casting a double that int cannot hold is undefined.
// 2.9 gives 2, -2.9 gives -2, 1e12 gives INT_MAX, and NaN, which has no nearest integer, gives
// def.
int ClampToInt(double v, int def) {
    if (std::isnan(v)) return def;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);  // truncates toward zero
}

// Equal type and equal bits: -0.0 and 0.0 are different values to store.
bool SameValue(const PrefsStore::Value& a, const PrefsStore::Value& b) {
    // An Int 1 and a Float 1.0 are different, so a change of type alone is still written.
    if (a.index() != b.index()) return false;
    if (const double* da = std::get_if<double>(&a))
        return std::bit_cast<uint64_t>(*da) == std::bit_cast<uint64_t>(std::get<double>(b));
    return a == b;
}

// The case numbers follow the order of the alternatives in Value. Reordering them would store the
// wrong type number beside each value, and the next load would reject the rows.
PrefsStore::Type TypeOf(const PrefsStore::Value& v) {
    switch (v.index()) {
        case 0:
            return PrefsStore::Type::Int;
        case 1:
            return PrefsStore::Type::Float;
        default:
            return PrefsStore::Type::String;
    }
}

}  // namespace

// The result of one Attach. The reason is filled in on failure and goes into Open's log lines.
struct PrefsStore::Attempt {
    // Damaged lets Open move the file aside and start again; Refused makes it leave the file where
    // it is.
    enum Outcome { Ok, Damaged, Refused } outcome;
    std::string reason;

    // Call it straight after the failing SQLite call, before a rollback or finalize, because
    // Describe reads the connection's latest error.
    static Attempt Fail(int rc, sqlite3* db, const std::string& doing) {
        return {IsDamage(rc) ? Damaged : Refused, doing + ": " + Describe(db, rc)};
    }
};

PrefsStore::~PrefsStore() {
    Close();
}

void PrefsStore::SimulateFullDisk(bool full) {
    disk_vfs::SetFull(full);
}

bool PrefsStore::Open(const std::string& path) {
    Close();
    if (path.empty()) {
        LogError("prefs: cannot open a store with an empty path");
        return false;
    }
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, ec);
        if (ec) {
            LogError("prefs: cannot create the folder for " + path + ": " + ec.message());
            return false;
        }
    }
    const fs::file_status status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        LogError("prefs: cannot open " + path + ": it is not a regular file");
        return false;
    }

    // A place we cannot write is read without touching it; the player's
    // values are there and the game can go on with them.
    const std::string notWritable = NotWritable(path);
    if (!notWritable.empty() && !fs::exists(status)) {
        LogError("prefs: cannot create " + path + ": " + notWritable);
        return false;
    }

    const Attempt first = notWritable.empty() ? Attach(path) : AttachReadOnly(path);
    if (first.outcome == Attempt::Ok) {
        path_ = path;
        open_ = true;
        if (!notWritable.empty()) {
            problem_ = notWritable;
            LogWarning("prefs: " + path + " cannot be written: " + notWritable +
                       "; read the saved values and keeping changes in memory until it can be written");
        }
        return true;
    }
    Detach();
    if (first.outcome == Attempt::Refused) {
        LogError("prefs: cannot open " + path + ": " + first.reason +
                 (notWritable.empty() ? "" : "; it cannot be written either: " + notWritable));
        return false;
    }

    const std::string aside = AsideName(path);
    std::string moveError;
    if (!MoveAside(path, aside, &moveError)) {
        LogError("prefs: " + path + " is damaged (" + first.reason + ") but could not be moved aside to " +
                 aside + " (" + moveError + "); left it untouched and did not open");
        return false;
    }
    const Attempt fresh = Attach(path);
    if (fresh.outcome != Attempt::Ok) {
        Detach();
        LogError("prefs: " + path + " was damaged (" + first.reason + ") and was moved aside to " + aside +
                 ", but a fresh store could not be started: " + fresh.reason);
        return false;
    }
    path_ = path;
    open_ = true;
    LogWarning("prefs: " + path + " was damaged (" + first.reason + "); moved it aside to " + aside +
               " and started a fresh store");
    return true;
}

// Checks the open file and fills the cache. A writable connection creates the
// schema in an empty file; a read-only one takes an empty file as an empty store.
PrefsStore::Attempt PrefsStore::CheckAndLoad(bool writable) {
    int64_t version = 0;
    int rc = QueryInt(db_, "PRAGMA user_version", &version);
    if (rc != SQLITE_OK) return Attempt::Fail(rc, db_, "reading the schema version");
    if (version > kSchemaVersion)
        return {Attempt::Refused, "it has schema version " + std::to_string(version) +
                                      ", newer than this build understands (" +
                                      std::to_string(kSchemaVersion) + "); left it untouched"};
    if (version < 0) return {Attempt::Damaged, "schema version " + std::to_string(version)};

    std::string check;
    rc = QueryText(db_, "PRAGMA quick_check(1)", &check);
    if (rc != SQLITE_OK) return Attempt::Fail(rc, db_, "checking the file");
    if (check != "ok") return {Attempt::Damaged, "quick_check: " + check};

    if (version == 0) {
        int64_t objects = 0;
        rc = QueryInt(db_, "SELECT count(*) FROM sqlite_master", &objects);
        if (rc != SQLITE_OK) return Attempt::Fail(rc, db_, "reading the schema");
        if (objects > 0)
            return {Attempt::Damaged, "a database with other tables and no prefs schema version"};
        if (!writable) return {Attempt::Ok, {}};
        rc = sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            Attempt failed = Attempt::Fail(rc, db_, "creating the schema");
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return failed;
        }
    }

    // Version 1 is exactly these columns with key as the primary key.
    std::string columns;
    rc = QueryText(db_,
                   "SELECT group_concat(name || ':' || pk, ',') FROM "
                   "(SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid)",
                   &columns);
    if (rc != SQLITE_OK) return Attempt::Fail(rc, db_, "reading the schema");
    if (columns != "key:1,type:0,value:0")
        return {Attempt::Damaged, "unexpected prefs table (" + (columns.empty() ? "missing" : columns) + ")"};

    sqlite3_stmt* load = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &load, nullptr);
    if (rc != SQLITE_OK) return Attempt::Fail(rc, db_, "reading values");
    std::string badRow;
    while (badRow.empty() && (rc = sqlite3_step(load)) == SQLITE_ROW) {
        std::string key = ColumnText(load, 0);
        const int64_t type = sqlite3_column_int64(load, 1);
        const int storage = sqlite3_column_type(load, 2);
        if (type == int64_t(Type::Int) && storage == SQLITE_INTEGER)
            cache_.emplace(std::move(key), Value(int64_t(sqlite3_column_int64(load, 2))));
        else if (type == int64_t(Type::Float) && storage == SQLITE_FLOAT)
            cache_.emplace(std::move(key), Value(sqlite3_column_double(load, 2)));
        else if (type == int64_t(Type::String) && storage == SQLITE_TEXT)
            cache_.emplace(std::move(key), Value(ColumnText(load, 2)));
        else
            badRow = "key '" + key + "' has type " + std::to_string(type) + " and a value of SQLite type " +
                     std::to_string(storage);
    }
    if (!badRow.empty()) {
        sqlite3_finalize(load);
        return {Attempt::Damaged, badRow};
    }
    if (rc != SQLITE_DONE) {
        Attempt failed = Attempt::Fail(rc, db_, "reading values");
        sqlite3_finalize(load);
        return failed;
    }
    sqlite3_finalize(load);
    return {Attempt::Ok, {}};
}

PrefsStore::Attempt PrefsStore::Attach(const std::string& path) {
    int rc =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        disk_vfs::Name());
    if (rc != SQLITE_OK) return {Attempt::Refused, "opening the file: " + Describe(db_, rc)};
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Hold the file's lock from the first read until Close. Writes then skip
    // the lock calls SQLite otherwise makes for every transaction, WAL needs no
    // shared-memory index, and a second process is refused at Open rather
    // than left writing behind this one's cache. Set before the first read so
    // that the WAL is never opened in shared mode.
    rc = sqlite3_exec(db_, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Attempt::Fail(rc, db_, "setting the locking mode");
    // Until the file has passed the checks below, closing must not fold a WAL
    // into it: a file we refuse or move aside keeps the bytes it had.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    Attempt checked = CheckAndLoad(true);
    if (checked.outcome != Attempt::Ok) return checked;

    // SQLite quietly opens a file it may not write read-only.
    if (sqlite3_db_readonly(db_, "main") == 1) return {Attempt::Refused, "the file is read-only"};

    // WAL with synchronous=NORMAL: a commit is one append to the WAL, which the
    // kernel keeps through a process kill; only checkpoints wait for the disk.
    std::string mode;
    rc = QueryText(db_, "PRAGMA journal_mode = WAL", &mode);
    if (rc != SQLITE_OK) return Attempt::Fail(rc, db_, "switching to WAL");
    if (mode != "wal")
        return {Attempt::Refused,
                "could not switch to WAL journaling (got '" + mode + "'); is the folder writable?"};
    rc = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Attempt::Fail(rc, db_, "setting synchronous");

    const auto prepare = [&](const char* sql, sqlite3_stmt** stmt) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    };
    if ((rc = prepare("INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", &upsert_)) !=
            SQLITE_OK ||
        (rc = prepare("DELETE FROM prefs WHERE key = ?1", &delete_)) != SQLITE_OK ||
        (rc = prepare("DELETE FROM prefs", &deleteAll_)) != SQLITE_OK)
        return Attempt::Fail(rc, db_, "preparing statements");

    // Accepted: from now on closing checkpoints and removes the WAL as usual.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {Attempt::Ok, {}};
}

// Reads a file we may not write, then lets it go: the file is not changed,
// no lock is kept, and the values stay in the cache.
PrefsStore::Attempt PrefsStore::AttachReadOnly(const std::string& path) {
    const auto openAndLoad = [&](const std::string& name, int flags) -> Attempt {
        int rc = sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                                 disk_vfs::Name());
        if (rc != SQLITE_OK) return {Attempt::Refused, "opening the file: " + Describe(db_, rc)};
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return CheckAndLoad(false);
    };
    // With no WAL beside it everything is in the file itself: read it as it
    // is, without the locks and the shared index that SQLite would create
    // companion files for. Those get the file's own read-only mode and would
    // stop writes once the file is writable again. A WAL left by a crash
    // holds saved values, so then the file is read through it.
    const Attempt read = Exists(path + "-wal") ? openAndLoad(path, 0)
                                               : openAndLoad(FileUri(path) + "?immutable=1", SQLITE_OPEN_URI);
    if (read.outcome != Attempt::Ok) return read;
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return read;
}

// Can be called in any state, also twice, since finalizing null does nothing. Statements go first,
// because sqlite3_close_v2 keeps a connection alive while any of them remain. path_ is left for
// Close to clear.
void PrefsStore::Detach() {
    for (sqlite3_stmt** stmt : {&upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    cache_.clear();
}

void PrefsStore::Close() {
    if (open_ && PendingCount() > 0 && !Flush())
        LogError("prefs: " + std::to_string(PendingCount()) + " changes could not be saved to " + path_ +
                 " (" + problem_ + ") and are lost");
    Detach();
    path_.clear();
    open_ = false;
    pending_.clear();
    pendingDeleteAll_ = false;
    problem_.clear();
}

// The pointer leads into cache_, so use it before the cache next changes.
const PrefsStore::Value* PrefsStore::Find(std::string_view key) const {
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : &it->second;
}

// Numbers convert to int, but text is not parsed: a stored "12" gives def.
int PrefsStore::GetInt(std::string_view key, int def) const {
    const Value* v = Find(key);
    if (!v) return def;
    if (const int64_t* i = std::get_if<int64_t>(v)) return ClampToInt(*i);
    if (const double* d = std::get_if<double>(v)) return ClampToInt(*d, def);
    return def;
}

// SetFloat widens to double, so its values come back unchanged. A large integer may round:
// 16777217 reads as 16777216.
float PrefsStore::GetFloat(std::string_view key, float def) const {
    const Value* v = Find(key);
    if (!v) return def;
    if (const double* d = std::get_if<double>(v)) return static_cast<float>(*d);
    if (const int64_t* i = std::get_if<int64_t>(v)) return static_cast<float>(*i);
    return def;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view def) const {
    const Value* v = Find(key);
    // A missing key and a stored number both give def; numbers are not formatted as text.
    if (const std::string* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
    return std::string(def);
}

bool PrefsStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

bool PrefsStore::SetInt(std::string_view key, int value) {
    return Write(key, Value(int64_t(value)));
}

bool PrefsStore::SetFloat(std::string_view key, float value) {
    // SQLite stores NaN as NULL, which matches no type when the rows are loaded, so a single saved
    // NaN would have the whole file judged damaged at the next Open.
    if (std::isnan(value)) {
        LogError("prefs: refused to save NaN for '" + std::string(key) + "'");
        return false;
    }
    return Write(key, Value(double(value)));
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, Value(std::string(value)));
}

bool PrefsStore::DeleteKey(std::string_view key) {
    return Write(key, std::nullopt);
}

int PrefsStore::Step(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

int PrefsStore::BindChange(std::string_view key, const Change& change) {
    if (!change) {
        sqlite3_bind_text(delete_, 1, TextPtr(key), int(key.size()), SQLITE_STATIC);
        return Step(delete_);
    }
    const Value& value = *change;
    sqlite3_bind_text(upsert_, 1, TextPtr(key), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, int(TypeOf(value)));
    if (const int64_t* i = std::get_if<int64_t>(&value)) {
        sqlite3_bind_int64(upsert_, 3, *i);
    } else if (const double* d = std::get_if<double>(&value)) {
        sqlite3_bind_double(upsert_, 3, *d);
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 3, s.c_str(), int(s.size()), SQLITE_STATIC);
    }
    return Step(upsert_);
}

bool PrefsStore::Write(std::string_view key, Change change) {
    const char* verb = change ? "saved" : "deleted";
    if (!open_) {
        LogError("prefs: store is not open; '" + std::string(key) + "' was not " + verb);
        return false;
    }
    const Value* old = Find(key);
    const bool same = change ? old && SameValue(*old, *change) : !old;
    if (same) return pending_.find(key) == pending_.end();

    // Memory first: the game goes on with this value whatever the disk says.
    if (change) {
        if (auto it = cache_.find(key); it != cache_.end())
            it->second = *change;
        else
            cache_.emplace(std::string(key), *change);
    } else {
        cache_.erase(cache_.find(key));
    }

    if (!SavingFails()) {
        // One statement in autocommit mode: SQLite wraps it in its own
        // transaction and has committed it when step reports DONE.
        const int rc = BindChange(key, change);
        if (rc == SQLITE_DONE) return true;
        const std::string detail = Describe(db_, rc);
        problem_ = PlainReason(db_, rc);
        // A failed autocommit statement normally rolls itself back; never
        // leave a transaction open for the next write to fall into.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        StartFailing(std::string(change ? "save '" : "delete '") + std::string(key) + "'", detail);
        pending_.insert_or_assign(std::string(key), std::move(change));
        return false;
    }
    pending_.insert_or_assign(std::string(key), std::move(change));
    return Flush();
}

bool PrefsStore::DeleteAll() {
    if (!open_) {
        LogError("prefs: store is not open; nothing was deleted");
        return false;
    }
    if (cache_.empty() && PendingCount() == 0) return true;
    cache_.clear();
    pending_.clear();
    pendingDeleteAll_ = true;
    if (SavingFails()) return Flush();
    const int rc = Step(deleteAll_);
    if (rc == SQLITE_DONE) {
        pendingDeleteAll_ = false;
        return true;
    }
    const std::string detail = Describe(db_, rc);
    problem_ = PlainReason(db_, rc);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    StartFailing("delete all keys", detail);
    return false;
}

void PrefsStore::StartFailing(const std::string& what, const std::string& reason) {
    LogError("prefs: could not " + what + " in " + path_ + ": " + reason +
             "; keeping changes in memory and saving them together once the disk takes them");
}

bool PrefsStore::RetryPending() {
    if (!open_) return false;
    return Flush();
}

bool PrefsStore::Reconnect() {
    if (!NotWritable(path_).empty()) return false;
    Cache memory = std::move(cache_);
    const Attempt attempt = Attach(path_);
    if (attempt.outcome != Attempt::Ok) {
        Detach();
        cache_ = std::move(memory);
        return false;
    }
    // The file held what we read at Open plus nothing since: it could not be
    // written. Memory stays the truth; the waiting changes bring the file to it.
    cache_ = std::move(memory);
    return true;
}

bool PrefsStore::Flush() {
    if (!db_) {
        if (!Reconnect()) return false;
        if (PendingCount() == 0) {
            problem_.clear();
            LogInfo("prefs: " + path_ + " can be written again");
            return true;
        }
    }
    if (PendingCount() == 0) return true;
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && pendingDeleteAll_) {
        const int step = Step(deleteAll_);
        if (step != SQLITE_DONE) rc = step;
    }
    for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
        const int step = BindChange(it->first, it->second);
        if (step != SQLITE_DONE) rc = step;
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        problem_ = PlainReason(db_, rc);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    const size_t written = PendingCount();
    pending_.clear();
    pendingDeleteAll_ = false;
    problem_.clear();
    LogInfo("prefs: saving to " + path_ + " works again; wrote the " + std::to_string(written) +
            " changes that waited");
    return true;
}

// Returns copies, so later writes do not alter the list.
std::vector<PrefsStore::Entry> PrefsStore::All() const {
    std::vector<Entry> entries;
    entries.reserve(cache_.size());
    for (const auto& [key, value] : cache_) entries.push_back({key, TypeOf(value), value});
    // Compares by byte value, so "Zoo" comes before "apple".
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return entries;
}

}  // namespace engine
