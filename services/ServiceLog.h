#pragma once
// The record every service stand-in keeps of what the game asked of it: one
// JSON line per call, appended to a file in the player's data directory
// ("analytics.jsonl", "ads.jsonl"), so tests and people can read what left the
// game without a real SDK:
//   {"t": game seconds, "service": "...", "call": "...", "event": "...", "params": {...}}
// Each line is opened, appended and flushed on its own, so a killed process
// keeps every line written before. Never pass SDK keys or ids in params.
//
// Safe from any thread; "t" reads the engine's clock, so call it from the main
// thread or while the main thread waits for the caller.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pawtrove::services {

class ServiceLog {
  public:
    // Appends one line to Paths::InData(file); nothing without a data
    // directory. A file that cannot be opened logs one plain line (once,
    // until a later write succeeds) and the record is lost; the caller is
    // never told.
    static void Write(const std::string& file, std::string_view service, std::string_view call,
                      std::string_view event = {},
                      const nlohmann::ordered_json& params = nlohmann::ordered_json::object());
};

}  // namespace pawtrove::services
