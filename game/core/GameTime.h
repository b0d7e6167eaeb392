#pragma once
// A local date-time with the two text forms the save store keeps moments in:
// the day form "Y_M_D" and the full form "Y_M_D_h_m_s", decimal without
// leading zeros.
#include <cstdint>
#include <string>
#include <vector>

namespace pawtrove {

class GameTime {
  public:
    int Year = 1970, Month = 1, Day = 1, Hour = 0, Min = 0, Second = 0;
    // Seconds since 1970 of this local time, counted as if it were UTC;
    // only differences are meaningful.
    int64_t DTime = 0;

    // The current local moment.
    GameTime();
    // From the six texts of the full form split at "_". Texts that are not
    // whole numbers, or a wrong count, leave a moment with Valid() false.
    explicit GameTime(const std::vector<std::string>& texts);
    static GameTime FromEpoch(int64_t localEpoch);
    static GameTime Parse(const std::string& fullForm);

    bool Valid() const { return valid_; }
    std::string GetGameTimeWithDay() const;
    std::string GetGameTimeFull() const;
    // (this - moment) in seconds: positive when this is later.
    double GetTimeSpaceSecond(const GameTime& moment) const;

  private:
    bool valid_ = true;
};

}  // namespace pawtrove
