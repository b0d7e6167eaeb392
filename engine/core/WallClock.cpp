/*
 * Keeps a local clock as a start epoch plus the unscaled engine time that has passed since that
 * start. The start is latched either by SetStart or by the first NowEpoch call. Local times are
 * counted as if they were UTC throughout, so converting to and from an epoch never applies a time
 * zone or a daylight saving jump.
 */
#include "engine/core/WallClock.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Globals.h"

namespace engine {

namespace {
struct Start {
    bool set = false;  // false: the real local time when first read
    int64_t epoch = 0;
    double unscaled = 0;
};
Global<Start> g_start{"engine::WallClock"};

int64_t SystemLocalEpoch() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // At 14:00 in a UTC+2 zone this yields the epoch of 14:00 UTC, which FromEpoch turns back into
    // 14:00.
    return int64_t(timegm(&local));  // the local wall time, counted as if it were UTC
}
}  // namespace

LocalDateTime LocalDateTime::FromEpoch(int64_t localEpoch) {
    std::time_t t = std::time_t(localEpoch);
    std::tm tm{};
    gmtime_r(&t, &tm);
    LocalDateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.dayOfWeek = tm.tm_wday;
    d.dayOfYear = tm.tm_yday;
    d.epoch = localEpoch;
    return d;
}

std::string LocalDateTime::ToIso() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::optional<LocalDateTime> WallClock::Parse(std::string_view text, std::string* problem) {
    if (problem) problem->clear();
    int y, mo, d, h, mi, s = 0;
    std::string str(text);
    char tail = 0;
    int n = std::sscanf(str.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail);
    // Five fields means no seconds, six means seconds; a seventh means that text follows the
    // seconds.
    if (n < 5 || n > 6) return std::nullopt;
    // "2026-12-31T23:59" is 16 characters long, so anything left over after the minutes is
    // refused; s keeps its 0.
    if (n == 5 && str.size() != 16) return std::nullopt;
    // The form is right from here on: say which part names nothing real.
    auto fail = [&](const std::string& why) -> std::optional<LocalDateTime> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    const std::string date = str.substr(0, str.find('T'));
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return fail("the time " + str.substr(str.find('T') + 1) +
                    " does not exist (hours 0 to 23, minutes and seconds 0 to 59)");
    if (mo < 1 || mo > 12) return fail("the date " + date + " does not exist (months 1 to 12)");
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // February 2000 gets 29 days (divisible by 400), February 1900 only 28.
    const int days = kDays[mo - 1] + (mo == 2 && leap ? 1 : 0);
    if (d < 1 || d > days)
        return fail("the date " + date + " does not exist (that month has " + std::to_string(days) +
                    " days)");
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    return LocalDateTime::FromEpoch(int64_t(timegm(&tm)));
}

void WallClock::SetStart(const LocalDateTime& start) {
    g_start->set = true;
    g_start->epoch = start.epoch;
    g_start->unscaled = Time::UnscaledNow();
}

void WallClock::ResetToSystem() {
    // The next NowEpoch call latches the system time again.
    g_start->set = false;
}

int64_t WallClock::NowEpoch() {
    if (!g_start->set) {
        g_start->set = true;
        g_start->epoch = SystemLocalEpoch();
        g_start->unscaled = Time::UnscaledNow();
    }
    // Whole seconds only: a start of 1000 latched at 5.5 and read at 7.2 gives 1000 + floor(1.7) =
    // 1001.
    return g_start->epoch + int64_t(std::floor(Time::UnscaledNow() - g_start->unscaled));
}

LocalDateTime WallClock::Now() {
    return LocalDateTime::FromEpoch(NowEpoch());
}

}  // namespace engine
