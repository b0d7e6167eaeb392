#pragma once
// The device's local wall clock. It starts at the real local time, or at the
// time given with --clock, and then advances with the engine's unscaled time,
// so a headless run sees the same dates every time.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int dayOfWeek = 4;  // 0 = Sunday ... 6 = Saturday
    int dayOfYear = 0;  // 0-based
    int64_t epoch = 0;  // seconds since 1970-01-01 00:00:00 of this local time
    static LocalDateTime FromEpoch(int64_t localEpoch);
    std::string ToIso() const;  // 2026-12-31T23:59:00
};

class WallClock {
  public:
    // Parses "YYYY-MM-DDTHH:MM:SS" (seconds optional). When it fails and
    // problem is given, *problem names a date or time of the right form
    // that does not exist ("the date 2026-02-30 does not exist ..."), and
    // is left empty for text of the wrong form.
    static std::optional<LocalDateTime> Parse(std::string_view text, std::string* problem = nullptr);
    // Fix the clock's start (naive local time); without a call the clock
    // starts at the real local time when first read.
    static void SetStart(const LocalDateTime& start);
    static void ResetToSystem();
    static LocalDateTime Now();
    static int64_t NowEpoch();
};

}  // namespace engine
