/*
 * Splits the editor's command-line argument into a file and a level number, reads one level out of
 * a level-set file, and appends a level line to such a file. Levels are addressed by source line,
 * not by their position among the levels that parsed. An append rewrites the whole text into a
 * temporary file and renames it over the old one, so a failed write leaves the old set in place.
 */
#include "tools/level_editor/LevelSetFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "game/puzzle/rules/LevelSet.h"

namespace fs = std::filesystem;

namespace pawtrove {

namespace {

bool ReadWhole(const std::string& file, std::string& text, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = file + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) {
        why = file + ": cannot be read";
        return false;
    }
    text = s.str();
    return true;
}

// Writes all of `text` to the descriptor and flushes it to the disk.
bool WriteAll(int fd, const std::string& text) {
    // One write may take only part of the text, so the loop goes on from `done`; a call
    // interrupted by a signal is simply repeated.
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return ::fsync(fd) == 0;
}

}  // namespace

std::optional<EditorTarget> LevelSetFile::ParseTarget(const std::string& arg, std::string& why) {
    EditorTarget target{arg, 0};
    // Only digits after the last colon count as a level: "a:b:3" gives file "a:b" and level 3,
    // while "a:b" and "a:" stay whole as file names with level 0, meaning none was given.
    const size_t colon = arg.rfind(':');
    if (colon == std::string::npos || colon + 1 == arg.size()) return target;
    const std::string tail = arg.substr(colon + 1);
    if (tail.find_first_not_of("0123456789") != std::string::npos) return target;
    if (colon == 0) {
        why = "--editor " + arg + ": the level number needs a file before it";
        return std::nullopt;
    }
    long long n = 0;
    for (char c : tail) {
        n = n * 10 + (c - '0');
        // Stopping just past the limit keeps n at 10000009 or less, so a long run of digits cannot
        // overflow it.
        if (n > 1000000) break;
    }
    if (n < 1 || n > 1000000) {
        why = "--editor " + arg + ": levels are numbered from 1";
        return std::nullopt;
    }
    target.file = arg.substr(0, colon);
    target.level = int32_t(n);
    return target;
}

bool LevelSetFile::ReadLevel(const std::string& file, int32_t number, GameLevel::Level& out,
                             std::string& why) {
    std::string text;
    if (!ReadWhole(file, text, why)) return false;
    std::vector<std::string> damaged;
    const GameLevel::LevelSet set =
        GameLevel::ParseLevelSet(text, file, [&](std::string line) { damaged.push_back(std::move(line)); });
    // SourceLine runs parallel to Levels. `out` is written only on a match, so a failed read
    // leaves the caller's level as it was.
    for (size_t i = 0; i < set.Levels.size(); ++i)
        if (set.SourceLine[i] == number) {
            out = set.Levels[i];
            return true;
        }
    // The reader's own line about that line, when it had one.
    const std::string lineNo = std::to_string(number);
    // The colon or "line " before the number keeps a search for 12 from matching 112.
    for (const std::string& d : damaged)
        if (d.find(":" + lineNo + ":") != std::string::npos ||
            d.find("line " + lineNo + ":") != std::string::npos) {
            why = d;
            return false;
        }
    why = file + ": no level " + lineNo;
    return false;
}

bool LevelSetFile::AppendLine(const std::string& file, const std::string& line, int32_t& number,
                              std::string& why) {
    std::string text;
    std::error_code ec;
    if (fs::exists(file, ec) && !ReadWhole(file, text, why)) return false;
    // One line feed at the end is an editor's habit, not an empty level.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // The new line comes after every line there is.
    number = 1;
    if (!text.empty()) {
        // For "a\nb" this gives 1 + 1 + 1 = 3, the line after the two there are; an empty or new
        // file gives 1.
        number += 1 + int32_t(std::count(text.begin(), text.end(), '\n'));
        text += '\n';
    }
    text += line;

    const fs::path target(file);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // The temporary file sits in the target's own folder because rename cannot cross file systems:
    // "sets/a.txt" gets "sets/.a.txt.saving-XXXXXX". mkstemp replaces the X's in place, so `temp`
    // then holds the real name.
    std::string temp = (folder / ("." + target.filename().string() + ".saving-XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        why = "cannot write beside " + file + ": " + std::strerror(errno);
        return false;
    }
    // Keep the set readable as it was (mkstemp makes the file private).
    struct stat st {};
    ::fchmod(fd, ::stat(file.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    const bool written = WriteAll(fd, text);
    // Kept at once, since close may overwrite the errno of a failed write.
    const int err = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temp.c_str());
        why = "cannot write " + file + ": " + std::strerror(written ? errno : err);
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        why = "cannot replace " + file + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself lasts once the folder is on the disk too.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    // Failing to open or sync the folder does not fail the save, as the new file is already in
    // place.
    return true;
}

}  // namespace pawtrove
