#pragma once
// The command line of the game (see README, "Options").
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Options {
    bool headless = false;
    bool help = false;
    std::string dataDir;    // empty: Paths::DefaultDataDir()
    std::string assetsDir;  // empty: the built-in default
    std::string configFile;
    std::optional<uint64_t> seed;
    std::string clock;              // 2026-12-31T23:59:00
    std::optional<double> seconds;  // 0 to kMaxSeconds
    std::string scriptFile;
    std::string dumpFile;
    std::string screenshotFile;
    std::string window;     // WxH, window mode only, as given
    int windowWidth = 450;  // from --window (portrait by default)
    int windowHeight = 800;
    bool vsync = true;            // --no-vsync: present as fast as frames are made (benchmarks)
    std::string frameReportFile;  // --frame-report: frame times, first frame, peak memory as JSON
    bool editor = false;          // --editor: the level group editor instead of the game
    std::string editorTarget;     // its FILE or FILE:LEVEL, as given (may be empty)

    // About 31 years: more than any run needs, and the game's clock stays
    // within ordinary dates.
    static constexpr double kMaxSeconds = 1e9;

    // Parses argv ("--name value" or "--name=value"); on a bad command line returns nullopt and sets error to
    // one line naming the problem.
    static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
    // "450x800" -> 450, 800; false for anything else or a side outside 64..8192.
    static bool ParseWindowSize(const std::string& text, int& width, int& height);
};

}  // namespace engine
