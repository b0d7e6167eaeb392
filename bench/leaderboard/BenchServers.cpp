/*
 * Starts and stops the two server processes of the bench and wraps the MariaDB and Redis client
 * libraries in small classes. The MariaDB side goes through the kit's own start and stop scripts,
 * which leave a pid file and a credentials file that KitServer reads back and Sql later connects
 * with. The Redis side is a direct child process, so RedisServer polls and reaps it itself, using
 * a Redis client as the readiness probe. In both server classes a pid of 0 means there is nothing
 * to stop, so Stop can be called twice. Sql and Redis need a successful Connect before any other
 * call, and free their handle in the destructor.
 */
#include "BenchServers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <hiredis/hiredis.h>
#include <mysql.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace lbbench {

// Binds to port 0 so that the kernel picks a port, then reads the choice back with getsockname.
// The socket is closed before returning, so the port is not reserved for the caller. Returns 0 on
// failure.
int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    close(fd);
    return port;
}

namespace {

// Starts argv with its output appended to logPath; returns the child's pid.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& logPath) {
    // The parent returns here with the child's pid, or -1 when fork failed; everything below runs
    // in the child only.
    pid_t pid = fork();
    if (pid != 0) return pid;
    int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    int null = open("/dev/null", O_RDONLY);
    if (log >= 0) {
        dup2(log, 1);
        dup2(log, 2);
    }
    if (null >= 0) dup2(null, 0);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent, which would otherwise run or be flushed twice; RunProgram sees 127 as a failure.
    _exit(127);
}

// A file that cannot be opened reads as an empty string, so a missing admin.cnf is reported by
// KitServer::Start as incomplete.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

bool RunProgram(const std::vector<std::string>& argv, const std::string& logPath) {
    pid_t pid = Spawn(argv, logPath);
    if (pid < 0) return false;
    int status = 0;
    // A signal can interrupt the wait while the child is still running, so EINTR means wait again.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string KitServer::Start(const std::string& kitDir, const std::string& dir, int port) {
    kitDir_ = kitDir;
    dir_ = dir;
    port_ = port;
    std::string log = dir + "/kit.log";
    if (!RunProgram({kitDir + "/start", dir, std::to_string(port)}, log))
        return kitDir + "/start failed; see " + log;
    std::string pid = ReadFile(dir + "/server.pid");
    // Recorded before admin.cnf is checked, so Stop can still end the server when Start returns an
    // error below.
    pid_ = pid_t(std::atol(pid.c_str()));
    std::istringstream cnf(ReadFile(dir + "/admin.cnf"));
    for (std::string line; std::getline(cnf, line);) {
        // Splits at the first '=' only, so a value may hold more of them: "password=a=b" gives
        // "a=b". Lines without one, such as a section header, are skipped. Spaces are not trimmed,
        // so keys must match exactly.
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "user") adminUser_ = value;
        if (key == "password") adminPassword_ = value;
        if (key == "socket") socket_ = value;
        if (key == "database") database_ = value;
    }
    if (adminUser_.empty() || socket_.empty() || database_.empty()) return dir + "/admin.cnf is incomplete";
    return "";
}

void KitServer::Stop() {
    if (!pid_) return;
    RunProgram({kitDir_ + "/stop", dir_}, dir_ + "/kit.log");
    pid_ = 0;
}

