#include "game/leaderboard/MySqlConnectMgr.h"

#include <arpa/inet.h>
#include <errmsg.h>
#include <mysql.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"
#include "engine/resources/Settings.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/leaderboard/MySqlResultCommand.h"

namespace pawtrove {

// The settings and, during an exchange, the client library's handle. The
// handle is opened and closed on the exchange's worker only.
struct MySqlConnectMgr::Connection {
    std::string Server;
    unsigned Port = 3306;
    std::string Database;
    std::string Uid;
    std::string Password;
    TlsMode Tls = TlsMode::Verify;
    std::string TlsCa;  // PEM file; empty: the system's CA store
    unsigned ConnectTimeout = kConnectTimeoutSeconds;
    MYSQL* Handle = nullptr;

    ~Connection() { Close(); }

    bool IsOpen() const { return Handle != nullptr; }

    // The library's messages name the host, user or database; the log must
    // not, so each setting is masked wherever it appears.
    std::string Redact(std::string text) const {
        for (const std::string* secret : {&Password, &Uid, &Database, &Server}) {
            if (secret->size() < 3) continue;  // too short to mask without garbling the message
            // The search resumes 3 characters on, just past the mask: a name found at 5 becomes
            // "***" at 5 to 7 and the next search starts at 8.
            for (size_t at = text.find(*secret); at != std::string::npos; at = text.find(*secret, at + 3))
                text.replace(at, secret->size(), "***");
        }
        return text;
    }

