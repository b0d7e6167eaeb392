#pragma once
// The country the player is listed under on the leaderboard. The server
// takes only three upper-case letters and refuses every read and write of a
// player with anything else, so a device that names no region must still
// give one: the code from an earlier launch if that one is usable, else
// kUnknown ("XXX", from the range ISO 3166 leaves to its users, used by
// ICAO for "unspecified"); its flag is the table's "none" flag.
#include <string>
#include <string_view>

namespace pawtrove {

class CountryCode {
  public:
    static constexpr const char* kUnknown = "XXX";

    // Exactly three letters A-Z.
    static bool IsValid(std::string_view code);
    // What start-up stores as PlayerCountry, from the device's region and
    // the stored code of the launch before.
    static std::string ForLaunch(std::string_view deviceRegion, std::string_view stored);
};

}  // namespace pawtrove
