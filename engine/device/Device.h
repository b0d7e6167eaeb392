#pragma once
// What the game asks of the device: its language and region, whether the
// internet is reachable, the back key, the screen size, the frame rate to
// hold and whether several fingers act at once. Static, main thread only.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The platform's system-language codes, as stored values and tables use them.
enum class SystemLanguageCode : int {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

enum class Reachability { NotReachable = 0, ViaCarrier = 1, ViaLocalArea = 2 };

class Device {
  public:
    // --- Language and region ------------------------------------------------
    // From the first non-empty of LC_ALL, LC_MESSAGES, LANG, LANGUAGE (the
    // first entry of a colon list). Nothing set means the C locale, English.
    static int SystemLanguage();
    // Tests and the --script runner pin the language; a negative value
    // returns to the environment.
    static void SetSystemLanguageOverride(int language);
    // The language code of one locale name: "de_DE.UTF-8", "pt-BR",
    // "zh_Hant_TW", "sr_RS@latin", "C". Chinese by script, else by territory
    // (TW, HK, MO traditional; anything else simplified). Unknown for "" or
    // a language outside the table.
    static int ParseLocaleLanguage(std::string_view locale);

    // ISO 3166 alpha-3 code of the locale's territory ("USA"), "" when the
    // locale has none or it is not a known country.
    static std::string Region();
    static void SetRegionOverride(std::optional<std::string> region);
    static std::string ParseLocaleRegion(std::string_view locale);
    // Alpha-3 of an ISO 3166-1 alpha-2 code (either case), "" when unknown.
    static std::string Alpha3FromAlpha2(std::string_view alpha2);

    // --- Reachability ---------------------------------------------------------
    // ViaLocalArea while the machine has a default route (IPv4 or IPv6),
    // else NotReachable. Polled every frame, so the answer is kept for about
    // a second of real time.
    static Reachability InternetReachability();
    // `network off|on` of the input script; nullopt returns to the real answer.
    static void SetNetworkOverride(std::optional<bool> reachable);
    // Whether the text of /proc/net/route (or /proc/net/ipv6_route) has an
    // up, usable default route on an interface other than loopback.
    static bool HasDefaultRouteV4(std::string_view procNetRoute);
    static bool HasDefaultRouteV6(std::string_view procNetIpv6Route);

    // --- Back key ---------------------------------------------------------------
    // Escape in the window, `back` in the input script. Pressed during the
    // input phase of a frame, seen by every script of that frame, cleared by
    // the application at the frame's end.
    static bool BackPressedThisFrame();
    static void PressBack();
    static void EndFrame();

    // --- Screen -----------------------------------------------------------------
    // Pixels of the game's surface; 720 x 1280 headless until the backend
    // says otherwise.
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);
    // Dots per inch; 160 (one density-independent pixel per pixel) unless set.
    static float Dpi();
    static void SetDpi(float dpi);

    // --- Frames and touch ---------------------------------------------------------
    // Frames a second the window holds; 0 or less (the default) leaves the
    // pace to the platform: the display's vertical sync where the swap waits
    // for it, else as fast as frames are made. Headless runs step a fixed
    // 1/60 s whatever it says.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // On (the default): every finger on the screen is a pointer of its own.
    // Off: only the first finger down acts; others are ignored until it is
    // lifted. The mouse is not a finger and always acts.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
};

}  // namespace engine