    bool Open(std::string& error) {
        Close();
        if (Tls == TlsMode::Refused) {
            // Decided before any packet leaves the device: the account would
            // otherwise cross the network in the clear.
            error =
                "leaderboard.tls is \"off\" but the server is not on this machine; "
                "an unencrypted link is allowed to a loopback host only";
            return false;
        }
        Handle = mysql_init(nullptr);
        if (!Handle) {
            error = "the client library could not make a connection handle";
            return false;
        }
        unsigned connectTimeout = ConnectTimeout;
        unsigned readTimeout = kReadTimeoutSeconds;
        unsigned writeTimeout = kWriteTimeoutSeconds;
        unsigned localInfile = 0;  // a hostile server must not read the device's files
        my_bool reconnect = 0;     // an exchange that lost its server is over
        mysql_options(Handle, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
        mysql_options(Handle, MYSQL_OPT_READ_TIMEOUT, &readTimeout);
        mysql_options(Handle, MYSQL_OPT_WRITE_TIMEOUT, &writeTimeout);
        mysql_options(Handle, MYSQL_OPT_LOCAL_INFILE, &localInfile);
        mysql_options(Handle, MYSQL_OPT_RECONNECT, &reconnect);
        // Nicknames may be any script, emoji included.
        mysql_options(Handle, MYSQL_SET_CHARSET_NAME, "utf8mb4");
        if (Tls == TlsMode::Verify && !RequireVerifiedTls(error)) {
            mysql_close(Handle);
            Handle = nullptr;
            return false;
        }
        const auto started = std::chrono::steady_clock::now();
        if (!mysql_real_connect(Handle, Server.c_str(), Uid.c_str(), Password.c_str(), Database.c_str(), Port,
                                nullptr, CLIENT_MULTI_RESULTS)) {
            if (DidNotAnswer(std::chrono::steady_clock::now() - started))
                error = "the server did not answer within the " + std::to_string(ConnectTimeout) +
                        " s connect timeout (leaderboard.connect_timeout)";
            else
                error = Redact(mysql_error(Handle));
            mysql_close(Handle);
            Handle = nullptr;
            return false;
        }
        return true;
    }

    // Whether the open that just failed ran out of time waiting for the
    // server. The library words this by the step that was left waiting
    // ("Lost connection ... reading initial communication packet",
    // "TLS/SSL error: Connection timed out", "Can't connect ... (110)"), which
    // reads like a broken link or a TLS fault; what happened is that nothing
    // answered. A link-level failure counts when it names the timeout's errno
    // or came once the connect timeout had run out.
    bool DidNotAnswer(std::chrono::steady_clock::duration took) const {
        switch (mysql_errno(Handle)) {
            case CR_CONNECTION_ERROR:
            case CR_CONN_HOST_ERROR:
            case CR_SERVER_GONE_ERROR:
            case CR_SERVER_LOST:
            case CR_SSL_CONNECTION_ERROR:
                break;
            default:
                return false;  // the server answered: refused, unknown account, ...
        }
        const std::string message = mysql_error(Handle);
        const std::string timedOut = std::to_string(ETIMEDOUT);
        if (message.find("timed out") != std::string::npos ||
            message.find("(" + timedOut + ")") != std::string::npos ||
            message.ends_with("system error: " + timedOut))
            return true;
        return took >= std::chrono::seconds(ConnectTimeout);
    }

    // TLS or no connection: the library must not fall back to plain text,
    // and a certificate that does not chain to the CA or does not name the
    // host fails the handshake before the account is sent.
    bool RequireVerifiedTls(std::string& error) {
        my_bool enforce = 1;
        my_bool verifyServer = 1;
        // mysql_options returns 0 on success, and the first option refused ends the chain and the
        // attempt. With no CA file set, that option is left alone.
        bool set = mysql_options(Handle, MYSQL_OPT_SSL_ENFORCE, &enforce) == 0 &&
                   mysql_options(Handle, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &verifyServer) == 0 &&
                   (TlsCa.empty() || mysql_options(Handle, MYSQL_OPT_SSL_CA, TlsCa.c_str()) == 0);
        if (!set) error = "the client library cannot require a verified TLS link";
        return set;
    }

    void Close() {
        if (!Handle) return;
        mysql_close(Handle);
        Handle = nullptr;
    }
};

namespace {

// One procedure argument. It owns its value because the bind structure only points at it, and
// Length is a member because the library takes the text's length by address.
struct Param {
    bool IsText = false;
    int32_t Number = 0;
    std::string Text;
    unsigned long Length = 0;
};

Param Int(int32_t v) {
    Param p;
    p.Number = v;
    return p;
}

Param Text(const std::string& v) {
    Param p;
    p.IsText = true;
    p.Text = v;
    return p;
}

using StatementPtr = std::unique_ptr<MYSQL_STMT, decltype(&mysql_stmt_close)>;
using MetadataPtr = std::unique_ptr<MYSQL_RES, decltype(&mysql_free_result)>;

[[noreturn]] void Fail(const MySqlConnectMgr::Connection& c, const char* procedure,
                       std::string_view message) {
    throw std::runtime_error("SQL: " + std::string(procedure) + "\n" + c.Redact(std::string(message)));
}

// Reads the current result set of `stmt` as rank rows, by column position.
void ReadRankRows(const MySqlConnectMgr::Connection& c, const char* procedure, MYSQL_STMT* stmt,
                  std::vector<RankResultData>& rows) {
    constexpr unsigned kColumns = 6;
    unsigned fields = mysql_stmt_field_count(stmt);
    if (fields != kColumns)
        Fail(c, procedure, "a rank row has 6 columns; the server sent " + std::to_string(fields));
    MetadataPtr meta(mysql_stmt_result_metadata(stmt), &mysql_free_result);
    if (!meta) Fail(c, procedure, mysql_stmt_error(stmt));
    MYSQL_FIELD* field = mysql_fetch_fields(meta.get());

    // Zeroed because the library also reads bind fields that are not set below.
    MYSQL_BIND binds[kColumns] = {};
    unsigned long lengths[kColumns] = {};
    my_bool nulls[kColumns] = {};
    my_bool errors[kColumns] = {};
    std::vector<char> text[3];
    int32_t numbers[3] = {};
    for (unsigned i = 0; i < kColumns; ++i) {
        // The library keeps these addresses and writes through them at each fetch, so the buffers
        // must not move or be resized once mysql_stmt_bind_result has run.
        binds[i].length = &lengths[i];
        binds[i].is_null = &nulls[i];
        binds[i].error = &errors[i];
        if (i < 3) {
            // The result is stored, so the longest value of the column is known.
            text[i].resize(std::max<unsigned long>(field[i].max_length, 1) + 1);
            // A longest value of 12 bytes gives a 13-byte buffer; a column holding only empty
            // values reports 0 and still gets 2, so the buffer is never empty.
            binds[i].buffer_type = MYSQL_TYPE_STRING;
            binds[i].buffer = text[i].data();
            binds[i].buffer_length = text[i].size();
        } else {
            binds[i].buffer_type = MYSQL_TYPE_LONG;
            binds[i].buffer = &numbers[i - 3];
        }
    }
    if (mysql_stmt_bind_result(stmt, binds)) Fail(c, procedure, mysql_stmt_error(stmt));
    for (;;) {
        int rc = mysql_stmt_fetch(stmt);
        if (rc == MYSQL_NO_DATA) break;
        // The library reports a cut value with a code of its own and no error text, so it gets its
        // own message before the general check.
        if (rc == MYSQL_DATA_TRUNCATED) Fail(c, procedure, "a rank row did not fit its columns");
        if (rc != 0) Fail(c, procedure, mysql_stmt_error(stmt));
        RankResultData row;
        std::string* texts[3] = {&row.UserId, &row.Country, &row.Nickname};
        for (unsigned i = 0; i < 3; ++i)
            if (!nulls[i]) texts[i]->assign(text[i].data(), std::min<size_t>(lengths[i], text[i].size()));
        // nulls counts all six columns but numbers starts at the fourth, so Blocks, column 4,
        // pairs nulls[4] with numbers[1]. A NULL leaves the buffer untouched, and without this
        // test the row would take over the number of the row before.
        row.Level = nulls[3] ? 0 : numbers[0];
        row.Blocks = nulls[4] ? 0 : numbers[1];
        row.BlocksInWeek = nulls[5] ? 0 : numbers[2];
        rows.push_back(std::move(row));
    }
}

// CALL procedure(?, ...) with bound parameters. Every result set is
// consumed, so the connection is ready for the next call; the first one is
// read as rank rows when `rows` is given.
void Call(MySqlConnectMgr::Connection& c, const char* procedure, std::vector<Param>& params,
          std::vector<RankResultData>* rows) {
    std::string sql = std::string("CALL ") + procedure + "(";
    for (size_t i = 0; i < params.size(); ++i) sql += i ? ", ?" : "?";
    sql += ")";

    StatementPtr stmt(mysql_stmt_init(c.Handle), &mysql_stmt_close);
    if (!stmt) Fail(c, procedure, mysql_error(c.Handle));
    if (mysql_stmt_prepare(stmt.get(), sql.c_str(), sql.size()))
        Fail(c, procedure, mysql_stmt_error(stmt.get()));

    std::vector<MYSQL_BIND> binds(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        MYSQL_BIND& b = binds[i];
        b = MYSQL_BIND{};
        Param& p = params[i];
        if (p.IsText) {
            p.Length = p.Text.size();
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = p.Text.data();
            b.buffer_length = p.Length;
            b.length = &p.Length;
        } else {
            b.buffer_type = MYSQL_TYPE_LONG;
            b.buffer = &p.Number;
        }
    }
    if (!binds.empty() && mysql_stmt_bind_param(stmt.get(), binds.data()))
        Fail(c, procedure, mysql_stmt_error(stmt.get()));
    my_bool updateMaxLength = 1;
    mysql_stmt_attr_set(stmt.get(), STMT_ATTR_UPDATE_MAX_LENGTH, &updateMaxLength);
    if (mysql_stmt_execute(stmt.get())) Fail(c, procedure, mysql_stmt_error(stmt.get()));

    bool rowsTaken = false;
    for (;;) {
        if (mysql_stmt_field_count(stmt.get()) > 0) {
            if (mysql_stmt_store_result(stmt.get())) Fail(c, procedure, mysql_stmt_error(stmt.get()));
            if (rows && !rowsTaken) {
                ReadRankRows(c, procedure, stmt.get(), *rows);
                rowsTaken = true;
            }
            mysql_stmt_free_result(stmt.get());
        }
        int rc = mysql_stmt_next_result(stmt.get());
        if (rc > 0) Fail(c, procedure, mysql_stmt_error(stmt.get()));
        if (rc < 0) break;
    }
}

// Keeps a caller's exception from leaving the worker's thread function, which would end the
// program. It also serves the failure actions that ConnectToMySql runs on the calling thread.
void RunQuietly(const MySqlConnectMgr::Action& action, const char* what) {
    if (!action) return;
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("MySqlConnectMgr: the ") + what + " failed: " + e.what());
    } catch (...) {
        engine::Log::Error(std::string("MySqlConnectMgr: the ") + what + " failed");
    }
}

// The worker's own handle, on its way to the main thread to be joined.
struct WorkerHandle {
    std::thread Thread;
    // Covers a queued join that is discarded without being run, since destroying a joinable
    // std::thread ends the program. A thread cannot join itself, so on its own thread it detaches
    // instead.
    ~WorkerHandle() {
        if (!Thread.joinable()) return;
        if (Thread.get_id() == std::this_thread::get_id())
            Thread.detach();
        else
            Thread.join();
    }
};

bool NotEmpty(std::string_view s) {
    return !s.empty();
}

// The deployment's database and account. A value that cannot be used leaves
// the leaderboard off; the settings' check says so when they are loaded.
constexpr const char* kOff = "the leaderboard is off";
const engine::TextSetting kServer{
    "leaderboard.server",
    "",
    {.form = NotEmpty, .formName = "the server's host name or address", .ifUnusable = kOff}};
const engine::IntSetting kPort{
    "leaderboard.port", 3306, {.min = 1, .max = 65535, .digitsAsText = true, .ifUnusable = kOff}};
const engine::TextSetting kDatabase{
    "leaderboard.database", "", {.form = NotEmpty, .formName = "the database's name", .ifUnusable = kOff}};
const engine::TextSetting kUser{
    "leaderboard.user", "", {.form = NotEmpty, .formName = "the account's name", .ifUnusable = kOff}};
const engine::TextSetting kPassword{"leaderboard.password", "", {.secret = true, .ifUnusable = kOff}};
const engine::TextSetting kTls{"leaderboard.tls",
                               "",
                               {.oneOf = {"verify", "off"},
                                .ifUnusable = "the link requires TLS with the server's certificate checked"}};
const engine::TextSetting kTlsCa{"leaderboard.tls_ca"};
// How long opening waits for the server: its greeting, the TLS handshake and
// the login.
const engine::IntSetting kConnectTimeout{
    "leaderboard.connect_timeout",
    int(MySqlConnectMgr::kConnectTimeoutSeconds),
    {.min = 1, .max = int(MySqlConnectMgr::kMaxConnectTimeoutSeconds), .digitsAsText = true}};

}  // namespace

