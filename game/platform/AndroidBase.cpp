/*
 * Opens store pages and passes vibrations on, keeping a record of the pages for the state dump. A
 * package name is checked, placed into the configured address pattern and percent-encoded; the
 * result goes to Browser and is then noted with whether a browser started. An unusable name yields
 * an empty address, which ends the call before anything is opened or recorded.
 */
#include "game/platform/AndroidBase.h"

#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/resources/Settings.h"
#include "game/platform/Browser.h"
#include "game/platform/Vibration.h"

namespace pawtrove {

namespace {

engine::Global<std::vector<AndroidBase::StorePage>> g_storePages{"pawtrove::AndroidBase"};
// The record is for inspection; a player tapping "rate" all day must not
// grow it without end.
constexpr size_t kMaxStorePages = 100;

// Plain ASCII ranges, independent of the locale and well defined for negative char values, unlike
// std::isalpha.
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Characters a URL may carry as they are (RFC 3986 reserved ones, and '%'
// so an already encoded pattern stays as written).
constexpr std::string_view kUrlKeep = ":/?#[]@!$&'()*+,;=%";

bool IsMarketPattern(std::string_view pattern) {
    const bool web = pattern.starts_with("https://") || pattern.starts_with("http://");
    return web && pattern.find("{package}") != std::string_view::npos;
}

const engine::TextSetting kMarketUrlPattern{"store.market_url_pattern",
                                            AndroidBase::kDefaultMarketUrlPattern,
                                            {.form = IsMarketPattern,
                                             .formName = "an http(s) address with {package} in it",
                                             .ifUnusable = "the Google Play address is used"}};

}  // namespace

// Each turn of the loop reads one segment and then needs a dot or the end. "com.game" gives two
// segments and passes; "com" has one, "com." ends where a letter is due and "com.1a" starts a
// segment with a digit, so all three fail.
bool AndroidBase::IsPackageName(std::string_view name) {
    int segments = 0;
    size_t i = 0;
    while (true) {
        if (i >= name.size() || !IsLetter(name[i])) return false;
        ++i;
        while (i < name.size() && (IsLetter(name[i]) || IsDigit(name[i]) || name[i] == '_')) ++i;
        ++segments;
        if (i == name.size()) return segments >= 2;
        if (name[i] != '.') return false;
        ++i;
    }
}

std::string AndroidBase::PercentEncode(std::string_view text, std::string_view keep) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // The unsigned value keeps the shift below from giving a negative index for bytes above
        // 127.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved =
            IsLetter(ch) || IsDigit(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~';
        // Bytes from 0x80 up are encoded even if keep lists them. A space (0x20) becomes %20, and
        // a two-byte UTF-8 letter such as C3 A9 becomes %C3%A9.
        if (unreserved || (c < 0x80 && keep.find(ch) != std::string_view::npos)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string AndroidBase::MarketUrl(const std::string& packageName) {
    if (!IsPackageName(packageName)) {
        // Encoding the refused name keeps the log entry on one line, as a line break in it appears
        // as %0A.
        engine::Log::Warning("AndroidBase: \"" + PercentEncode(packageName) +
                             "\" is not a package name; no store page is opened");
        return {};
    }
    // A pattern without {package} or not on the web was named when the
    // settings were loaded; Get() gives the Google Play one instead.
    const std::string pattern = kMarketUrlPattern.Get();
    // Split before encoding, since the braces would be encoded too. The placeholder must be found:
    // npos plus its length of 9 would wrap round to 8 and cut the pattern in the wrong place.
    const size_t where = pattern.find("{package}");
    const std::string before = pattern.substr(0, where);
    const std::string after = pattern.substr(where + std::string_view("{package}").size());
    return PercentEncode(before, kUrlKeep) + PercentEncode(packageName) + PercentEncode(after, kUrlKeep);
}

void AndroidBase::JumpToMarketByPackageName(const std::string& packageName, bool isGoogle) {
    const std::string url = MarketUrl(packageName);
    if (url.empty()) return;
    const bool start = Browser::WillStart();
    engine::Log::Info(std::string("AndroidBase.JumpToMarketByPackageName(") + packageName + ", " +
                      (isGoogle ? "true" : "false") + "): " + url +
                      (start ? "" : " (not opened: no browser here)"));
    const bool started = Browser::OpenUrl(url);  // records the page either way
    // The first 100 pages are kept; later ones are still opened but not recorded.
    if (g_storePages->size() < kMaxStorePages) g_storePages->push_back({packageName, url, isGoogle, started});
}

void AndroidBase::SetVibrator(int32_t index) {
    Vibration::Vibrate(index);
}

// This is the live list, so a later jump can add to it and invalidate references to its elements.
const std::vector<AndroidBase::StorePage>& AndroidBase::StorePages() {
    return *g_storePages;
}

nlohmann::ordered_json AndroidBase::Dump() {
    nlohmann::ordered_json d;
    d["vibrations"] = {{"count", Vibration::Count()}, {"last", Vibration::LastMilliseconds()}};
    // Starts as an array so that no pages gives [] and not null. Adding another key to d while
    // pages is in use could move the array, because ordered_json keeps its members in a vector.
    auto& pages = d["store_pages"] = nlohmann::ordered_json::array();
    for (const StorePage& p : *g_storePages)
        pages.push_back(
            {{"package", p.package}, {"url", p.url}, {"google", p.isGoogle}, {"browser", p.browserStarted}});
    return d;
}

}  // namespace pawtrove
