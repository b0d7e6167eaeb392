#pragma once
// The platform log: one plain line per message. Lines go to stderr and, once
// the application has a data directory, to a log file there. Tests can
// capture lines to assert that a failure was reported exactly once.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Open (append) a log file beside the player's data; empty path closes it.
    static void SetFile(const std::string& path);
    // Silence stderr (tests, tools that print their own output).
    static void SetEcho(bool echo);

    using Sink = std::function<void(LogLevel, std::string_view)>;
    // Adds a sink; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line written while it lives. For tests.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    // Number of captured lines containing the text.
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear() { lines_.clear(); }

  private:
    int id_;
    std::vector<std::string> lines_;
};

}  // namespace engine