bool MySqlConnectMgr::IsLoopbackHost(std::string_view host) {
    std::string text(host);
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (lower == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) {
        if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
        return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
    }
    return false;
}

bool MySqlConnectMgr::IsKnownTlsSetting(const nlohmann::json& setting) {
    return setting.is_null() || setting == "verify" || setting == "off";
}

// A missing setting means Plain on loopback and Verify elsewhere. A misspelt value such as "of"
// matches neither test and ends as Verify, even on loopback, so a typing error cannot turn
// encryption off.
MySqlConnectMgr::TlsMode MySqlConnectMgr::ChooseTls(std::string_view host, const nlohmann::json& setting) {
    bool loopback = IsLoopbackHost(host);
    if (setting == "off") return loopback ? TlsMode::Plain : TlsMode::Refused;
    if (setting.is_null() && loopback) return TlsMode::Plain;
    return TlsMode::Verify;
}

MySqlConnectMgr::MySqlConnectMgr(Key key) : Singleton(key) {
    // The library's global set-up is not thread-safe; do it before any worker.
    mysql_library_init(0, nullptr, nullptr);
}

MySqlConnectMgr::~MySqlConnectMgr() {
    // The busy check reads this instance.
    engine::BackgroundWork::SetBusyCheck(nullptr);
    // A worker that ended but was not handed back yet.
    if (DatabaseThread && DatabaseThread->joinable()) DatabaseThread->join();
}

