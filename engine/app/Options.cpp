/*
 * Turns the command line into an Options value, or into one error line. Parse takes the words from
 * left to right, splits off a value joined with '=', and then matches the option name in one long
 * chain. Two local helpers, one for options with a value and one for plain switches, apply the
 * shared rules and set the error themselves, so a branch only has to return when they fail.
 * Numbers, window sizes and clock times are checked here, while file and directory names are
 * stored untested.
 */
#include "engine/app/Options.h"

#include <charconv>
#include <cmath>

#include "engine/core/WallClock.h"

namespace engine {

// The limits and defaults in this text are typed out by hand. A change to kMaxSeconds, the default
// window size or the range for wait has to be repeated here.
const char* Options::Usage() {
    return "usage: pawtrove [options]   (each option also as --name=value)\n"
           "  --headless           no window, no audio device; fixed 1/60 s frames\n"
           "  --data-dir DIR       preference store, logs, service records\n"
           "                       (default: ~/.local/share/pawtrove; a run with --headless or\n"
           "                       --clock and no --data-dir uses a throw-away directory, removed\n"
           "                       at exit, never the player's own)\n"
           "  --assets DIR         resource root (default: the source assets/, with the build's\n"
           "                       generated art and sound searched after it)\n"
           "  --config FILE        deployment settings (database, SDK keys, addresses)\n"
           "  --seed N             seed of the one random source\n"
           "  --clock YYYY-MM-DDTHH:MM:SS\n"
           "                       the device's local wall clock at start; it then runs with game time\n"
           "  --seconds S          stop after S seconds of game time (0 to 1000000000)\n"
           "  --script FILE        timed input, one command a line, T in game seconds from the start:\n"
           "      T tap NAME | T tap-cell X Y | T back | T network off|on | T pause|resume\n"
           "      T dump FILE | T screenshot FILE\n"
           "      T type TEXT           the rest of the line, into the text field that has the keyboard\n"
           "      T key backspace|enter to that field\n"
           "      T drag NAME DX DY     swipe from the node NAME by DX, DY screen pixels (y down)\n"
           "      T wait S              hold while a leaderboard exchange (or the editor's solve) runs,\n"
           "                            S real seconds at most\n"
           "                            (0 < S <= 60); at once when none runs\n"
           "  --dump-ui FILE       at exit, write the screens, board, sounds and saved values as JSON\n"
           "  --screenshot FILE    at exit, write the last frame as PNG (window mode)\n"
           "  --window WxH         window size in screen points (default 450x800)\n"
           "  --no-vsync           present frames as fast as they are made (benchmarks)\n"
           "  --frame-report FILE  at exit, write frame times, time to the first frame and peak\n"
           "                       memory as JSON\n"
           "  --editor [FILE[:LEVEL]]\n"
           "                       the level group editor instead of the game: Save appends the\n"
           "                       level to the level-set FILE; FILE:LEVEL first opens that level\n"
           "  --help               this text\n"
           "exit status: 0 after a run; 2 for a usage error (a bad option or value, or a file named\n"
           "on the command line that is missing or unusable); 1 when the game cannot run (data\n"
           "directory, display, resources)\n";
}

// The outputs are written only after the last check, so a refused text leaves the caller's width
// and height as they were.
bool Options::ParseWindowSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    // Refuses a text without an 'x' and one with an empty side, such as "x800" or "450x".
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    int w = 0, h = 0;
    const char* b = text.data();
    auto [p1, e1] = std::from_chars(b, b + x, w);
    auto [p2, e2] = std::from_chars(b + x + 1, b + text.size(), h);
    // Both numbers must fill their side completely. In "450x800x2" the second one stops at the
    // later 'x', short of the end, so the text is refused.
    if (e1 != std::errc() || p1 != b + x || e2 != std::errc() || p2 != b + text.size()) return false;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    width = w;
    height = h;
    return true;
}

