/*
 * Checks how Device turns locale names, kernel route tables and overrides into the answers the
 * engine asks for. The parser tests pass text straight to Device functions and compare the results
 * with tables, so they do not depend on the machine they run on. The other tests go through state
 * that outlives a single test: environment variables, overrides, the back key and the screen size.
 * Tests that change this state put it back, either through the LocaleEnvironment fixture or by
 * hand in their last lines.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Globals.h"
#include "engine/device/Device.h"

using namespace engine;
using L = SystemLanguageCode;

namespace {

// Both '_' and '-' separate the parts of a name, and a codeset after '.' or a modifier after '@'
// does not change the language. The older codes "iw" and "in" must give the same answers as "he"
// and "id".
TEST(DeviceLocale, LanguageOfLocaleNames) {
    struct Case {
        const char* locale;
        L want;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", L::German},
        {"en_US", L::English},
        {"C", L::English},
        {"C.UTF-8", L::English},
        {"POSIX", L::English},
        {"pt-BR", L::Portuguese},
        {"FR_ca", L::French},  // case does not matter
        {"zh", L::ChineseSimplified},
        {"zh_CN.GB2312", L::ChineseSimplified},
        {"zh_SG", L::ChineseSimplified},
        {"zh_TW.UTF-8", L::ChineseTraditional},
        {"zh_HK", L::ChineseTraditional},
        {"zh-MO", L::ChineseTraditional},
        {"zh-Hant", L::ChineseTraditional},
        {"zh-Hans-HK", L::ChineseSimplified},  // the script wins over the territory
        {"zh_Hant_CN", L::ChineseTraditional},
        {"nb_NO", L::Norwegian},
        {"nn_NO", L::Norwegian},
        {"no", L::Norwegian},
        {"sr_RS@latin", L::SerboCroatian},
        {"hr_HR", L::SerboCroatian},
        {"bs_BA", L::SerboCroatian},
        {"he_IL", L::Hebrew},
        {"iw_IL", L::Hebrew},
        {"id_ID", L::Indonesian},
        {"in", L::Indonesian},
        {"uk_UA.KOI8-U", L::Ukrainian},
        {"af_ZA", L::Afrikaans},
        {"vi_VN", L::Vietnamese},
        {"ga_IE", L::Unknown},  // Irish is not in the platform's list
        {"", L::Unknown},
        {"_US", L::Unknown},
    };
    // One line checks the whole table, so the locale is streamed to name the failing row.
    for (const auto& c : cases) EXPECT_EQ(Device::ParseLocaleLanguage(c.locale), int(c.want)) << c.locale;
}

// A two-letter territory becomes its three-letter ISO 3166 code. Anything that is not an assigned
// two-letter code yields an empty string: "419" is a numeric area, and the United Kingdom's code
// is GB, so "UK" finds nothing.
TEST(DeviceLocale, RegionOfLocaleNames) {
    struct Case {
        const char* locale;
        const char* want;
    };
    const Case cases[] = {
        {"en_US.UTF-8", "USA"}, {"de_DE", "DEU"},       {"pt_BR", "BRA"}, {"en-GB", "GBR"},
        {"zh_Hant_TW", "TWN"},  {"sr_RS@latin", "SRB"}, {"fr_ca", "CAN"}, {"es_AX", "ALA"},
        {"en_ZW", "ZWE"},       {"ar_AE", "ARE"},       {"en", ""},       {"C.UTF-8", ""},
        {"es-419", ""},         {"en_UK", ""},          {"en_XX", ""},    {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Device::ParseLocaleRegion(c.locale), c.want) << c.locale;
    // The ends of the sorted table, where a binary search slips first.
    EXPECT_EQ(Device::Alpha3FromAlpha2("AD"), "AND");
    EXPECT_EQ(Device::Alpha3FromAlpha2("zw"), "ZWE");
    EXPECT_EQ(Device::Alpha3FromAlpha2("A"), "");
}

// Restores the locale variables a test changes.
class LocaleEnvironment : public ::testing::Test {
  protected:
    // Listed from highest to lowest precedence as the test below expects it. Index i here belongs
    // to saved_[i], so a new name also needs a larger array and larger loop bounds.
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    // Clears the variables after saving them, so that the locale of whoever runs the tests cannot
    // decide a result.
    void SetUp() override {
        for (int i = 0; i < 4; ++i) {
            const char* v = std::getenv(kNames[i]);
            // The text is copied because later setenv and unsetenv calls may invalidate the
            // pointer getenv returned.
            saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
            unsetenv(kNames[i]);
        }
    }
    void TearDown() override {
        for (int i = 0; i < 4; ++i) {
            // A variable that was unset must be unset again; setting it to "" would leave a
            // different environment behind.
            if (saved_[i])
                setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
        // The loop restores only the environment. The region override is still "KOR" when the test
        // body ends, so engine state needs its own reset.
        Globals::ResetAll();
    }
    // nullopt means the variable was not set at all, which is distinct from set but empty.
    std::optional<std::string> saved_[4];
};

// The stages build on each other: each one sets a variable of higher precedence and leaves the
// lower ones in place, so they cannot be reordered.
TEST_F(LocaleEnvironment, FirstNonEmptyVariableDecides) {
    EXPECT_EQ(Device::SystemLanguage(), int(L::English)) << "nothing set is the C locale";
    EXPECT_EQ(Device::Region(), "");

    // LANGUAGE may hold a colon-separated list; its first entry, fr_BE, supplies both the language
    // and the region.
    setenv("LANGUAGE", "fr_BE:en", 1);
    EXPECT_EQ(Device::SystemLanguage(), int(L::French));
    EXPECT_EQ(Device::Region(), "BEL");

    setenv("LANG", "de_AT.UTF-8", 1);
    setenv("LC_ALL", "", 1);  // empty does not count
    EXPECT_EQ(Device::SystemLanguage(), int(L::German));
    EXPECT_EQ(Device::Region(), "AUT");

    // LANG still says German here, so Japanese shows that LC_MESSAGES outranks it.
    setenv("LC_MESSAGES", "ja_JP", 1);
    EXPECT_EQ(Device::SystemLanguage(), int(L::Japanese));

    // "C" is a non-empty value, so it decides and hides the Japanese setting below it.
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(Device::SystemLanguage(), int(L::English));

    Device::SetSystemLanguageOverride(int(L::Korean));
    Device::SetRegionOverride("KOR");
    EXPECT_EQ(Device::SystemLanguage(), int(L::Korean));
    EXPECT_EQ(Device::Region(), "KOR");
    // -1 ends the language override, and the answer falls back to LC_ALL, which is still "C".
    Device::SetSystemLanguageOverride(-1);
    EXPECT_EQ(Device::SystemLanguage(), int(L::English));
}

// The column titles that open Linux's /proc/net/route. The cases append their rows to this line,
// and on its own it must not count as a route.
constexpr const char* kRouteHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// Flags are hexadecimal bits: 1 is up, 2 is via a gateway and 200 is reject. So 0003 is a usable
// gateway route, 0002 is not up, and 0201 is up but rejects.
TEST(DeviceRoutes, Ipv4DefaultRoute) {
    struct Case {
        const char* rows;
        bool want;
    };
    const Case cases[] = {
        {"eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n", true},
        {"wlan0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0", true},  // no final newline
        // Only a local network, no default route.
        {"eth0\t0001A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n", false},
        // A default route that is down, or a reject route.
        {"eth0\t00000000\t0101A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n", false},
        {"eth0\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n", false},
        // Loopback does not reach the internet.
        {"lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", false},
        // Destination 0 with a non-zero mask is not the default route.
        {"eth0\t00000000\t0101A8C0\t0003\t0\t0\t0\t000000FF\t0\t0\t0\n", false},
        {"garbage\n\n", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Device::HasDefaultRouteV4(std::string(kRouteHeader) + c.rows), c.want) << c.rows;
    }
    EXPECT_FALSE(Device::HasDefaultRouteV4(kRouteHeader));
    EXPECT_FALSE(Device::HasDefaultRouteV4(""));
}

TEST(DeviceRoutes, Ipv6DefaultRoute) {
    // An IPv6 address is written as 32 hex digits without colons; all zeros with prefix length 00
    // is the default route.
    const std::string zero(32, '0');
    // Builds one line in the layout of /proc/net/ipv6_route. Prefix lengths are hexadecimal there,
    // so "40" means 64.
    auto row = [&](const std::string& dest, const char* plen, const char* flags, const char* iface) {
        return dest + " " + plen + " " + zero + " 00 " + "fe800000000000000000000000000001" +
               " 00000400 00000002 " + "00000000 " + flags + "     " + iface + "\n";
    };
    struct Case {
        std::string text;
        bool want;
    };
    const Case cases[] = {
        {row(zero, "00", "00000003", "eth0"), true},
        // The kernel's own unreachable ::/0 on loopback is always there.
        {row(zero, "00", "00200200", "lo"), false},
        {row(zero, "00", "00000200", "eth0"), false},  // reject
        {row("fd000000000000000000000000000000", "40", "00000001", "eth0"), false},
        {row(zero, "40", "00000001", "eth0"), false},  // ::/64 is not the default
        {row(zero, "00", "00200200", "lo") + row(zero, "00", "00000003", "wlan0"), true},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Device::HasDefaultRouteV6(c.text), c.want) << c.text;
}

TEST(DeviceNetwork, OverrideWinsOverTheRoutes) {
    Device::SetNetworkOverride(false);
    EXPECT_EQ(Device::InternetReachability(), Reachability::NotReachable);
    Device::SetNetworkOverride(true);
    EXPECT_EQ(Device::InternetReachability(), Reachability::ViaLocalArea);
    Device::SetNetworkOverride(std::nullopt);
    // The real answer depends on the machine, so it is recorded instead of being compared with a
    // fixed value.
    const Reachability real = Device::InternetReachability();
    // After the override ends the answer comes from the machine again, not
    // from the last overridden value.
    Device::SetNetworkOverride(false);
    // On a machine with a default route, a leftover false would read as NotReachable and differ
    // from the recorded answer.
    Device::SetNetworkOverride(std::nullopt);
    EXPECT_EQ(Device::InternetReachability(), real);
}

TEST(DeviceBackKey, LastsUntilTheEndOfTheFrame) {
    EXPECT_FALSE(Device::BackPressedThisFrame());
    Device::PressBack();
    EXPECT_TRUE(Device::BackPressedThisFrame());
    EXPECT_TRUE(Device::BackPressedThisFrame()) << "every script of the frame sees it";
    // Asking does not consume the press; ending the frame does.
    Device::EndFrame();
    EXPECT_FALSE(Device::BackPressedThisFrame());
}

TEST(DeviceScreen, HeadlessDefaultAndIgnoredEmptySize) {
    EXPECT_EQ(Device::ScreenWidth(), 720);
    EXPECT_EQ(Device::ScreenHeight(), 1280);
    Device::SetScreenSize(1080, 1920);
    Device::SetScreenSize(0, 0);  // a minimised window
    EXPECT_EQ(Device::ScreenWidth(), 1080);
    EXPECT_EQ(Device::ScreenHeight(), 1920);
    // The size is shared by the whole process, and the checks at the top of this test expect 720 x
    // 1280, so it is put back.
    Device::SetScreenSize(720, 1280);
}

}  // namespace