void MySqlConnectMgr::Init() {
    // A scripted run's `wait` holds the frames while an exchange runs.
    engine::BackgroundWork::SetBusyCheck([] { return MySqlConnectMgr::Instance().ExchangeRunning(); });
    auto connection = std::make_shared<Connection>();
    connection->Server = kServer.Get();
    connection->Database = kDatabase.Get();
    connection->Uid = kUser.Get();
    connection->Password = kPassword.Get();
    connection->Port = unsigned(kPort.Get());
    // A "tls" value the link does not know asks for the strictest form.
    const nlohmann::json tls = kTls.Usable()    ? nlohmann::json(kTls.Get())
                               : kTls.Present() ? nlohmann::json("verify")
                                                : nlohmann::json();
    connection->Tls = ChooseTls(connection->Server, tls);
    connection->TlsCa = kTlsCa.Get();
    connection->ConnectTimeout = unsigned(kConnectTimeout.Get());

    // Values given but unusable were named when the settings were loaded;
    // required ones that are missing are named here.
    bool unusable = false;
    std::vector<std::string> missing;
    for (const engine::SettingKey* key :
         std::initializer_list<const engine::SettingKey*>{&kServer, &kPort, &kDatabase, &kUser, &kPassword}) {
        if (key->Present()) {
            unusable |= !key->Usable();
        } else if (key != &kPort && key != &kPassword) {
            missing.push_back(key->Path());
        }
    }
    // A "leaderboard" that is no object at all was named as such.
    const bool sectionNamed =
        engine::Settings::Has("leaderboard") && !engine::Settings::Get("leaderboard").is_object();

    std::lock_guard<std::mutex> lock(mutex_);
    if (!closed_.load(std::memory_order_acquire) || DatabaseThread) {
        engine::Log::Warning("MySqlConnectMgr: Init ignored while a database exchange runs");
        return;
    }
    if (unusable || !missing.empty()) {
        connection_.reset();
        if (!missing.empty() && !sectionNamed) {
            std::string names;
            for (size_t i = 0; i < missing.size(); ++i)
                names += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i];
            engine::Log::Warning("MySqlConnectMgr: " + engine::Settings::SourceName() +
                                 ": the leaderboard is off because " + names +
                                 (missing.size() == 1 ? " is not set" : " are not set"));
        }
    } else {
        // The connect would only say "No such file"; name the setting once
        // here. The link still verifies: no CA, no connection.
        if (connection->Tls == TlsMode::Verify && !connection->TlsCa.empty() &&
            !std::ifstream(connection->TlsCa).is_open())
            engine::Log::Warning("MySqlConnectMgr: " + engine::Settings::SourceName() +
                                 ": leaderboard.tls_ca: cannot read the CA file \"" + connection->TlsCa +
                                 "\"; the leaderboard cannot connect");
        connection_ = std::move(connection);
    }
    closed_.store(true, std::memory_order_release);
}

