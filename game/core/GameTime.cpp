/*
 * Converts moments between the clock, the saved text and a count of seconds. Text is split and
 * parsed piece by piece, and no field is set unless all six pieces are numbers. A clock reading
 * skips the parsing and fills the fields from the epoch value. Both routes end in the same local
 * seconds scale, so a parsed moment can be subtracted from the current one.
 */
#include "game/core/GameTime.h"

#include <charconv>
#include <ctime>

#include "engine/core/WallClock.h"

namespace pawtrove {

namespace {
// Empty pieces are kept: "1__2" gives three, and an empty text gives one empty piece, which then
// fails the count of six.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t p = s.find(sep, start);
        out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return out;
}
bool ParseInt(const std::string& t, int& out) {
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return ec == std::errc() && p == t.data() + t.size() && !t.empty();
}
}  // namespace

GameTime GameTime::FromEpoch(int64_t localEpoch) {
    engine::LocalDateTime d = engine::LocalDateTime::FromEpoch(localEpoch);
    // The empty list selects the parsing constructor, which leaves valid_ false until it is set
    // below. The default constructor calls FromEpoch, so using it here would recurse without end.
    GameTime g(std::vector<std::string>{});
    g.Year = d.year;
    g.Month = d.month;
    g.Day = d.day;
    g.Hour = d.hour;
    g.Min = d.minute;
    g.Second = d.second;
    g.DTime = localEpoch;
    g.valid_ = true;
    return g;
}

GameTime::GameTime() {
    *this = FromEpoch(engine::WallClock::NowEpoch());
}

GameTime::GameTime(const std::vector<std::string>& texts) {
    int f[6];
    valid_ = texts.size() == 6;
    for (size_t i = 0; valid_ && i < 6; ++i) valid_ = ParseInt(texts[i], f[i]);
    if (!valid_) return;
    // timegm reads the fields as UTC, so no daylight-saving shift enters; tm counts years from
    // 1900 and months from 0.
    std::tm tm{};
    tm.tm_year = f[0] - 1900;
    tm.tm_mon = f[1] - 1;
    tm.tm_mday = f[2];
    tm.tm_hour = f[3];
    tm.tm_min = f[4];
    tm.tm_sec = f[5];
    Year = f[0];
    Month = f[1];
    Day = f[2];
    Hour = f[3];
    Min = f[4];
    Second = f[5];
    DTime = int64_t(timegm(&tm));
}

GameTime GameTime::Parse(const std::string& fullForm) {
    return GameTime(Split(fullForm, '_'));
}

std::string GameTime::GetGameTimeWithDay() const {
    return std::to_string(Year) + "_" + std::to_string(Month) + "_" + std::to_string(Day);
}

std::string GameTime::GetGameTimeFull() const {
    return GetGameTimeWithDay() + "_" + std::to_string(Hour) + "_" + std::to_string(Min) + "_" +
           std::to_string(Second);
}

double GameTime::GetTimeSpaceSecond(const GameTime& moment) const {
    return double(DTime - moment.DTime);
}

}  // namespace pawtrove
