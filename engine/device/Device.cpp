/*
 * Answers questions about the host device: its language and region, whether a network route
 * exists, the back key, the screen and the frame settings. All of it rests on one shared State,
 * reached through S(). Language, region and network each have an override that wins over detection
 * while it is set. Detection of the first two splits the environment's locale name and looks the
 * parts up in tables; the network check scans the kernel's route tables for a default route and
 * keeps the answer for a second. A back press lasts until EndFrame clears it.
 */
#include "engine/device/Device.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Globals.h"

namespace engine {

namespace {

// An empty optional means "detect it"; a set one is returned in place of detection. routeUp and
// routeCheckedAt mean something only once routeKnown is true.
struct State {
    std::optional<int> languageOverride;
    std::optional<std::string> regionOverride;
    std::optional<bool> networkOverride;
    bool routeKnown = false;
    bool routeUp = false;
    std::chrono::steady_clock::time_point routeCheckedAt;
    bool backPressed = false;
    int screenWidth = 720;
    int screenHeight = 1280;
    float dpi = 160.0f;
    int targetFrameRate = 0;
    bool multiTouch = true;
};

// The record is a function-local static, so it is set up on the first call, whichever Device
// method makes it.
State& S() {
    static engine::Global<State> state{"engine::Device"};
    return *state;
}

// Handles ASCII only, so the result doesn't depend on the process locale, as std::tolower's would.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}
bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool AllAlpha(std::string_view s) {
    return std::all_of(s.begin(), s.end(), IsAlpha);
}

// Any part may be empty when the locale doesn't name it. The letter case is normalised here, so
// lookups can compare with plain ==.
struct LocaleParts {
    std::string language;   // lower case: "pt"
    std::string script;     // title case: "Hant"
    std::string territory;  // upper case alpha-2: "BR"
};

// language[_script][_territory][.codeset][@modifier], with '-' as well as '_'
// between the parts (BCP 47 tags turn up in LANGUAGE and in test runners).
LocaleParts SplitLocale(std::string_view locale) {
    // Cuts the codeset and modifier: "pt_BR.UTF-8" becomes "pt_BR". Without either, find_first_of
    // gives npos and the whole text stays.
    locale = locale.substr(0, locale.find_first_of(".@"));
    LocaleParts parts;
    bool first = true;
    while (!locale.empty() || first) {
        // For the last part find_first_of gives npos; the clamp to size() makes that part take the
        // rest, and the next line then empties locale and ends the loop.
        const size_t end = std::min(locale.find_first_of("_-"), locale.size());
        std::string_view part = locale.substr(0, end);
        locale = end < locale.size() ? locale.substr(end + 1) : std::string_view{};
        if (first) {
            for (char c : part) parts.language += Lower(c);
            first = false;
        } else if (part.size() == 4 && AllAlpha(part) && parts.script.empty() && parts.territory.empty()) {
            // A script counts only before the territory, and only the first one is kept.
            // "zh-Hant-TW" gives "zh", "Hant" and "TW".
            parts.script = {Upper(part[0]), Lower(part[1]), Lower(part[2]), Lower(part[3])};
        } else if (part.size() == 2 && AllAlpha(part) && parts.territory.empty()) {
            parts.territory = {Upper(part[0]), Upper(part[1])};
        }
        // Numeric regions ("es-419") and variants have no country to report.
    }
    return parts;
}

// The locale the process runs in, by the usual precedence.
std::string EnvironmentLocale() {
    // The first variable with a usable value wins, and one that is set but empty is passed over.
    // "de:en" yields "de"; a value starting with ':' yields nothing and the search goes on.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string_view v(value);
        v = v.substr(0, v.find(':'));  // LANGUAGE is a list of preferences
        if (!v.empty()) return std::string(v);
    }
    // ParseLocaleLanguage reads "C" as English, and ParseLocaleRegion finds no territory in it.
    return "C";
}

// Codes are stored in lower case, as SplitLocale delivers them. Several codes may share one
// language, so the table can't be read backwards to a single code.
struct LanguageEntry {
    std::string_view code;
    SystemLanguageCode language;
};

using L = SystemLanguageCode;
// ISO 639-1 codes, with the retired ones older systems still report
// (iw, in) and the Norwegian and Serbo-Croatian families folded together.
constexpr LanguageEntry kLanguages[] = {
    {"af", L::Afrikaans},     {"ar", L::Arabic},        {"be", L::Belarusian},    {"bg", L::Bulgarian},
    {"bs", L::SerboCroatian}, {"ca", L::Catalan},       {"cs", L::Czech},         {"da", L::Danish},
    {"de", L::German},        {"el", L::Greek},         {"en", L::English},       {"es", L::Spanish},
    {"et", L::Estonian},      {"eu", L::Basque},        {"fi", L::Finnish},       {"fo", L::Faroese},
    {"fr", L::French},        {"he", L::Hebrew},        {"hr", L::SerboCroatian}, {"hu", L::Hungarian},
    {"id", L::Indonesian},    {"in", L::Indonesian},    {"is", L::Icelandic},     {"it", L::Italian},
    {"iw", L::Hebrew},        {"ja", L::Japanese},      {"ko", L::Korean},        {"lt", L::Lithuanian},
    {"lv", L::Latvian},       {"nb", L::Norwegian},     {"nl", L::Dutch},         {"nn", L::Norwegian},
    {"no", L::Norwegian},     {"pl", L::Polish},        {"pt", L::Portuguese},    {"ro", L::Romanian},
    {"ru", L::Russian},       {"sh", L::SerboCroatian}, {"sk", L::Slovak},        {"sl", L::Slovenian},
    {"sr", L::SerboCroatian}, {"sv", L::Swedish},       {"th", L::Thai},          {"tr", L::Turkish},
    {"uk", L::Ukrainian},     {"vi", L::Vietnamese},
};

// Both codes are in upper case; Alpha3FromAlpha2 raises its input to match.
struct CountryEntry {
    std::string_view alpha2;
    std::string_view alpha3;
};

// Every ISO 3166-1 country, sorted by alpha-2 for a binary search.
constexpr CountryEntry kCountries[] = {
    {"AD", "AND"}, {"AE", "ARE"}, {"AF", "AFG"}, {"AG", "ATG"}, {"AI", "AIA"}, {"AL", "ALB"}, {"AM", "ARM"},
    {"AO", "AGO"}, {"AQ", "ATA"}, {"AR", "ARG"}, {"AS", "ASM"}, {"AT", "AUT"}, {"AU", "AUS"}, {"AW", "ABW"},
    {"AX", "ALA"}, {"AZ", "AZE"}, {"BA", "BIH"}, {"BB", "BRB"}, {"BD", "BGD"}, {"BE", "BEL"}, {"BF", "BFA"},
    {"BG", "BGR"}, {"BH", "BHR"}, {"BI", "BDI"}, {"BJ", "BEN"}, {"BL", "BLM"}, {"BM", "BMU"}, {"BN", "BRN"},
    {"BO", "BOL"}, {"BQ", "BES"}, {"BR", "BRA"}, {"BS", "BHS"}, {"BT", "BTN"}, {"BV", "BVT"}, {"BW", "BWA"},
    {"BY", "BLR"}, {"BZ", "BLZ"}, {"CA", "CAN"}, {"CC", "CCK"}, {"CD", "COD"}, {"CF", "CAF"}, {"CG", "COG"},
    {"CH", "CHE"}, {"CI", "CIV"}, {"CK", "COK"}, {"CL", "CHL"}, {"CM", "CMR"}, {"CN", "CHN"}, {"CO", "COL"},
    {"CR", "CRI"}, {"CU", "CUB"}, {"CV", "CPV"}, {"CW", "CUW"}, {"CX", "CXR"}, {"CY", "CYP"}, {"CZ", "CZE"},
    {"DE", "DEU"}, {"DJ", "DJI"}, {"DK", "DNK"}, {"DM", "DMA"}, {"DO", "DOM"}, {"DZ", "DZA"}, {"EC", "ECU"},
    {"EE", "EST"}, {"EG", "EGY"}, {"EH", "ESH"}, {"ER", "ERI"}, {"ES", "ESP"}, {"ET", "ETH"}, {"FI", "FIN"},
    {"FJ", "FJI"}, {"FK", "FLK"}, {"FM", "FSM"}, {"FO", "FRO"}, {"FR", "FRA"}, {"GA", "GAB"}, {"GB", "GBR"},
    {"GD", "GRD"}, {"GE", "GEO"}, {"GF", "GUF"}, {"GG", "GGY"}, {"GH", "GHA"}, {"GI", "GIB"}, {"GL", "GRL"},
    {"GM", "GMB"}, {"GN", "GIN"}, {"GP", "GLP"}, {"GQ", "GNQ"}, {"GR", "GRC"}, {"GS", "SGS"}, {"GT", "GTM"},
    {"GU", "GUM"}, {"GW", "GNB"}, {"GY", "GUY"}, {"HK", "HKG"}, {"HM", "HMD"}, {"HN", "HND"}, {"HR", "HRV"},
    {"HT", "HTI"}, {"HU", "HUN"}, {"ID", "IDN"}, {"IE", "IRL"}, {"IL", "ISR"}, {"IM", "IMN"}, {"IN", "IND"},
    {"IO", "IOT"}, {"IQ", "IRQ"}, {"IR", "IRN"}, {"IS", "ISL"}, {"IT", "ITA"}, {"JE", "JEY"}, {"JM", "JAM"},
    {"JO", "JOR"}, {"JP", "JPN"}, {"KE", "KEN"}, {"KG", "KGZ"}, {"KH", "KHM"}, {"KI", "KIR"}, {"KM", "COM"},
    {"KN", "KNA"}, {"KP", "PRK"}, {"KR", "KOR"}, {"KW", "KWT"}, {"KY", "CYM"}, {"KZ", "KAZ"}, {"LA", "LAO"},
    {"LB", "LBN"}, {"LC", "LCA"}, {"LI", "LIE"}, {"LK", "LKA"}, {"LR", "LBR"}, {"LS", "LSO"}, {"LT", "LTU"},
    {"LU", "LUX"}, {"LV", "LVA"}, {"LY", "LBY"}, {"MA", "MAR"}, {"MC", "MCO"}, {"MD", "MDA"}, {"ME", "MNE"},
    {"MF", "MAF"}, {"MG", "MDG"}, {"MH", "MHL"}, {"MK", "MKD"}, {"ML", "MLI"}, {"MM", "MMR"}, {"MN", "MNG"},
    {"MO", "MAC"}, {"MP", "MNP"}, {"MQ", "MTQ"}, {"MR", "MRT"}, {"MS", "MSR"}, {"MT", "MLT"}, {"MU", "MUS"},
    {"MV", "MDV"}, {"MW", "MWI"}, {"MX", "MEX"}, {"MY", "MYS"}, {"MZ", "MOZ"}, {"NA", "NAM"}, {"NC", "NCL"},
    {"NE", "NER"}, {"NF", "NFK"}, {"NG", "NGA"}, {"NI", "NIC"}, {"NL", "NLD"}, {"NO", "NOR"}, {"NP", "NPL"},
    {"NR", "NRU"}, {"NU", "NIU"}, {"NZ", "NZL"}, {"OM", "OMN"}, {"PA", "PAN"}, {"PE", "PER"}, {"PF", "PYF"},
    {"PG", "PNG"}, {"PH", "PHL"}, {"PK", "PAK"}, {"PL", "POL"}, {"PM", "SPM"}, {"PN", "PCN"}, {"PR", "PRI"},
    {"PS", "PSE"}, {"PT", "PRT"}, {"PW", "PLW"}, {"PY", "PRY"}, {"QA", "QAT"}, {"RE", "REU"}, {"RO", "ROU"},
    {"RS", "SRB"}, {"RU", "RUS"}, {"RW", "RWA"}, {"SA", "SAU"}, {"SB", "SLB"}, {"SC", "SYC"}, {"SD", "SDN"},
    {"SE", "SWE"}, {"SG", "SGP"}, {"SH", "SHN"}, {"SI", "SVN"}, {"SJ", "SJM"}, {"SK", "SVK"}, {"SL", "SLE"},
    {"SM", "SMR"}, {"SN", "SEN"}, {"SO", "SOM"}, {"SR", "SUR"}, {"SS", "SSD"}, {"ST", "STP"}, {"SV", "SLV"},
    {"SX", "SXM"}, {"SY", "SYR"}, {"SZ", "SWZ"}, {"TC", "TCA"}, {"TD", "TCD"}, {"TF", "ATF"}, {"TG", "TGO"},
    {"TH", "THA"}, {"TJ", "TJK"}, {"TK", "TKL"}, {"TL", "TLS"}, {"TM", "TKM"}, {"TN", "TUN"}, {"TO", "TON"},
    {"TR", "TUR"}, {"TT", "TTO"}, {"TV", "TUV"}, {"TW", "TWN"}, {"TZ", "TZA"}, {"UA", "UKR"}, {"UG", "UGA"},
    {"UM", "UMI"}, {"US", "USA"}, {"UY", "URY"}, {"UZ", "UZB"}, {"VA", "VAT"}, {"VC", "VCT"}, {"VE", "VEN"},
    {"VG", "VGB"}, {"VI", "VIR"}, {"VN", "VNM"}, {"VU", "VUT"}, {"WF", "WLF"}, {"WS", "WSM"}, {"YE", "YEM"},
    {"YT", "MYT"}, {"ZA", "ZAF"}, {"ZM", "ZMB"}, {"ZW", "ZWE"},
};

// Runs at compile time through the static_assert below. The strict < also turns down duplicate
// codes, not just entries out of order.
constexpr bool SortedByAlpha2() {
    for (size_t i = 1; i < std::size(kCountries); ++i)
        if (!(kCountries[i - 1].alpha2 < kCountries[i].alpha2)) return false;
    return true;
}
static_assert(SortedByAlpha2(), "the country table must stay sorted for the binary search");
static_assert(std::size(kCountries) == 249, "ISO 3166-1 has 249 entries");

// Splits a line at runs of spaces, tabs and carriage returns. The results are views into the
// caller's text and must not outlive it. A blank line gives an empty vector.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // Trailing blanks leave i equal to start at the end of the line, and no empty field may be
        // added for them.
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// Reads bare hex digits without a "0x" prefix; one bad character fails the whole text. "1F" gives
// 1 * 16 + 15 = 31.
std::optional<unsigned long> Hex(std::string_view s) {
    // Eight digits fill 32 bits, the least an unsigned long has, so the sum below can't overflow.
    if (s.empty() || s.size() > 8) return std::nullopt;
    unsigned long v = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        v = v * 16 + unsigned(d);
    }
    return v;
}

