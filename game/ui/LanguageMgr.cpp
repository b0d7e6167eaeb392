/*
 * Loads the text table, checks it row by row, and answers lookups by id or English wording from
 * the rows it kept. LoadLanguage builds a complete new table before swapping it in, so a failed
 * load leaves the old one in use. The helpers above it exist for the log: they find source lines
 * and name each fault. Lookups scan the rows from the front and pass misses to ReportMiss, which
 * remembers what it has logged. Each way out of LoadLanguage also brings the text engine up to
 * date with the chosen language.
 */
#include "game/ui/LanguageMgr.h"

#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
#include "engine/text/TextEngine.h"
#include "game/core/PlayerPrefsManager.h"

namespace pawtrove {

namespace {

// Serves both as the resource path and as the prefix of the log messages.
constexpr const char* kTable = "Data/GameLanguageConfig";

// The 1-based line on which each element of an array directly inside the
// root object begins. The root holds only "start" and "Units", so these are
// the rows. The text has parsed already, so skipping strings is all the care
// a plain scan needs.
std::vector<int> RowLines(std::string_view text) {
    std::vector<int> lines;
    int line = 1;
    bool inString = false, escaped = false, expectElement = false;
    std::vector<char> open;  // the brackets we are inside
    for (char c : text) {
        if (c == '\n') ++line;
        // Brackets, commas and line breaks inside a text must not be taken for structure; an
        // escaped quote does not end the text.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        // Exactly two open brackets, '{' then '[', means between the rows. Inside a row the depth
        // is 3, so the commas between its columns are not counted.
        const bool inRows = open.size() == 2 && open[0] == '{' && open[1] == '[';
        // The first character after '[' or a comma begins an element, unless it is the ']' of an
        // empty array. This is tested before the bracket is pushed below, while a row's own '{' is
        // still seen at depth 2.
        if (expectElement && inRows && c != ']') lines.push_back(line);
        expectElement = false;
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            open.push_back(c);
            expectElement = c == '[';
        } else if ((c == '}' || c == ']') && !open.empty()) {
            open.pop_back();
        } else if (c == ',' && inRows) {
            expectElement = true;
        }
    }
    return lines;
}

// The 1-based line of the first occurrence of a quoted key; 1 when absent.
int KeyLine(std::string_view text, std::string_view key) {
    // With its quotes, the key is not found inside a longer word such as "restart".
    const std::string quoted = "\"" + std::string(key) + "\"";
    const size_t at = text.find(quoted);
    if (at == std::string_view::npos) return 1;
    int line = 1;
    for (size_t i = 0; i < at; ++i)
        if (text[i] == '\n') ++line;
    return line;
}

bool IsColumn(std::string_view key) {
    for (const LanguageUnit::Column& c : LanguageUnit::Columns())
        if (key == c.name) return true;
    return false;
}

// One row as the game can use it, each fault logged once; nothing for an
// entry that is not a row at all.
std::optional<LanguageUnit> CheckedRow(const engine::JsonValue& e, const std::string& where,
                                       std::set<int32_t>& ids, std::set<std::string>& words) {
    if (!e.IsObject()) {
        engine::Log::Error(where + " must be an object, not " + e.TypeName() + "; skipped");
        return std::nullopt;
    }
    // FromJson does not tell whether the ID could be read, so it is read once more below for the
    // answer.
    LanguageUnit u = engine::FromJson<LanguageUnit>(e);
    const bool hasId = e.Read("ID", u.ID);
    const std::string named = hasId ? where + " (ID " + std::to_string(u.ID) + ")" : where;
    if (!hasId)
        engine::Log::Error(
            named + ": \"ID\" must be a whole number" +
            (e.Get("ID").Exists() ? ", not " + e.Get("ID").Dump() : std::string(", and it is missing")) +
            "; the row keeps ID 0");
    for (const auto& [key, value] : e.Members()) {
        // ID is not among the columns and would be reported as unknown.
        if (key == "ID") continue;
        if (!IsColumn(key))
            engine::Log::Warning(named + ": unknown column \"" + std::string(key) + "\"; ignored");
        else if (!value.IsString())
            engine::Log::Error(named + ": \"" + std::string(key) + "\" must be a text, not " +
                               value.TypeName() + "; that language shows an empty text");
    }
    // A row without a usable ID is left out, or several of them would be reported as repeats of ID
    // 0. Repeated rows are still returned; lookups simply reach the earlier one first.
    if (hasId && !ids.insert(u.ID).second)
        engine::Log::Warning(named + ": the ID repeats an earlier row; the earlier row is the one shown");
    if (!u.English.empty() && !words.insert(u.English).second)
        engine::Log::Warning(named + ": the English text \"" + u.English +
                             "\" repeats an earlier row; the earlier row is the one shown");
    return u;
}

}  // namespace

