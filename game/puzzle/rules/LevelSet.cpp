/*
 * Splits a shipped text into lines and reads each line by itself, so that a bad one costs no more
 * than its own level or values. ParseLevelSet reads a level from each line and may pass it to the
 * caller's filter; ParseCoinLevels reads a list of ids from each line and keeps a list even for a
 * bad one. Levels and keys are matched by line number, which is why skipped levels leave a gap in
 * SourceLine. GetExpandLv then picks the index to play.
 */
#include "game/puzzle/rules/LevelSet.h"

#include <charconv>

#include "engine/json/Json.h"

namespace GameLevel {
namespace {

// The lines of a text: split at every line feed, keeping empty lines in the
// middle, without the empty piece after a final line feed and without a
// carriage return at the end of a line.
std::vector<std::string_view> SplitLines(std::string_view text) {
    // The pieces are views into `text`, so they are valid only as long as the caller's text is.
    std::vector<std::string_view> lines;
    constexpr std::string_view kBom = "\xEF\xBB\xBF";  // some editors put one before the first line
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    // Without this return an empty text would come out of the loop as one empty line.
    if (text.empty()) return lines;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find('\n', begin);
        std::string_view line =
            text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        begin = end + 1;
        if (begin == text.size()) break;  // final line feed: no extra line
    }
    return lines;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A decimal int32 with an optional sign, the whole piece and nothing else.
bool ParseInt32(std::string_view s, int32_t& out) {
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // from_chars takes no plus sign, so it is removed above. A second sign is refused here, or
        // "+-5" would be read as -5.
        if (s.empty() || s.front() == '+' || s.front() == '-') return false;
    }
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Parsing must end at the last character: "12a" stops at the a and fails, as do an empty piece
    // and a value beyond int32. `out` is then left alone.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = value;
    return true;
}

// LevelValidator's LineOf finds the number by searching for ": line ", so this wording must stay
// in step with it.
std::string Where(std::string_view source, std::size_t lineNumber) {
    return std::string(source) + ": line " + std::to_string(lineNumber);
}

void Report(const ProblemReport& report, std::string line) {
    if (report) report(std::move(line));
}

}  // namespace

LevelSet ParseLevelSet(std::string_view text, std::string_view source, const ProblemReport& report,
                       const LevelFilter& keep) {
    LevelSet set;
    const std::vector<std::string_view> lines = SplitLines(text);
    set.Levels.reserve(lines.size());
    set.SourceLine.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t lineNumber = i + 1;
        engine::JsonError error;
        const auto json = engine::ParseJson(lines[i], &error);
        if (!json) {
            // The parser sees one line as a whole text, so its own line number is replaced by the
            // place in the file.
            error.line = int(lineNumber);
            if (Trim(lines[i]).empty()) {
                Report(report, Where(source, lineNumber) + ": empty line, skipped");
            } else {
                Report(report, error.ToString(source) + " (level skipped)");
            }
            continue;
        }
        if (!json->IsObject()) {
            Report(report, Where(source, lineNumber) + ": expected a level object, found " +
                               json->TypeName() + " (level skipped)");
            continue;
        }
        Level level;
        std::vector<std::string> wrong;
        // The names of bad fields are gathered just for a filter; without one a wrong field keeps
        // its default with no report.
        ReadLevel(*json, level, keep ? &wrong : nullptr);
        if (keep && !keep(level, wrong, int32_t(lineNumber))) continue;
        set.Levels.push_back(std::move(level));
        set.SourceLine.push_back(int32_t(lineNumber));
    }
    return set;
}

std::vector<std::vector<int32_t>> ParseCoinLevels(std::string_view text, std::string_view source,
                                                  const ProblemReport& report) {
    std::vector<std::vector<int32_t>> lists;
    const std::vector<std::string_view> lines = SplitLines(text);
    lists.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The list is added before the line is looked at, so lists[i] belongs to line i + 1
        // whatever the line holds.
        std::vector<int32_t>& list = lists.emplace_back();
        if (Trim(lines[i]).empty()) {
            Report(report, Where(source, i + 1) + ": empty line, no key placed");
            continue;
        }
        std::string_view rest = lines[i];
        std::string_view firstBad;
        int badCount = 0;
        // "3, x,7" gives 3 and 7 and counts x as bad. A comma at the end leaves an empty last
        // piece, which counts as bad too.
        while (true) {
            const std::size_t comma = rest.find(',');
            const std::string_view piece = Trim(rest.substr(0, comma));
            int32_t value = 0;
            if (ParseInt32(piece, value)) {
                list.push_back(value);
            } else if (badCount++ == 0) {
                firstBad = piece;
            }
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
        if (badCount == 1) {
            Report(report, Where(source, i + 1) + ": \"" + std::string(firstBad) +
                               "\" is not a whole number, value dropped");
        } else if (badCount > 1) {
            Report(report, Where(source, i + 1) + ": \"" + std::string(firstBad) + "\" and " +
                               std::to_string(badCount - 1) + " more are not whole numbers, values dropped");
        }
    }
    return lists;
}

int32_t GetExpandLv(int32_t levelNumber, int32_t levelCount) {
    if (levelCount <= 0) return 0;
    if (levelNumber < 1) return 1;
    if (levelNumber <= levelCount) return levelNumber;
    // With 40 levels, number 41 plays 30 + 1 % 10 = 31, 49 plays 39 and 50 plays 30. With 31
    // levels the divisor is 1, so each later number plays 30.
    if (levelCount > 30) return 30 + (levelNumber - levelCount) % (levelCount - 30);
    // With 30 levels, number 35 plays 1 + 34 % 30 = 5; taking 1 off first and adding it back keeps
    // the result in 1 to 30.
    return 1 + (levelNumber - 1) % levelCount;
}

}  // namespace GameLevel
