/*
 * Turns a command line into one of four jobs (validate, solve, generate, keys), each a function
 * that takes the remaining arguments and two streams and returns the exit status. Results go to
 * `out`, or for generate and keys to the file named by --out; usage errors, notes and progress go
 * to `err`, so a redirected result stays plain data. Solve and Keys read their sets through
 * LevelValidator::ReadPlayableSet before handing levels to the solver or the key planner. Generate
 * and Keys share one option parser and one way of emitting text. The functions share no mutable
 * state, so jobs do not affect one another.
 */
#include "tools/levels/LevelTool.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/json/Json.h"
#include "game/puzzle/rules/LevelSet.h"
#include "game/puzzle/rules/LevelValidator.h"
#include "tools/levels/LevelFiles.h"
#include "tools/levels/LevelGenerator.h"
#include "tools/levels/LevelSolver.h"
#include "tools/levels/LevelText.h"

namespace pawtrove {

namespace {

// Plain text, so its figures do not follow the code: the default of 1000000 repeats
// kDefaultPositionLimit, and the exit statuses repeat the return values below. Change them
// together.
constexpr const char* kUsage =
    "usage: pawtrove-levels validate FILE...\n"
    "       pawtrove-levels solve FILE [--level N] [--json] [--limit POSITIONS]\n"
    "       pawtrove-levels generate --set N --count C --seed S [--out FILE]\n"
    "       pawtrove-levels keys --seed S [--out FILE] SETFILE...\n"
    "validate tells key files from level sets by content (a level set starts with '{');\n"
    "key files are checked against every level set named with them, or else against\n"
    "the GameLevels_*.txt files beside them: each listed id must be a group of that\n"
    "line's level in every set.\n"
    "solve checks every level as validate does (faults go to the error stream, and a\n"
    "level with one is not solved), then plays each perfectly; --limit caps the\n"
    "positions one level's search may remember (default 1000000, 0 for no limit), and a\n"
    "level that reaches it is reported as \"gave up after N positions\".\n"
    "exit status: 0 all is well; 1 a fault, an unreadable file, or (solve) a level that\n"
    "cannot be won; 2 a usage error; 3 (solve) no fault, but a search gave up.\n";

// Returns the status for a usage error, so a caller can report and leave in one statement: return
// Usage(err, ...).
int Usage(std::ostream& err, const std::string& problem) {
    err << "pawtrove-levels: " << problem << "\n" << kUsage;
    return 2;
}

// Binary mode hands the bytes on unchanged, line breaks included. When the file cannot be opened
// the result is false and `text` keeps its old value; an empty file is a success with empty text.
bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// Binary mode keeps line feeds as they are on Windows too, where text mode would turn them into
// two bytes.
bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out);
}

