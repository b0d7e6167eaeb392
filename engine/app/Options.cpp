/*
 * Turns the argument list into an Options value in one pass from left to right, stopping with a
 * message at the first argument it cannot accept. Fields not named on the command line keep the
 * struct's defaults, and a repeated option overwrites the earlier value. Numbers, the window size
 * and the clock are checked for form here, while file and directory names are stored without a
 * look at the disk.
 */
#include "engine/app/Options.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/WallClock.h"

namespace engine {

// This text is written by hand apart from Parse, so an option added there has to be added here
// too.
const char* Options::Usage() {
    return "usage: pawtrove [options]\n"
           "  --headless            no window, no audio device; fixed 1/60 s frames\n"
           "  --data-dir DIR        preference store, logs, service records (default: ~/.local/share/pawtrove)\n"
           "  --assets DIR          resource root (default: the built assets)\n"
           "  --config FILE         deployment settings (database, SDK keys, addresses)\n"
           "  --seed N              seed of the one random source\n"
           "  --clock YYYY-MM-DDTHH:MM:SS  the device's local wall clock at start\n"
           "  --seconds S           stop after S seconds of game time\n"
           "  --script FILE         timed input (tap NAME, tap-cell X Y, back, network off|on, pause|resume,\n"
           "                        dump FILE, screenshot FILE)\n"
           "  --dump-ui FILE        at exit, write the screens, board, sounds and saved values as JSON\n"
           "  --screenshot FILE     at exit, write the last frame as PNG (window mode)\n"
           "  --window WxH          window size in screen points (default 450x800)\n"
           "  --no-vsync            present frames as fast as they are made (benchmarks)\n"
           "  --frame-report FILE   at exit, write frame times, time to the first frame and peak memory as JSON\n"
           "  --help                this text\n";
}

bool Options::ParseWindowSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    // Both sides of the first 'x' need at least one character, so "x800" and "450x" end here.
    // "450x800x2" fails further down, where the second number stops short of the end.
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    int w = 0, h = 0;
    const char* b = text.data();
    auto [p1, e1] = std::from_chars(b, b + x, w);
    auto [p2, e2] = std::from_chars(b + x + 1, b + text.size(), h);
    if (e1 != std::errc() || p1 != b + x || e2 != std::errc() || p2 != b + text.size()) return false;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    // Written only after every check has passed, so a refused text leaves the caller's size as it
    // was.
    width = w;
    height = h;
    return true;
}

// args must not include the program name, which would be refused as an unknown option.
std::optional<Options> Options::Parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            // An argument starting with "--" counts as the next option, so "--script --headless"
            // reports a missing value. A single dash gets through: "--seconds -1" is taken as a
            // value and refused by the number check.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = "option " + a + " needs a value";
                return false;
            }
            // Moves the loop's own index, so the value is not read again as an option.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later in the list still fails the
            // whole call.
            o.help = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return std::nullopt;
        } else if (a == "--config") {
            if (!value(o.configFile)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.scriptFile)) return std::nullopt;
        } else if (a == "--dump-ui") {
            if (!value(o.dumpFile)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return std::nullopt;
        } else if (a == "--window") {
            if (!value(o.window)) return std::nullopt;
            if (!ParseWindowSize(o.window, o.windowWidth, o.windowHeight)) {
                error = "--window wants WIDTHxHEIGHT such as 450x800 (64 to 8192 each), not '" + o.window + "'";
                return std::nullopt;
            }
        } else if (a == "--no-vsync") {
            o.vsync = false;
        } else if (a == "--frame-report") {
            if (!value(o.frameReportFile)) return std::nullopt;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            uint64_t s = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
            // For an unsigned target from_chars takes no minus sign, so "-1" is an error and does
            // not wrap round to a huge seed.
            if (ec != std::errc() || p != v.data() + v.size()) {
                error = "--seed wants a whole number, not '" + v + "'";
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            double s = std::strtod(v.c_str(), &end);
            // The negated test refuses NaN too. Zero is accepted and, the field being optional,
            // stays distinct from no limit given.
            if (!end || *end || !(s >= 0)) {
                error = "--seconds wants a number of seconds, not '" + v + "'";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--clock") {
            if (!value(o.clock)) return std::nullopt;
            // Only the form is tested; the parsed result is dropped and the text is what gets
            // stored.
            if (!WallClock::Parse(o.clock)) {
                error = "--clock wants YYYY-MM-DDTHH:MM:SS, not '" + o.clock + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace engine