// Both tests are needed: CloseConnect sets closed_ before it moves the thread handle out, and in
// between only DatabaseThread shows that the exchange is not over.
bool MySqlConnectMgr::ExchangeRunning() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !closed_.load(std::memory_order_acquire) || DatabaseThread != nullptr;
}

void MySqlConnectMgr::ConnectToMySql(Action action, Action failAct) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!connection_) {
        lock.unlock();
        RunQuietly(failAct, "failure action");
        return;
    }
    // One exchange at a time: a request now is dropped, and nobody is told.
    if (!closed_.load(std::memory_order_acquire) || DatabaseThread) return;
    closed_.store(false, std::memory_order_release);
    try {
        // Made under the lock, so the worker's CloseConnect always finds its
        // own handle here, however fast the exchange ends.
        DatabaseThread =
            std::make_unique<std::thread>(&MySqlConnectMgr::RunExchange, this, std::move(action), failAct);
    } catch (const std::system_error& e) {
        closed_.store(true, std::memory_order_release);
        lock.unlock();
        engine::Log::Error(std::string("MySqlConnectMgr: no worker thread for the exchange: ") + e.what());
        RunQuietly(failAct, "failure action");
    }
}

void MySqlConnectMgr::RunExchange(Action action, Action failAct) {
    closed_.store(false, std::memory_order_release);
    std::shared_ptr<Connection> connection;
    {
        // OpenConnectionForWorker and CloseConnect recognise the worker by this id, so it is set
        // before the action runs. The shared pointer copied here keeps the connection alive
        // throughout the action.
        std::lock_guard<std::mutex> lock(mutex_);
        workerId_ = std::this_thread::get_id();
        connection = connection_;
    }
    std::string error;
    if (!connection->Open(error)) {
        RunQuietly(failAct, "failure action");
        engine::Log::Error("Connect Failed\xEF\xBC\x9A" + error);  // U+FF1A FULLWIDTH COLON
    } else if (action) {
        // An action that throws is only logged; failAct reports a failed connect and nothing
        // later.
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
        } catch (...) {
            engine::Log::Error("MySqlConnectMgr: the exchange failed");
        }
    }
    CloseConnect();
}

