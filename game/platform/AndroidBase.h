#pragma once
// The game's bridge to the maker's Android plug-in (the Java class named by
// fullClassName), through which it opens store pages and vibrates the
// device. Neither call returns a result or reports failure to the game.
//
// This build has no Android side, so both calls run a desktop replacement
// that does the same two things:
//   JumpToMarketByPackageName  opens the package's store page in the system
//       browser. The address comes from the deployment setting
//       "store.market_url_pattern" ("{package}" stands for the package name;
//       default kDefaultMarketUrlPattern). A name that is not an Android
//       package name is refused with one log line. The page goes to
//       Browser::OpenUrl (no shell, never waited for; started only in a
//       windowed run or when the setting "store.open_browser" says so;
//       otherwise, in headless runs, tests and tools, only logged and
//       recorded).
//   SetVibrator                logged and counted (see Vibration.h).
// Both are recorded for the state dump (Dump()). Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace pawtrove {

class AndroidBase {
  public:
    static constexpr const char* fullClassName = "com.game.tansy.androidbase.AndroidBase";
    static constexpr const char* kDefaultMarketUrlPattern =
        "https://play.google.com/store/apps/details?id={package}";

    // "JumpToMarketByPackageName"(text, boolean); the game always passes true.
    static void JumpToMarketByPackageName(const std::string& packageName, bool isGoogle);
    // "setVibrator"(int): vibrate for the given amount (the game passes 5).
    static void SetVibrator(int32_t index);

    // [A-Za-z][A-Za-z0-9_]* segments, at least two, joined by dots.
    static bool IsPackageName(std::string_view name);
    // Every byte outside `keep` and the unreserved characters
    // (A-Z a-z 0-9 - . _ ~) as %XX.
    static std::string PercentEncode(std::string_view text, std::string_view keep = {});
    // The store address for a package, or "" when the name is refused.
    static std::string MarketUrl(const std::string& packageName);

    struct StorePage {
        std::string package;
        std::string url;
        bool isGoogle = true;
        bool browserStarted = false;
    };
    static const std::vector<StorePage>& StorePages();

    // The "device" section of the state dump: vibrations (count, last) and
    // the store pages asked for, in order.
    static nlohmann::ordered_json Dump();
};

}  // namespace pawtrove
