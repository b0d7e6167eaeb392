/*
 * Checks three-letter country codes and picks one at launch: the device's region if valid, else
 * the stored code if valid, else the fixed fallback.
 */
#include "game/leaderboard/CountryCode.h"

#include <algorithm>

namespace pawtrove {

bool CountryCode::IsValid(std::string_view code) {
    return code.size() == 3 &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::string CountryCode::ForLaunch(std::string_view deviceRegion, std::string_view stored) {
    if (IsValid(deviceRegion)) return std::string(deviceRegion);
    if (IsValid(stored)) return std::string(stored);
    return kUnknown;
}

}  // namespace pawtrove