void MySqlConnectMgr::CloseConnect() {
    std::shared_ptr<Connection> connection;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        bool onWorker = DatabaseThread && workerId_ == std::this_thread::get_id();
        if (!onWorker) {
            if (!closed_.load(std::memory_order_acquire) || DatabaseThread)
                engine::Log::Warning(
                    "MySqlConnectMgr: CloseConnect belongs to the running exchange's own thread");
            return;
        }
        connection = connection_;
    }
    // The client library's close cannot fail, so there is no "Close Failed"
    // case to report here.
    if (connection) connection->Close();
    closed_.store(true, std::memory_order_release);

    auto handle = std::make_shared<WorkerHandle>();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        handle->Thread = std::move(*DatabaseThread);
        DatabaseThread.reset();
        workerId_ = std::thread::id();
    }
    // This runs on the very thread, so the handle is disposed of on the main
    // thread, which waits for the last few instructions of the worker.
    MySqlResultCommand::AddCommand([handle] {
        if (handle->Thread.joinable()) handle->Thread.join();
    });
}

// Gives the handle only to the running exchange's own thread and only while it is open. On null
// the procedure methods return without a call or a log line. The raw pointer holds for the length
// of the action, because RunExchange keeps a shared one.
MySqlConnectMgr::Connection* MySqlConnectMgr::OpenConnectionForWorker() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!connection_ || !DatabaseThread || workerId_ != std::this_thread::get_id()) return nullptr;
    return connection_->IsOpen() ? connection_.get() : nullptr;
}

// Empty for an unencrypted link and also when called outside an exchange's action. The name
// belongs to the handle, so it is returned as a copy.
std::string MySqlConnectMgr::ConnectionCipher() {
    Connection* c = OpenConnectionForWorker();
    const char* cipher = c ? mysql_get_ssl_cipher(c->Handle) : nullptr;
    return cipher ? cipher : "";
}

void MySqlConnectMgr::GetRankData(int32_t week, int32_t topCount, const std::string& sortKey,
                                  RankAction action) {
    if (!action) return;
    Connection* c = OpenConnectionForWorker();
    if (!c) return;
    std::vector<Param> params{Int(week), Int(topCount), Text(sortKey)};
    std::vector<RankResultData> rows;
    Call(*c, "GetRankData", params, &rows);
    action(std::move(rows));
}

void MySqlConnectMgr::GetRankDataWithCountry(int32_t week, const std::string& country, int32_t topCount,
                                             const std::string& sortKey, RankAction action) {
    if (!action) return;
    Connection* c = OpenConnectionForWorker();
    if (!c) return;
    // The country goes second here, ahead of the count, unlike in the world-wide call.
    std::vector<Param> params{Int(week), Text(country), Int(topCount), Text(sortKey)};
    std::vector<RankResultData> rows;
    Call(*c, "GetRankDataWithCountry", params, &rows);
    action(std::move(rows));
}

void MySqlConnectMgr::UpdateNickname(const std::string& guid, const std::string& nickname) {
    Connection* c = OpenConnectionForWorker();
    if (!c) return;
    std::vector<Param> params{Text(nickname), Text(guid)};
    Call(*c, "UpdateNickname", params, nullptr);
}

void MySqlConnectMgr::InsertOrUpdateRank(const std::string& guid, const std::string& country,
                                         const std::string& nickname, int32_t level, int32_t blocks,
                                         int32_t blocksInWeek, int32_t week) {
    // The save store is written from the queued action and not here, because this runs on the
    // worker.
    InsertOrUpdateRank(guid, country, nickname, level, blocks, blocksInWeek, week,
                       [] { PlayerPrefsManager::SetPlayerUpdatedRankInfo(1); });
}

void MySqlConnectMgr::InsertOrUpdateRank(const std::string& guid, const std::string& country,
                                         const std::string& nickname, int32_t level, int32_t blocks,
                                         int32_t blocksInWeek, int32_t week, Action written) {
    Connection* c = OpenConnectionForWorker();
    if (!c) return;
    std::vector<Param> params{Text(guid),  Text(country),     Text(nickname), Int(level),
                              Int(blocks), Int(blocksInWeek), Int(week)};
    Call(*c, "InsertOrUpdateRank", params, nullptr);
    MySqlResultCommand::AddCommand(std::move(written));
}

}  // namespace pawtrove
