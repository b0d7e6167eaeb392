#pragma once
// The two servers the leaderboard bench runs against, each started by the
// bench in its own temporary directory, on 127.0.0.1 only, and stopped by
// the pid it recorded: the leaderboard kit's MariaDB (server/leaderboard/
// start and stop) and a redis-server. Plus thin clients for both.
#include <sys/types.h>

#include <string>
#include <vector>

struct st_mysql;
struct redisContext;
struct redisReply;

namespace lbbench {

// A TCP port on 127.0.0.1 that nothing listens on right now.
int FreePort();

// Runs argv[0] with the arguments, output appended to `logPath`; true when
// it exits with 0.
bool RunProgram(const std::vector<std::string>& argv, const std::string& logPath);

// The leaderboard kit's server in `dir`.
class KitServer {
  public:
    // Starts it with `kitDir`/start (a folder holding start, stop and
    // schema.sql; normally server/leaderboard). Empty on success, else why.
    std::string Start(const std::string& kitDir, const std::string& dir, int port);
    // kitDir/stop: waits until the server has written its data and exited.
    void Stop();

    const std::string& Dir() const { return dir_; }
    int Port() const { return port_; }
    pid_t Pid() const { return pid_; }
    // From DIR/admin.cnf, which start writes.
    const std::string& AdminUser() const { return adminUser_; }
    const std::string& AdminPassword() const { return adminPassword_; }
    const std::string& Socket() const { return socket_; }
    const std::string& Database() const { return database_; }

  private:
    std::string kitDir_, dir_, adminUser_, adminPassword_, socket_, database_;
    int port_ = 0;
    pid_t pid_ = 0;
};

class RedisServer {
  public:
    // redis-server on 127.0.0.1:port, nothing written to disk. Empty on
    // success, else why.
    std::string Start(const std::string& dir, int port);
    void Stop();
    pid_t Pid() const { return pid_; }
    int Port() const { return port_; }

  private:
    pid_t pid_ = 0;
    int port_ = 0;
};

// One client connection to the kit's server as its administrator, over the
// socket (the figures "on the server" leave TLS and TCP out).
class Sql {
  public:
    Sql() = default;
    Sql(const Sql&) = delete;
    Sql& operator=(const Sql&) = delete;
    ~Sql();

    bool Connect(const KitServer& server, bool localInfile = false);
    // Runs the statements and reads every result. False (and Error()) when
    // the server refused one.
    bool Exec(const std::string& sql);
    // The rows of the first result, every field as text ("" for NULL).
    std::vector<std::vector<std::string>> Rows(const std::string& sql);
    std::string Escape(const std::string& text);
    const std::string& Error() const { return error_; }
    unsigned ErrorNumber() const { return errno_; }

  private:
    bool Run(const std::string& sql, std::vector<std::vector<std::string>>* rows);
    st_mysql* handle_ = nullptr;
    std::string error_;
    unsigned errno_ = 0;
};

class Redis {
  public:
    Redis() = default;
    Redis(const Redis&) = delete;
    Redis& operator=(const Redis&) = delete;
    ~Redis();

    bool Connect(int port);
    // Queues one command (its words, binary-safe) for Flush.
    void Append(const std::vector<std::string>& words);
    // Reads the replies of every queued command; false on any error.
    bool Flush(std::vector<redisReply*>* replies = nullptr);
    static void Free(std::vector<redisReply*>& replies);
    const std::string& Error() const { return error_; }

  private:
    redisContext* context_ = nullptr;
    size_t queued_ = 0;
    std::string error_;
};

}  // namespace lbbench