void LanguageMgr::LoadLanguage() {
    std::optional<std::string> text = engine::Resources::LoadText(kTable);
    if (!text) {
        engine::Log::Error(std::string(kTable) + ": the text table is missing; texts show in English");
        // The language choice does not depend on the table, so the text engine is told even when
        // loading fails.
        SyncTextLanguage();
        return;
    }
    engine::JsonError err;
    std::optional<engine::JsonValue> doc = engine::ParseJson(*text, &err);
    if (!doc) {
        engine::Log::Error(err.ToString(kTable) + "; the text table is not loaded");
        SyncTextLanguage();
        return;
    }
    const engine::JsonValue units = doc->Get("Units");
    if (!doc->IsObject() || !units.IsArray()) {
        engine::Log::Error(std::string(kTable) +
                           ": line 1: the root must be an object with a \"Units\" array, not " +
                           (doc->IsObject() ? std::string("an object whose \"Units\" is ") + units.TypeName()
                                            : std::string(doc->TypeName())) +
                           "; the text table is not loaded");
        SyncTextLanguage();
        return;
    }

    Languages loaded;
    // An absent "start" is accepted silently; just a value of the wrong type is logged.
    if (doc->Has("start") && !doc->Read("start", loaded.start))
        engine::Log::Error(std::string(kTable) + ": line " + std::to_string(KeyLine(*text, "start")) +
                           ": \"start\" must be a text, not " + doc->Get("start").TypeName() +
                           "; \"Start\" is used");
    std::vector<int> lines = RowLines(*text);
    // RowLines counts the elements of every array directly under the root. If another array is
    // there the counts can differ, and the messages then leave out the line instead of naming a
    // wrong one.
    if (lines.size() != units.Size()) lines.clear();
    std::set<int32_t> ids;
    std::set<std::string> words;
    for (size_t i = 0; i < units.Size(); ++i) {
        std::string where = std::string(kTable) + ": ";
        if (i < lines.size()) where += "line " + std::to_string(lines[i]) + ": ";
        where += "Units[" + std::to_string(i) + "]";
        // Entries that are not objects are dropped, so a position in loaded.Units can be lower
        // than the index in the messages.
        if (std::optional<LanguageUnit> u = CheckedRow(units[i], where, ids, words))
            loaded.Units.push_back(std::move(*u));
    }
    LanguageConfig = std::move(loaded);
    // A miss is judged against the new table, so it may be logged once more.
    reported_.clear();
    SyncTextLanguage();
}

void LanguageMgr::ReportMiss(std::string key, const std::string& line) const {
    // Without a table every text misses; that was said once when loading.
    if (LanguageConfig.Units.empty()) return;
    // insert reports whether the key is new, which limits each miss to one warning.
    if (reported_.insert(std::move(key)).second) engine::Log::Warning(line);
}

std::string LanguageMgr::GetLanguageStrById(int32_t id) const {
    for (const LanguageUnit& u : LanguageConfig.Units)
        if (u.ID == id) return u.GetLanguageStr();
    // The "#" and "w:" prefixes keep the id 12 and the wording "12" apart in the shared set.
    ReportMiss("#" + std::to_string(id), std::string(kTable) + ": no row has the ID " + std::to_string(id) +
                                             "; it shows as \"" + std::to_string(id) + " Error!\"");
    return std::to_string(id) + " Error!";
}

// The comparison is exact, so a difference in case or spacing is a miss. A row that is found but
// has no text for the language returns an empty text, not str.
std::string LanguageMgr::GetLanguageStrByEnglishStr(const std::string& str) const {
    for (const LanguageUnit& u : LanguageConfig.Units)
        if (u.English == str) return u.GetLanguageStr();
    if (!str.empty())
        ReportMiss("w:" + str, std::string(kTable) + ": no row has the English text \"" + str +
                                   "\"; it shows untranslated");
    return str;
}

// Makes one pass and does not scan inserted arguments again, so a "{0}" inside an argument stays
// as it is. "Claim x{0}" with "5" gives "Claim x5", and a placeholder may occur more than once.
std::string LanguageMgr::Format(std::string_view text, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            // "{n}": at most two digits between the braces.
            size_t close = i + 1;
            size_t n = 0;
            while (close < text.size() && close - i <= 2 && text[close] >= '0' && text[close] <= '9')
                n = n * 10 + size_t(text[close++] - '0');
            // "{}" has no digit and "{100}" has a third digit where the brace should be, so both
            // fail here. Then just the '{' is copied and the scan goes on with the next character.
            if (close > i + 1 && close < text.size() && text[close] == '}' && n < args.size()) {
                out += args[n];
                i = close + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

void LanguageMgr::SyncTextLanguage() {
    const int lan = PlayerPrefsManager::GameLanguage();
    // Many labels may call this after one change; the first call does the work and the others
    // return here.
    if (lan == textLanguage_) return;
    textLanguage_ = lan;
    engine::TextEngine::Instance().SetLanguage(LanguageUnit::TextLanguageTag(lan));
}

}  // namespace pawtrove
