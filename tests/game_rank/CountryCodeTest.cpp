// The country start-up stores for the leaderboard: the device's when it has
// a usable one, else the last usable one, else the "unknown" code, so the
// server never sees a code it refuses.
#include <gtest/gtest.h>

#include <string>

#include "game/leaderboard/CountryCode.h"

namespace pawtrove {
namespace {

TEST(CountryCodeTest, ADeviceWithoutARegionKeepsAUsableCode) {
    struct Case {
        const char* device;
        const char* stored;
        const char* stored_now;
    } cases[] = {
        {"USA", "", "USA"},
        {"USA", "DEU", "USA"},  // the device's region wins: travelling moves the player
        {"", "DEU", "DEU"},
        {"", "", "XXX"},
        {"", "XXX", "XXX"},
        // Not three upper-case letters: neither the device's nor the stored
        // one is used.
        {"us", "", "XXX"},
        {"usa", "DEU", "DEU"},
        {"U1A", "", "XXX"},
        {"USAX", "", "XXX"},
        {"", "de", "XXX"},
        {"", "DE U", "XXX"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountryCode::ForLaunch(c.device, c.stored), c.stored_now)
            << "device \"" << c.device << "\", stored \"" << c.stored << "\"";
    EXPECT_TRUE(CountryCode::IsValid(CountryCode::kUnknown));
}

}  // namespace
}  // namespace pawtrove
