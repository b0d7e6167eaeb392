/*
 * Builds random leaderboard rows from one seeded generator and turns them into text for a table
 * load and for Redis. Ids come first, then Make draws one row per id, and TsvLine and RedisMember
 * encode the results. The draws share the generator's state, so adding, removing or reordering one
 * changes what the same seed yields afterwards.
 */
#include "WeekRows.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <unordered_set>

namespace lbbench {

// Position matters twice: WeekRow::Country indexes this list, and PickCountry gives earlier
// entries larger shares.
const char* const kCountries[20] = {"USA", "BRA", "IND", "DEU", "GBR", "FRA", "JPN", "RUS", "MEX", "IDN",
                                    "TUR", "ITA", "ESP", "KOR", "CAN", "POL", "NLD", "AUS", "SWE", "ARG"};

namespace {

// Country k gets a share proportional to 1 / (k + 1): the largest holds
// about 28% of the players, the smallest about 1.4%.
int PickCountry(double u) {
    // Running totals of the shares, built once. They start near 0.278 and 0.417, so u = 0.3 passes
    // the first and picks index 1.
    static const std::vector<double> cumulative = [] {
        std::vector<double> c;
        double sum = 0;
        for (int k = 0; k < 20; ++k) sum += 1.0 / (k + 1);
        double run = 0;
        for (int k = 0; k < 20; ++k) c.push_back(run += 1.0 / (k + 1) / sum);
        return c;
    }();
    for (int k = 0; k < 20; ++k)
        if (u < cumulative[size_t(k)]) return k;
    // Rounding can leave the last total just below 1, so a draw above it still gets the last
    // country.
    return 19;
}

// TsvLine writes these unescaped, so a new entry must not contain a tab, newline or backslash.
const char* const kNames[] = {"Łukasz", "さくら", "Мария",     "José", "🦊 Fox", "O'Brien",
                              "李雷",   "Zoë",    "Ana; DROP", "Ömer", "नमस्ते",     "Kim"};

}  // namespace

std::string WeekRows::NewUserId() {
    uint64_t a = rng_(), b = rng_();
    char buf[40];
    // The literal 4 is the version digit; 0x8000 over 14 random bits makes the fourth group start
    // with 8, 9, a or b.
    std::snprintf(buf, sizeof buf, "%08x-%04x-4%03x-%04x-%012llx", unsigned(a >> 32),
                  unsigned((a >> 16) & 0xffff), unsigned(a & 0xfff), unsigned(0x8000 | ((b >> 48) & 0x3fff)),
                  static_cast<unsigned long long>(b & 0xffffffffffffULL));
    return buf;
}

std::vector<std::string> WeekRows::NewUserIds(size_t users) {
    std::vector<std::string> ids;
    std::unordered_set<std::string> seen;
    ids.reserve(users);
    seen.reserve(users);
    while (ids.size() < users) {
        std::string id = NewUserId();
        // The set keeps its own copy, so the id can still be moved; a repeat is dropped and the
        // loop draws again.
        if (seen.insert(id).second) ids.push_back(std::move(id));
    }
    return ids;
}

std::string WeekRows::NewNickname() {
    double u = U();
    if (u < 0.3) return "null";  // never chose one
    if (u < 0.8) return "Player" + std::to_string(Uniform(1, 999999));
    return std::string(kNames[Uniform(0, int(std::size(kNames)) - 1)]) + std::to_string(Uniform(1, 99));
}

WeekRow WeekRows::Make(const std::string& userId, int64_t weekStart) {
    WeekRow r;
    r.UserId = userId;
    r.Country = PickCountry(U());
    r.Nickname = NewNickname();
    // Powers of a uniform draw: most players near zero, a thin top where
    // neighbouring values are shared by several players.
    r.BlocksInWeek = int(std::floor(15000 * std::pow(U(), 6)));
    // A draw of 0.5 gives 3000 / 16 = 187.5, so level 188.
    r.Level = 1 + int(std::floor(3000 * std::pow(U(), 4)));
    // Adding to the week's figure keeps the total from falling below it.
    r.Blocks = r.BlocksInWeek + int(std::floor(200000 * std::pow(U(), 3)));
    // 42 four-hour slots fill the week; the last, 41, is Sunday 20:00.
    r.BlocksInWeekReachedAt = weekStart + int64_t(Uniform(0, 41)) * 4 * 3600;
    r.LevelReachedAt = weekStart + int64_t(Uniform(0, 41)) * 4 * 3600;
    return r;
}

int64_t WeekStart(int year, int week) {
    using namespace std::chrono;
    sys_days jan1{std::chrono::year{year} / January / 1};
    // c_encoding counts from Sunday = 0; the shift makes Monday 0 and Sunday 6. 1 January 2025, a
    // Wednesday, gives 2, so week 1 starts on 30 December 2024.
    int mondayBased = int((weekday{jan1}.c_encoding() + 6) % 7);
    sys_days monday = jan1 - days{mondayBased} + days{7 * (week - 1)};
    return duration_cast<seconds>(monday.time_since_epoch()).count();
}

std::string DateTimeText(int64_t seconds) {
    using namespace std::chrono;
    sys_seconds t{std::chrono::seconds{seconds}};
    // floor rounds down before 1970 too, so -1 becomes 23:59:59 of 1969-12-31.
    sys_days day = floor<days>(t);
    year_month_day ymd{day};
    hh_mm_ss<std::chrono::seconds> hms{t - day};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", int(ymd.year()), unsigned(ymd.month()),
                  unsigned(ymd.day()), int(hms.hours().count()), int(hms.minutes().count()),
                  int(hms.seconds().count()));
    return buf;
}

std::string TsvLine(int year, int week, const WeekRow& r) {
    int64_t updated = std::max(r.LevelReachedAt, r.BlocksInWeekReachedAt);
    // Nicknames hold no tab, newline or backslash, so nothing needs escaping.
    return std::to_string(year) + '\t' + std::to_string(week) + '\t' + r.UserId + '\t' +
           kCountries[r.Country] + '\t' + r.Nickname + '\t' + std::to_string(r.Level) + '\t' +
           std::to_string(r.Blocks) + '\t' + std::to_string(r.BlocksInWeek) + '\t' +
           DateTimeText(r.LevelReachedAt) + '\t' + DateTimeText(r.BlocksInWeekReachedAt) + '\t' +
           DateTimeText(updated) + '\n';
}

namespace {
// Reverses the order of the characters of a user id ('0'..'9', 'a'..'f'
// and '-', which stands in the same places in every id).
char Flip(char c) {
    // Mirroring swaps '0' with 'f' and '5' with 'a', so a second Flip restores the character.
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i)
        if (digits[i] == c) return digits[15 - i];
    return c;
}
}  // namespace

std::string RedisMember(int64_t reachedAt, const std::string& userId) {
    char buf[24];
    // Zero-padding to 16 digits makes byte order match numeric order. Time 0 ends in f and time 1
    // in e, so the earlier sorts higher. reachedAt must not be negative, or the subtraction
    // overflows.
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(INT64_MAX - reachedAt));
    std::string member = buf;
    for (char c : userId) member += Flip(c);
    return member;
}

std::string UserIdOfRedisMember(const std::string& member) {
    std::string id;
    // Skips the 16 time digits, so this must match the width in RedisMember; a member no longer
    // than that yields an empty id.
    for (size_t i = 16; i < member.size(); ++i) id += Flip(member[i]);
    return id;
}

}  // namespace lbbench
