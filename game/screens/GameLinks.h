#pragma once
// The deployment's addresses of the game itself, from the settings file:
//   "game.package_id"   the game's own package name, for its store page
//                       (the settings and exit screens' "RateUs")
//   "game.privacy_url"  the privacy-policy page, an https address
// A missing or malformed value opens nothing and logs one line naming the
// settings file and the key; the screen that asked carries on.
#include <string>

namespace pawtrove {

class GameLinks {
public:
    static constexpr const char* kPackageIdKey = "game.package_id";
    static constexpr const char* kPrivacyUrlKey = "game.privacy_url";

    // The value when it is usable, else "" (and one log line).
    static std::string PackageId();
    static std::string PrivacyUrl();

    // This game's page in the device's app store (AndroidBase); false when
    // the package id is unusable and nothing was asked for.
    static bool OpenStorePage();
    // The privacy-policy page in the device's browser.
    static void OpenPrivacyPage();
};

}  // namespace pawtrove