// Empty text is not zero: a missing value must not pass for a default destination.
bool AllZero(std::string_view s) {
    return !s.empty() && s.find_first_not_of('0') == std::string_view::npos;
}

// Route flags (linux/route.h values, part of the kernel's user interface).
constexpr unsigned long kRouteUp = 0x0001;
// Marks a route that refuses traffic, so its presence says nothing in favour of a connection.
constexpr unsigned long kRouteReject = 0x0200;

// The flags must parse, have the up bit and lack the reject bit. "0003" passes, "0201" is up but
// rejecting and fails. The loopback interface "lo" never counts, since it leads nowhere outside
// the device.
bool UsableRoute(std::string_view iface, std::string_view flagsHex) {
    std::optional<unsigned long> flags = Hex(flagsHex);
    return flags && (*flags & kRouteUp) && !(*flags & kRouteReject) && iface != "lo";
}

// Hands each line's fields to fn and stops at the first line it accepts. Blank lines arrive as an
// empty vector, so fn must check the size before it indexes.
template <class Fn>
bool AnyLine(std::string_view text, Fn&& fn) {
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // A last line without a newline is still handled: text becomes empty and the loop ends
        // after it.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        if (fn(Fields(line))) return true;
    }
    return false;
}

// A file that can't be opened gives empty text, which AnyLine treats as having no lines, hence no
// route.
std::string ReadProcFile(const char* path) {
    std::ifstream in(path);
    if (!in) return {};
    // Reads to the end of the stream rather than by size, because files under /proc report a size
    // of zero.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// --- Language and region -----------------------------------------------------

int Device::SystemLanguage() {
    if (S().languageOverride) return *S().languageOverride;
    return ParseLocaleLanguage(EnvironmentLocale());
}

void Device::SetSystemLanguageOverride(int language) {
    // Any negative number removes the override and goes back to the environment; 0 is stored as a
    // real override.
    if (language < 0)
        S().languageOverride.reset();
    else
        S().languageOverride = language;
}

int Device::ParseLocaleLanguage(std::string_view locale) {
    const LocaleParts parts = SplitLocale(locale);
    // "C.UTF-8" arrives here as "c", since SplitLocale drops the codeset and lowers the case.
    if (parts.language == "c" || parts.language == "posix") return int(L::English);
    // Chinese is the one language decided by more than its code. A named script wins over the
    // territory, so "zh-Hans-HK" is simplified although "zh_HK" is traditional; a plain "zh" falls
    // through to simplified.
    if (parts.language == "zh") {
        if (parts.script == "Hant") return int(L::ChineseTraditional);
        if (parts.script == "Hans") return int(L::ChineseSimplified);
        if (parts.territory == "TW" || parts.territory == "HK" || parts.territory == "MO")
            return int(L::ChineseTraditional);
        return int(L::ChineseSimplified);
    }
    // Matches the whole language part, so a three-letter code finds no entry and ends as Unknown.
    for (const auto& entry : kLanguages)
        if (entry.code == parts.language) return int(entry.language);
    return int(L::Unknown);
}

std::string Device::Region() {
    // The override is returned as it was given, without a check against the country table.
    if (S().regionOverride) return *S().regionOverride;
    return ParseLocaleRegion(EnvironmentLocale());
}

void Device::SetRegionOverride(std::optional<std::string> region) {
    S().regionOverride = std::move(region);
}

std::string Device::ParseLocaleRegion(std::string_view locale) {
    // "pt_BR" gives "BRA". Without a two-letter territory, as in "es" or "es-419", the empty text
    // passes through and the result is empty.
    return Alpha3FromAlpha2(SplitLocale(locale).territory);
}

std::string Device::Alpha3FromAlpha2(std::string_view alpha2) {
    // The length test comes first, as the next line reads exactly two characters.
    if (alpha2.size() != 2 || !AllAlpha(alpha2)) return {};
    const std::string key{Upper(alpha2[0]), Upper(alpha2[1])};
    const auto* end = std::end(kCountries);
    const auto* it =
        std::lower_bound(std::begin(kCountries), end, key,
                         [](const CountryEntry& e, const std::string& k) { return e.alpha2 < k; });
    // lower_bound gives the first code not less than the key, which need not be the key: "XX"
    // lands on "YE", and "ZZ" on the end. Hence both tests, with the end checked before it is
    // dereferenced.
    if (it == end || it->alpha2 != key) return {};
    return std::string(it->alpha3);
}

// --- Reachability --------------------------------------------------------------

Reachability Device::InternetReachability() {
    State& s = S();
    // An override answers at once and leaves the cached route alone, so detection resumes from
    // there when the override is removed.
    if (s.networkOverride)
        return *s.networkOverride ? Reachability::ViaLocalArea : Reachability::NotReachable;
    const auto now = std::chrono::steady_clock::now();
    // This may be asked every frame, so the files are read again only when the answer is at least
    // a second old. The steady clock keeps that interval true when the system time is changed.
    if (!s.routeKnown || now - s.routeCheckedAt >= std::chrono::seconds(1)) {
        // The IPv6 table is read only when IPv4 has no default route.
        s.routeUp = HasDefaultRouteV4(ReadProcFile("/proc/net/route")) ||
                    HasDefaultRouteV6(ReadProcFile("/proc/net/ipv6_route"));
        s.routeKnown = true;
        s.routeCheckedAt = now;
    }
    // A usable default route counts as reachable; no traffic is sent to try it.
    return s.routeUp ? Reachability::ViaLocalArea : Reachability::NotReachable;
}

void Device::SetNetworkOverride(std::optional<bool> reachable) {
    S().networkOverride = reachable;
}

bool Device::HasDefaultRouteV4(std::string_view procNetRoute) {
    // Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT
    return AnyLine(procNetRoute, [](const std::vector<std::string_view>& f) {
        // The highest index used below is 7, so eight fields are needed. The first line holds the
        // column titles.
        if (f.size() < 8 || f[0] == "Iface") return false;
        return f[1] == "00000000" && f[7] == "00000000" && UsableRoute(f[0], f[3]);
    });
}

bool Device::HasDefaultRouteV6(std::string_view procNetIpv6Route) {
    // destination, prefix length, source, prefix length, next hop, metric,
    // reference count, use count, flags, interface
    return AnyLine(procNetIpv6Route, [](const std::vector<std::string_view>& f) {
        if (f.size() < 10) return false;
        // A default route has 32 zero digits and prefix length "00". The flags come before the
        // interface name here, so UsableRoute gets field 9 first and then field 8.
        return f[0].size() == 32 && AllZero(f[0]) && f[1] == "00" && UsableRoute(f[9], f[8]);
    });
}

// --- Back key ----------------------------------------------------------------------

bool Device::BackPressedThisFrame() {
    // Reading doesn't use up the press: every caller within the frame sees the same answer.
    return S().backPressed;
}
void Device::PressBack() {
    // Several presses within one frame count as one.
    S().backPressed = true;
}
// Must run after the frame's last reader of the back key, or that reader misses the press.
void Device::EndFrame() {
    S().backPressed = false;
}

// --- Screen ------------------------------------------------------------------------

int Device::ScreenWidth() {
    return S().screenWidth;
}
int Device::ScreenHeight() {
    return S().screenHeight;
}

void Device::SetScreenSize(int width, int height) {
    // A minimised window reports 0 x 0; keep the last real size so that
    // layout never divides by zero.
    if (width <= 0 || height <= 0) return;
    // Width and height are replaced together, so a refused call can't leave a mix of old and new
    // sizes.
    S().screenWidth = width;
    S().screenHeight = height;
}

float Device::Dpi() {
    return S().dpi;
}

void Device::SetDpi(float dpi) {
    // Zero, negative and NaN values fail the comparison, and the previous density stays.
    if (dpi > 0) S().dpi = dpi;
}

// --- Frames and touch --------------------------------------------------------------

int Device::TargetFrameRate() {
    return S().targetFrameRate;
}
void Device::SetTargetFrameRate(int framesPerSecond) {
    // Negative rates are stored as 0, which is also the starting value: -1 becomes 0, 60 stays 60.
    S().targetFrameRate = std::max(0, framesPerSecond);
}
bool Device::MultiTouchEnabled() {
    return S().multiTouch;
}
// The flag starts out true, so multi-touch reads as enabled until this is called with false.
void Device::SetMultiTouchEnabled(bool enabled) {
    S().multiTouch = enabled;
}

}  // namespace engine