std::string RedisServer::Start(const std::string& dir, int port) {
    port_ = port;
    // Nothing is saved: the sorted sets are made again by every run.
    pid_ = Spawn({"redis-server", "--bind", "127.0.0.1", "--port", std::to_string(port), "--protected-mode",
                  "yes", "--save", "", "--appendonly", "no", "--dir", dir, "--daemonize", "no", "--logfile",
                  dir + "/redis.log"},
                 dir + "/redis.out");
    if (pid_ < 0) {
        pid_ = 0;
        return "cannot start redis-server";
    }
    // Up to 200 tries 50 ms apart, about 10 s. An accepted connection is not enough: the server
    // must also answer PING without an error.
    for (int i = 0; i < 200; ++i) {
        Redis probe;
        if (probe.Connect(port)) {
            probe.Append({"PING"});
            if (probe.Flush()) return "";
        }
        int status = 0;
        // Notices a child that has already ended, such as one whose exec failed, instead of
        // waiting out all the tries. This call also reaps it, so the pid is cleared and must not
        // be signalled again.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = 0;
            return "redis-server exited at start (is it installed? scripts/setup); see " + dir + "/redis.out";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Stop();
    return "redis-server did not answer within 10 s";
}

void RedisServer::Stop() {
    if (!pid_) return;
    kill(pid_, SIGTERM);
    int status = 0;
    for (int i = 0; i < 200 && waitpid(pid_, &status, WNOHANG) != pid_; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // If the loop reaped the child, its pid is gone and this check fails. Otherwise the server
    // outlived the 10 s after SIGTERM, so it is killed and reaped with a blocking wait.
    if (kill(pid_, 0) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
    }
    pid_ = 0;
}

Sql::~Sql() {
    if (handle_) mysql_close(handle_);
}

bool Sql::Connect(const KitServer& server, bool localInfile) {
    handle_ = mysql_init(nullptr);
    if (!handle_) {
        error_ = "no client handle";
        return false;
    }
    unsigned infile = localInfile ? 1 : 0;
    // Options must be set between mysql_init and mysql_real_connect to apply to this connection.
    mysql_options(handle_, MYSQL_OPT_LOCAL_INFILE, &infile);
    mysql_options(handle_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // Multi-results is needed for a CALL that returns rows, and multi-statements lets one Exec
    // carry several statements separated by semicolons.
    unsigned long flags =
        CLIENT_MULTI_RESULTS | CLIENT_MULTI_STATEMENTS | (localInfile ? CLIENT_LOCAL_FILES : 0);
    if (!mysql_real_connect(handle_, nullptr, server.AdminUser().c_str(), server.AdminPassword().c_str(),
                            server.Database().c_str(), 0, server.Socket().c_str(), flags)) {
        error_ = mysql_error(handle_);
        return false;
    }
    return true;
}

// Runs one or more statements and reads on until no result is left, because the connection refuses
// the next query while results are pending. A CALL that selects rows, for instance, yields its row
// set and then a final status. If a later statement fails, the earlier ones have already run.
bool Sql::Run(const std::string& sql, std::vector<std::vector<std::string>>* rows) {
    error_.clear();
    errno_ = 0;
    if (mysql_real_query(handle_, sql.data(), sql.size())) {
        error_ = mysql_error(handle_);
        errno_ = mysql_errno(handle_);
        return false;
    }
    bool first = true;
    for (;;) {
        MYSQL_RES* result = mysql_store_result(handle_);
        if (result) {
            if (rows && first) {
                unsigned fields = mysql_num_fields(result);
                while (MYSQL_ROW row = mysql_fetch_row(result)) {
                    // Lengths belong to the row just fetched, so they are read anew for each row;
                    // they keep fields containing zero bytes whole.
                    unsigned long* lengths = mysql_fetch_lengths(result);
                    std::vector<std::string>& out = rows->emplace_back();
                    for (unsigned i = 0; i < fields; ++i)
                        out.emplace_back(row[i] ? std::string(row[i], lengths[i]) : std::string());
                }
            }
            // Cleared only by a statement that returned a result set, so in "SET ...; SELECT ..."
            // the rows kept are those of the SELECT.
            first = false;
            mysql_free_result(result);
        }
        // Returns 0 when another result follows, -1 when there are none left and a positive number
        // on an error.
        int next = mysql_next_result(handle_);
        if (next > 0) {
            error_ = mysql_error(handle_);
            errno_ = mysql_errno(handle_);
            return false;
        }
        if (next < 0) return true;
    }
}

bool Sql::Exec(const std::string& sql) {
    return Run(sql, nullptr);
}

// A failure gives no rows, even if some were read before it, so an empty return is told apart from
// an empty result by Error().
std::vector<std::vector<std::string>> Sql::Rows(const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    if (!Run(sql, &rows)) rows.clear();
    return rows;
}

std::string Sql::Escape(const std::string& text) {
    // Worst case, each byte gains a backslash, plus the terminating zero. "O'Neil" has 6 bytes, so
    // the buffer gets 13 and is then cut to the 7 written.
    std::string out(text.size() * 2 + 1, '\0');
    out.resize(mysql_real_escape_string(handle_, out.data(), text.data(), text.size()));
    return out;
}

Redis::~Redis() {
    if (context_) redisFree(context_);
}

bool Redis::Connect(int port) {
    context_ = redisConnect("127.0.0.1", port);
    if (!context_ || context_->err) {
        error_ = context_ ? context_->errstr : "no redis context";
        return false;
    }
    return true;
}

void Redis::Append(const std::vector<std::string>& words) {
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    for (const std::string& w : words) {
        argv.push_back(w.data());
        lengths.push_back(w.size());
    }
    // Only formats the command into the context's output buffer, so the pointers into words need
    // not outlive this call. Nothing is sent until Flush asks for a reply.
    redisAppendCommandArgv(context_, int(argv.size()), argv.data(), lengths.data());
    ++queued_;
}

bool Redis::Flush(std::vector<redisReply*>* replies) {
    bool ok = true;
    for (; queued_ > 0; --queued_) {
        void* reply = nullptr;
        // The connection itself failed, so no further replies can be read and the count is
        // dropped. Replies already handed over stay in the caller's vector and still need Free.
        if (redisGetReply(context_, &reply) != REDIS_OK || !reply) {
            error_ = context_->errstr;
            queued_ = 0;
            return false;
        }
        auto* r = static_cast<redisReply*>(reply);
        // An error reply does not stop the loop: the remaining replies must be read too, or the
        // next Flush would take them for its own. Error() ends up with the last error, and the
        // error reply is also passed to the caller.
        if (r->type == REDIS_REPLY_ERROR) {
            error_ = std::string(r->str, r->len);
            ok = false;
        }
        // Ownership moves to the caller when a vector is given, to be released with Free.
        if (replies)
            replies->push_back(r);
        else
            freeReplyObject(r);
    }
    return ok;
}

void Redis::Free(std::vector<redisReply*>& replies) {
    for (redisReply* r : replies) freeReplyObject(r);
    replies.clear();
}

}  // namespace lbbench