std::optional<Options> Options::Parse(const std::vector<std::string>& args, std::string& error) {
    // Starts from the defaults in the struct. When an option with a value is given twice, the
    // later value replaces the earlier one.
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        // "--name value" and "--name=value" are the same; only the first '='
        // separates, so a value may hold more.
        std::string a = args[i];
        std::optional<std::string> joined;
        // Only words that begin with two dashes are split: "--config=a=b" becomes the name
        // "--config" and the value "a=b".
        if (size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            joined = a.substr(eq + 1);
            a.resize(eq);
        }
        auto value = [&](std::string& out) -> bool {
            if (joined) {
                if (joined->empty()) {
                    error = "option " + a + " needs a value";
                    return false;
                }
                out = *joined;
                return true;
            }
            // A following word that starts with two dashes counts as the next option, so a
            // forgotten value does not swallow it. A value that really starts that way needs the
            // '=' form. A single dash is let through, so "--seconds -5" reaches the range check
            // and gets its message.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = "option " + a + " needs a value";
                return false;
            }
            // Moves the loop's own index, so that the value is not read again as an option.
            out = args[++i];
            return true;
        };
        auto flag = [&](bool& out) -> bool {
            // Even "--headless=" is refused, because joined is then set, though empty.
            if (joined) {
                error = "option " + a + " takes no value";
                return false;
            }
            out = true;
            return true;
        };
        std::string v;
        if (a == "--headless") {
            if (!flag(o.headless)) return std::nullopt;
        } else if (a == "--help" || a == "-h") {
            if (!flag(o.help)) return std::nullopt;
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
                error =
                    "--window wants WIDTHxHEIGHT such as 450x800 (64 to 8192 each), not '" + o.window + "'";
                return std::nullopt;
            }
        } else if (a == "--no-vsync") {
            // The switch is the reverse of the stored field, and flag can only set true. The local
            // exists to run the check for an unwanted value.
            bool noVsync = false;
            if (!flag(noVsync)) return std::nullopt;
            o.vsync = false;
        } else if (a == "--editor") {
            // The file is optional: a next word that is no option is it.
            o.editor = true;
            // The value helper is not used because it would demand a target. Here "--editor=" and
            // a bare "--editor" are both accepted and open the editor without naming a file.
            if (joined)
                o.editorTarget = *joined;
            else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                o.editorTarget = args[++i];
        } else if (a == "--frame-report") {
            if (!value(o.frameReportFile)) return std::nullopt;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            uint64_t s = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
            // The unsigned type makes from_chars refuse a minus sign and numbers beyond 64 bits.
            // Comparing the end pointer refuses trailing text such as "12a".
            if (ec != std::errc() || p != v.data() + v.size()) {
                error = "--seed wants a whole number, not '" + v + "'";
                return std::nullopt;
            }
            // The field is optional, so a given seed of 0 can be told from no seed at all.
            o.seed = s;
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            // A number too big for a double reads as infinity, which would
            // mean "never stop"; the bound keeps the game's dates ordinary.
            double s = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
            // from_chars also accepts the words "inf" and "nan". NaN would pass both comparisons
            // with the limits, so isfinite has to catch it.
            if (ec != std::errc() || p != v.data() + v.size() || !std::isfinite(s) || s < 0 ||
                s > kMaxSeconds) {
                error = "--seconds wants a number of seconds from 0 to 1000000000, not '" + v + "'";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--clock") {
            if (!value(o.clock)) return std::nullopt;
            std::string problem;
            // The parsed time is only tested and then dropped; the option keeps the text. When the
            // parser gives no reason, the message falls back to the expected format.
            if (!WallClock::Parse(o.clock, &problem)) {
                error = problem.empty() ? "--clock wants YYYY-MM-DDTHH:MM:SS, not '" + o.clock + "'"
                                        : "--clock '" + o.clock + "': " + problem;
                return std::nullopt;
            }
        } else {
            // Stray words without dashes end up here too. For a joined option the name was already
            // cut at the '=', so the message leaves out the value.
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace engine