// The whole text must be the number: for "12x" stoll reads two characters of three, so the result
// is false, although `out` then already holds 12. Empty, non-numeric and out-of-range texts make
// stoll throw, which also ends as false. A minus sign is accepted, so callers check the range
// themselves.
bool ParseNumber(const std::string& s, long long& out) {
    try {
        std::size_t used = 0;
        out = std::stoll(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// Rounds to a set number of decimals: Fixed(0.66666, 4) gives "0.6667".
std::string Fixed(double v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// Faults are this command's result and therefore go to `out`; Solve and Keys send theirs to `err`.
int Validate(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
    if (files.empty()) return Usage(err, "validate needs at least one file");
    const std::vector<Fault> faults = LevelFiles::CheckFiles(files);
    for (const Fault& f : faults) out << f.ToString() << "\n";
    if (faults.empty()) out << "ok: " << files.size() << " file(s), no fault\n";
    return faults.empty() ? 0 : 1;
}

// About seven times what the hardest shipped board needs (150,000 positions);
// reaching it takes 10 to 20 s and 150 to 200 MB on a 15 x 15 board of 40 to
// 90 groups. A board that needs more is reported, not waited on.
constexpr long long kDefaultPositionLimit = 1000000;

// `only` stays 0 when no level is chosen, which is why --level refuses numbers below 1. The exit
// status is settled at the end from the counters, so one bad level does not stop the others from
// being solved.
int Solve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string file;
    long long only = 0;
    long long limit = kDefaultPositionLimit;
    bool json = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--json") {
            json = true;
        } else if (args[i] == "--level") {
            // The bounds test comes first, so args[i + 1] is not read when the option is the last
            // argument.
            if (i + 1 >= args.size() || !ParseNumber(args[i + 1], only) || only < 1)
                return Usage(err, "--level needs a level number");
            ++i;
        } else if (args[i] == "--limit") {
            if (i + 1 >= args.size() || !ParseNumber(args[i + 1], limit) || limit < 0)
                return Usage(err, "--limit needs a number of positions (0: no limit)");
            ++i;
        } else if (file.empty()) {
            file = args[i];
        } else {
            return Usage(err, "unexpected argument " + args[i]);
        }
    }
    if (file.empty()) return Usage(err, "solve needs a level-set file");
    std::string text;
    if (!ReadText(file, text)) {
        err << file << ":0: cannot be read\n";
        return 1;
    }
    // Only levels that keep the level rules go through the rules: the same
    // checks as validate and the game, reported the same way.
    std::vector<Fault> faults;
    const GameLevel::LevelSet set = LevelValidator::ReadPlayableSet(text, file, {}, &faults);
    bool faulty = false;
    for (const Fault& f : faults) {
        // A level's number is its line in the file. With --level, faults on other lines are
        // neither printed nor counted, so they cannot turn the status to 1.
        if (only && f.line != only) continue;
        err << f.ToString() << "\n";
        faulty = true;
    }
    int32_t solved = 0, winnable = 0, hintWins = 0, gaveUp = 0;
    double seconds = 0.0;
    if (!json) out << "level  size   groups  best   hint        winning-openings  positions  ms\n";
    for (std::size_t i = 0; i < set.Levels.size(); ++i) {
        // The index into Levels is not the level's number once a faulty line has been left out, so
        // the number comes from SourceLine, which runs parallel to Levels.
        const int32_t number = set.SourceLine[i];
        if (only && number != only) continue;
        const SolveReport r = LevelSolver::Solve(set.Levels[i], uint64_t(limit));
        ++solved;
        seconds += r.seconds;
        const std::string gaveUpText = "gave up after " + std::to_string(limit) + " positions";
        // Both counts take finished searches only. That keeps the final test sound: with 5 solved,
        // 3 winnable and 1 that gave up, 3 + 1 < 5 shows one level proven unwinnable.
        if (r.complete) {
            winnable += r.winnable;
            hintWins += r.hintWins;
        } else {
            ++gaveUp;
        }
        if (json) {
            engine::JsonWriter line;
            line["level"] = number;
            line["width"] = r.width;
            line["height"] = r.height;
            line["groups"] = r.groups;
            line["verdict"] = !r.complete ? gaveUpText : r.winnable ? "winnable" : "unwinnable";
            if (r.complete) {
                // Going through text and back rounds the value itself: 0.66666 becomes 0.6667
                // before the writer sees it.
                line["best_share"] = std::stod(Fixed(r.bestShare, 4));
                line["best_cells"] = r.bestCells;
            }
            line["total_cells"] = r.totalCells;
            // Figures of perfect play are left out when the search gave up, so a reader cannot
            // mistake them for results. The hint's figures are written either way.
            if (r.complete) line["winnable"] = r.winnable;
            line["hint_wins"] = r.hintWins;
            line["hint_share"] = std::stod(Fixed(r.hintShare, 4));
            if (r.complete) {
                line["winning_first_moves"] = r.winningFirstMoves;
                line["first_moves"] = int32_t(r.firstMoves.size());
                line["best_line"] = r.bestLine;
            }
            line["positions"] = r.positions;
            line["complete"] = r.complete;
            line["seconds"] = std::stod(Fixed(r.seconds, 6));
            out << engine::DumpJson(line) << "\n";
        } else if (!r.complete) {
            // Perfect play is unknown; the hint's play is still exact.
            char buf[160];
            std::snprintf(buf, sizeof buf, "%5d  %2dx%-2d  %6d  %s (hint %s %.3f)  %.1f\n", number, r.width,
                          r.height, r.groups, gaveUpText.c_str(), r.hintWins ? "wins" : "loses", r.hintShare,
                          r.seconds * 1000.0);
            out << buf;
        } else {
            char buf[160];
            std::snprintf(
                buf, sizeof buf, "%5d  %2dx%-2d  %6d  %.3f  %-4s %.3f  %3d of %-3d %s  %9llu  %.1f\n", number,
                r.width, r.height, r.groups, r.bestShare, r.hintWins ? "wins" : "lose", r.hintShare,
                r.winningFirstMoves, int32_t(r.firstMoves.size()), r.winnable ? "        " : "UNWINNABLE",
                static_cast<unsigned long long>(r.positions), r.seconds * 1000.0);
            out << buf;
        }
    }
    // A chosen level that has a fault was reported above and is missing from the set for that
    // reason; without the `faulty` test it would also be called nonexistent.
    if (only && solved == 0 && !faulty) {
        err << file << ": no level " << only << "\n";
        return 1;
    }
    if (!json)
        out << solved << " level(s): " << winnable << " winnable, " << hintWins << " won by the hint alone, "
            << gaveUp << " gave up, " << Fixed(seconds, 3) << " s\n";
    // A fault or a level proven unwinnable outranks a search that gave up.
    if (faulty || winnable + gaveUp < solved) return 1;
    // Reached when no level is faulty or proven unwinnable, so a search that gave up is the one
    // thing left to report.
    return gaveUp > 0 ? 3 : 0;
}

// -1 marks a number that was not given. The parser refuses negative values, so -1 cannot come from
// the command line, and 0 remains a real set or seed.
struct Options {
    long long set = -1, count = -1, seed = -1;
    std::string outFile;
    std::vector<std::string> rest;
};

// Prints nothing itself: on failure it leaves a sentence in `problem` for the caller to pass to
// Usage, and `o` may be partly filled. An option given twice keeps its last value.
bool ParseOptions(const std::vector<std::string>& args, Options& o, std::ostream& err, std::string& problem) {
    (void)err;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Reads the number after the current option and steps past it. `i` moves only on success,
        // and `a` still refers to the option, so the message names it.
        auto value = [&](long long& target) {
            if (i + 1 >= args.size() || !ParseNumber(args[i + 1], target) || target < 0) {
                problem = a + " needs a whole number";
                return false;
            }
            ++i;
            return true;
        };
        if (a == "--set") {
            if (!value(o.set)) return false;
        } else if (a == "--count") {
            if (!value(o.count)) return false;
        } else if (a == "--seed") {
            if (!value(o.seed)) return false;
        } else if (a == "--out") {
            if (i + 1 >= args.size()) {
                problem = "--out needs a file";
                return false;
            }
            // The next argument is taken as the file name whatever it looks like, even if it
            // starts with two dashes.
            o.outFile = args[++i];
        } else if (a.rfind("--", 0) == 0) {
            // rfind with position 0 can match only at the start, so this branch means "begins with
            // two dashes".
            problem = "unknown option " + a;
            return false;
        } else {
            o.rest.push_back(a);
        }
    }
    return true;
}

