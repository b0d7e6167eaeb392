#pragma once
// The game's one link to the leaderboard database. Every exchange with the
// server is one short cycle on a worker thread of its own: open the
// connection, run one piece of work (procedure calls and the handling of
// their answers), close the connection. Only one exchange exists at a time;
// a request made while one runs is dropped without a word, and the caller
// (the rank screen's retry) simply asks again later.
//
// The connection settings come from the deployment settings ("leaderboard":
// server, port, database, user, password), never from code, and are never
// logged. Every procedure call is a prepared CALL with bound parameters; no
// text is ever spliced into a statement.
//
// The traffic carries the account and every player's record, so the link is
// encrypted and the server proven before the account is sent:
// "leaderboard.tls" is "verify" (TLS required, the server's certificate
// checked against the CA in "leaderboard.tls_ca" or, when that is empty, the
// system's CA store, and its name checked against the host) or "off"
// (plain). Without the setting the link verifies, except towards this machine
// (a loopback host), where a plain link is allowed. A plain link to any other
// host is refused: nobody between the device and the server may read or
// change the exchange.
//
// Threads: ConnectToMySql runs on the main thread; the exchange (the open,
// the action, the failure action, the close) runs on the worker. Work that
// touches the save store or engine objects goes back through
// MySqlResultCommand.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Globals.h"
#include "game/leaderboard/RankResultData.h"

namespace pawtrove {

class MySqlConnectMgr : public engine::Singleton<MySqlConnectMgr> {
  public:
    explicit MySqlConnectMgr(Key key);
    // Only when no exchange runs (see kWorkersHoldIt): the link is closed.
    ~MySqlConnectMgr();
    // An exchange's worker holds the link: a reset while one runs leaves
    // this instance to it and starts a new one.
    static constexpr bool kWorkersHoldIt = true;
    using Action = std::function<void()>;
    using RankAction = std::function<void(std::vector<RankResultData>)>;

    // A silent server cannot hold the one exchange for ever: opening gives up
    // after the connect timeout ("leaderboard.connect_timeout", whole seconds
    // from 1 to kMaxConnectTimeoutSeconds, default kConnectTimeoutSeconds),
    // and each read or write of a procedure call after kReadTimeoutSeconds /
    // kWriteTimeoutSeconds. A server that lets the connect timeout run out is
    // logged as not answering within it, whichever step of the opening
    // (greeting, TLS handshake, login) was left waiting.
    static constexpr unsigned kConnectTimeoutSeconds = 5;
    static constexpr unsigned kMaxConnectTimeoutSeconds = 300;
    static constexpr unsigned kReadTimeoutSeconds = 10;
    static constexpr unsigned kWriteTimeoutSeconds = 10;

    enum class TlsMode {
        Plain,    // no encryption (loopback hosts only)
        Verify,   // TLS required, certificate and host name checked
        Refused,  // no connection is attempted
    };

    // 127.0.0.0/8, ::1 (also written as an IPv4-mapped address) and
    // "localhost". Any other name may resolve anywhere, so it is not.
    static bool IsLoopbackHost(std::string_view host);
    // True for the values "leaderboard.tls" may hold: absent (null),
    // "verify" and "off".
    static bool IsKnownTlsSetting(const nlohmann::json& setting);
    // The link's protection for `host` under the "leaderboard.tls" value
    // `setting`. A value other than the known ones asks for the strictest
    // form, "verify".
    static TlsMode ChooseTls(std::string_view host, const nlohmann::json& setting);

    // Creates the connection object from the deployment settings, without
    // opening it, and marks the link closed. Without usable settings the
    // object stays absent and every request fails at once: a value that is
    // given but unusable was named when the settings were loaded, missing
    // ones are named here in one "the leaderboard is off because" line. An
    // unknown "leaderboard.tls" value is read as "verify" (named at load);
    // a "leaderboard.tls_ca" file that cannot be read is logged once here.
    // A "leaderboard.connect_timeout" outside 1..kMaxConnectTimeoutSeconds
    // is named at load and the default used. Refused (one log line) while an
    // exchange runs.
    void Init();

    // Asks for an exchange that runs `action` once the connection is open;
    // `failAct` (may be empty) runs when it cannot be opened. Returns at
    // once. Without a connection object failAct runs here and now; while an
    // exchange runs the request is dropped and neither action runs.
    void ConnectToMySql(Action action, Action failAct = nullptr);

    // Ends the exchange: closes the connection and hands the worker's handle
    // to the main thread for disposal. Runs on the worker at the end of every
    // exchange; elsewhere, while an exchange runs, it does nothing.
    void CloseConnect();

    // True while no exchange holds the connection.
    bool Closed() const { return closed_.load(std::memory_order_acquire); }

    // True while an exchange runs or its worker has not handed itself back
    // yet: a new request now would be dropped.
    bool ExchangeRunning() const;

    // The cipher of this exchange's open connection ("" when it is plain).
    // For the exchange's action, on the worker; elsewhere "".
    std::string ConnectionCipher();

    // The procedure calls. Each is meant for an exchange's action, on the
    // worker: elsewhere, or when the connection is not open, it returns at
    // once and calls nothing. A call the server refuses throws
    // std::runtime_error("SQL: <procedure>\n<server message>"), which the
    // exchange logs before it closes; no callback runs then.
    //
    // The rows of a rank query, best first, go to `action` on the calling
    // thread; an empty result gives an empty list; no action, no call.
    void GetRankData(int32_t week, int32_t topCount, const std::string& sortKey, RankAction action);
    void GetRankDataWithCountry(int32_t week, const std::string& country, int32_t topCount,
                                const std::string& sortKey, RankAction action);
    // Sends the procedure the nickname first, the user id second.
    void UpdateNickname(const std::string& guid, const std::string& nickname);
    // Writes the player's week row. On success queues, for the main thread,
    // the action that sets PlayerUpdatedRankInfo to 1 ...
    void InsertOrUpdateRank(const std::string& guid, const std::string& country, const std::string& nickname,
                            int32_t level, int32_t blocks, int32_t blocksInWeek, int32_t week);
    // ... or, in this form, `written` in its place (may be empty).
    void InsertOrUpdateRank(const std::string& guid, const std::string& country, const std::string& nickname,
                            int32_t level, int32_t blocks, int32_t blocksInWeek, int32_t week,
                            Action written);

    struct Connection;  // the client library's handle and the settings

  private:
    void RunExchange(Action action, Action failAct);
    // The connection, when the caller is this exchange's worker and it is open.
    Connection* OpenConnectionForWorker();

    mutable std::mutex mutex_;                // guards the three fields below
    std::shared_ptr<Connection> connection_;  // absent before Init
    std::unique_ptr<std::thread> DatabaseThread;
    std::thread::id workerId_;
    std::atomic<bool> closed_{true};
};

}  // namespace pawtrove
