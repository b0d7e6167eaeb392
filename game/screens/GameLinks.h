#pragma once
// The deployment's addresses of the game itself, from the settings file:
//   "game.package_id"   the game's own package name, for its store page
//                       (the settings and exit screens' "RateUs")
//   "game.privacy_url"  the privacy-policy page, an https address
// A malformed value is named (file, key, what was expected) when the
// settings are loaded; a missing one when the page is asked for. Either way
// nothing opens and the screen that asked carries on.
#include <string>

namespace pawtrove {

class GameLinks {
  public:
    static constexpr const char* kPackageIdKey = "game.package_id";
    static constexpr const char* kPrivacyUrlKey = "game.privacy_url";

    // The value when it is usable, else "" (a missing one logs a line).
    static std::string PackageId();
    static std::string PrivacyUrl();

    // This game's page in the device's app store (AndroidBase); false when
    // the package id is unusable and nothing was asked for.
    static bool OpenStorePage();
    // The privacy-policy page in the device's browser.
    static void OpenPrivacyPage();
};

}  // namespace pawtrove