// Without --out the text goes to `out` exactly as built, with no line break added.
int Emit(const Options& o, const std::string& text, std::ostream& out, std::ostream& err) {
    if (o.outFile.empty()) {
        out << text;
        return 0;
    }
    if (!WriteText(o.outFile, text)) {
        err << o.outFile << ":0: cannot be written\n";
        return 1;
    }
    return 0;
}

int Generate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    std::string problem;
    if (!ParseOptions(args, o, err, problem)) return Usage(err, problem);
    // Set 0 and seed 0 are valid; a set needs at least one level. Stray arguments end here too,
    // since generate reads no files.
    if (o.set < 0 || o.count < 1 || o.seed < 0 || !o.rest.empty())
        return Usage(err, "generate needs --set, --count and --seed");
    if (o.count <= 30)
        err << "note: a set of " << o.count << " levels does not pass validate (it needs more than 30)\n";
    bool allMet = true;
    const auto started = std::chrono::steady_clock::now();
    // The callback reports progress while the set is being made and clears allMet, which it holds
    // by reference, when a level missed its plan.
    const std::vector<GeneratedLevel> levels = LevelGenerator::GenerateSet(
        int32_t(o.set), int32_t(o.count), uint64_t(o.seed), [&](const GeneratedLevel& g) {
            if (!g.planMet) {
                allMet = false;
                err << "level " << g.plan.number << ": no board met the hint rule in " << g.attempts
                    << " tries; kept a winnable one\n";
            }
            if (g.plan.number % 10 == 0) err << "level " << g.plan.number << " done\n";
        });
    std::vector<GameLevel::Level> records;
    for (const GeneratedLevel& g : levels) records.push_back(g.level);
    err << "generated " << records.size() << " level(s) in "
        << Fixed(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 1)
        << " s\n";
    const int status = Emit(o, LevelText::SetText(records), out, err);
    // The set is emitted even when a level missed its plan; status 1 then tells a script to look
    // at the notes. A failed write decides the status first.
    return status != 0 ? status : (allMet ? 0 : 1);
}

int Keys(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    std::string problem;
    if (!ParseOptions(args, o, err, problem)) return Usage(err, problem);
    if (o.seed < 0 || o.rest.empty()) return Usage(err, "keys needs --seed and at least one level-set file");
    std::vector<std::vector<GameLevel::Level>> sets;
    for (const std::string& path : o.rest) {
        std::string text;
        if (!ReadText(path, text)) {
            err << path << ":0: cannot be read\n";
            return 1;
        }
        std::vector<Fault> faults;
        GameLevel::LevelSet set = LevelValidator::ReadPlayableSet(text, path, {}, &faults);
        for (const Fault& f : faults) err << f.ToString() << "\n";
        // Keys go by line; a skipped line would shift them.
        if (!faults.empty()) return 1;
        sets.push_back(std::move(set.Levels));
    }
    // The sets are passed in command-line order, and nothing is written unless every one of them
    // was read without a fault.
    return Emit(o, LevelText::KeyText(LevelGenerator::PlanKeys(sets, uint64_t(o.seed))), out, err);
}

}  // namespace

// `args` starts at the command, without the program's name. The empty check must stay first,
// because front() and begin() + 1 need at least one element.
int LevelTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return Usage(err, "no command");
    const std::string& command = args.front();
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "validate") return Validate(rest, out, err);
    if (command == "solve") return Solve(rest, out, err);
    if (command == "generate") return Generate(rest, out, err);
    if (command == "keys") return Keys(rest, out, err);
    if (command == "--help" || command == "help") {
        // Help that was asked for is a result: it goes to `out` with status 0, while the same text
        // after a mistake goes to `err` with status 2.
        out << kUsage;
        return 0;
    }
    return Usage(err, "unknown command " + command);
}

}  // namespace pawtrove
