/*
 * Reads a timed script into a list of commands and hands them out as game time reaches them. Load
 * passes the file's text to Parse, which checks it line by line and gives up at the first bad one,
 * so a script is accepted whole or not at all. Parse also refuses times that go backwards. Due
 * relies on that order: it walks the list with one index and stops at the first command that is
 * still in the future.
 */
#include "engine/app/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/app/Options.h"

namespace engine {

namespace {
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> w;
    std::istringstream in(line);
    std::string s;
    while (in >> s) w.push_back(s);
    return w;
}
// What follows the command word of a line, less the one space or tab that
// separates them.
std::string RestAfterCommand(const std::string& line) {
    // For "2 type  hi" with two spaces before "hi", the index stops right after "type", steps over
    // one space and returns " hi" with the second space kept.
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    };
    auto skipWord = [&] {
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    };
    skipSpace();
    skipWord();  // the time
    skipSpace();
    skipWord();  // the command
    if (i < line.size()) ++i;
    // With nothing after the command the index equals the line's length, and substr then gives an
    // empty string.
    return line.substr(i);
}
bool ToInt(const std::string& s, int& out) {
    // The number must use up the whole word: "12px" stops at the 'p' and is refused, as is a value
    // too large for an int.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& fileName,
                                              std::string& error) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    double lastTime = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Files with CRLF line ends leave a '\r' here. Words would drop it as white space, but the
        // type command reads the raw line and would type it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto w = Words(line);
        if (w.empty() || w[0][0] == '#') continue;
        // Sets the message and yields nullopt, so that "return fail(...)" ends the whole parse.
        auto fail = [&](const std::string& why) {
            error = fileName + ":" + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        char* end = nullptr;
        // strtod reads "nan" and "inf" as numbers, so the check of the end pointer is not enough
        // and the value has to be tested too.
        double t = std::strtod(w[0].c_str(), &end);
        // An endless or out-of-range time would be a line that silently never runs.
        if (!end || *end || !(t >= 0) || !std::isfinite(t) || t > Options::kMaxSeconds)
            return fail("expected a time in seconds from 0 to 1000000000, got '" + w[0] + "'");
        // Equal times are allowed, and such commands keep their file order.
        if (t < lastTime) return fail("time " + w[0] + " is earlier than the line before");
        lastTime = t;
        if (w.size() < 2) return fail("missing command after the time");
        ScriptCommand c;
        c.time = t;
        c.line = lineNo;
        const std::string& cmd = w[1];
        // The number of words the line must have, counting the time and the command. A command
        // with arguments raises it after checking that they are there.
        size_t want = 2;
        if (cmd == "tap") {
            c.kind = ScriptCommand::Kind::Tap;
            if (w.size() < 3) return fail("tap needs a node name");
            c.arg = w[2];
            want = 3;
        } else if (cmd == "tap-cell") {
            c.kind = ScriptCommand::Kind::TapCell;
            if (w.size() < 4 || !ToInt(w[2], c.x) || !ToInt(w[3], c.y))
                return fail("tap-cell needs two whole numbers X Y");
            want = 4;
        } else if (cmd == "back") {
            c.kind = ScriptCommand::Kind::Back;
        } else if (cmd == "network") {
            c.kind = ScriptCommand::Kind::Network;
            if (w.size() < 3 || (w[2] != "on" && w[2] != "off")) return fail("network needs 'on' or 'off'");
            c.arg = w[2];
            want = 3;
        } else if (cmd == "disk") {
            c.kind = ScriptCommand::Kind::Disk;
            if (w.size() < 3 || (w[2] != "full" && w[2] != "free"))
                return fail("disk needs 'full' or 'free'");
            c.arg = w[2];
            want = 3;
        } else if (cmd == "pause") {
            c.kind = ScriptCommand::Kind::Pause;
        } else if (cmd == "resume") {
            c.kind = ScriptCommand::Kind::Resume;
        } else if (cmd == "dump" || cmd == "screenshot") {
            c.kind = cmd == "dump" ? ScriptCommand::Kind::Dump : ScriptCommand::Kind::Screenshot;
            if (w.size() < 3) return fail(cmd + " needs a file name");
            c.arg = w[2];
            want = 3;
        } else if (cmd == "type") {
            c.kind = ScriptCommand::Kind::Type;
            // Taken from the raw line, because the split words have lost the spacing between them.
            c.arg = RestAfterCommand(line);
            if (c.arg.empty()) return fail("type needs the text to type");
            script.commands_.push_back(c);
            // Skips the word count below, since typed text may hold any number of words.
            continue;
        } else if (cmd == "key") {
            c.kind = ScriptCommand::Kind::Key;
            if (w.size() < 3 || (w[2] != "backspace" && w[2] != "enter"))
                return fail("key needs 'backspace' or 'enter'");
            c.arg = w[2];
            want = 3;
        } else if (cmd == "drag") {
            c.kind = ScriptCommand::Kind::Drag;
            if (w.size() < 5 || !ToInt(w[3], c.x) || !ToInt(w[4], c.y))
                return fail("drag needs a node name and two whole numbers DX DY");
            c.arg = w[2];
            want = 5;
        } else if (cmd == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            char* stop = nullptr;
            // Without a third word strtod is not called and stop stays null. The range test is
            // written so that NaN fails it as well.
            c.seconds = w.size() < 3 ? 0 : std::strtod(w[2].c_str(), &stop);
            if (w.size() < 3 || !stop || *stop || !(c.seconds > 0 && c.seconds <= 60))
                return fail("wait needs a number of real seconds above 0 and at most 60");
            want = 3;
        } else {
            return fail("unknown command '" + cmd + "'");
        }
        // Fewer words than needed were refused above, so a mismatch means extra ones, and w[want]
        // is the first of them.
        if (w.size() != want) return fail("unexpected '" + w[want] + "' after " + cmd);
        script.commands_.push_back(c);
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the script";
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path, error);
}

std::vector<ScriptCommand> InputScript::Due(double now) {
    // One call may return several commands when a frame passes more than one time. The index moves
    // past them, so a later call does not return them again.
    std::vector<ScriptCommand> due;
    // A small tolerance so "1.0" runs in the frame that reaches 1 s despite
    // the float sum of 1/60 steps.
    while (next_ < commands_.size() && commands_[next_].time <= now + 1e-6) due.push_back(commands_[next_++]);
    return due;
}

}  // namespace engine
