// Flags by country code: the table lookup with its Null fallback, the
// image cache that remembers misses, and the shipped country table.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/resources/Resources.h"
#include "game/leaderboard/SpritesMgr.h"
#include "tests/support/QuietLog.h"

using namespace pawtrove;

namespace {

// The smallest file the resource layer takes for an image: a PNG header.
void WritePng(const std::filesystem::path& path, int w, int h) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary);
    const unsigned char sig[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                 0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    f.write(reinterpret_cast<const char*>(sig), sizeof sig);
    for (int v : {w, h}) {
        const unsigned char b[] = {(unsigned char)(v >> 24), (unsigned char)(v >> 16),
                                   (unsigned char)(v >> 8), (unsigned char)v};
        f.write(reinterpret_cast<const char*>(b), 4);
    }
    const unsigned char rest[] = {8, 6, 0, 0, 0, 0, 0, 0, 0};
    f.write(reinterpret_cast<const char*>(rest), sizeof rest);
}

// Exactly n letters A to Z (a country code).
bool CapitalLetters(const std::string& code, size_t n) {
    return code.size() == n &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

class SpritesMgrTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Globals::ResetAll();
        std::string pattern = "/tmp/pawtrove-flags-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        engine::Paths::SetAssetsDirs({dir});
    }
    void TearDown() override {
        engine::Globals::ResetAll();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void WriteTable(const std::string& json) {
        std::filesystem::create_directories(dir + "/Data");
        std::ofstream(dir + "/Data/Country.json") << json;
        engine::Resources::ClearCache();
    }
    std::string dir;
    // Every case loads a table that is broken or missing on purpose.
    pawtrove::test::QuietLog quiet_;
};

TEST_F(SpritesMgrTest, CodesMapToTheirFlagOrToTheNullFlag) {
    WriteTable(R"({"Infos": [
        {"cName": "Germany", "cID_2": "DE", "cID_3": "DEU", "flagName": "de"},
        {"cName": "Dup", "cID_2": "DX", "cID_3": "DEU", "flagName": "dx"},
        {"cName": "France", "cID_2": "FR", "cID_3": "FRA", "flagName": "fr"},
        {"cName": "Broken", "cID_2": "BR", "cID_3": "BRK", "flagName": "../../etc/passwd"}
    ]})");
    engine::LogCapture log;
    SpritesMgr& sprites = SpritesMgr::Instance();
    sprites.Init();
    EXPECT_EQ(log.Count("unusable flagName"), 1);
    struct Case {
        const char* code;
        const char* path;
    };
    const Case cases[] = {
        {"DEU", "Sprites/country/de"},  // the first entry with the code wins
        {"FRA", "Sprites/country/fr"},   {"fra", "Sprites/country/Null"},  // codes match exactly
        {"FR", "Sprites/country/Null"},  // only the three-letter code is looked up
        {"", "Sprites/country/Null"},    {"XYZ", "Sprites/country/Null"},
        {"BRK", "Sprites/country/Null"},  // a flag name that is a path never leaves the folder
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sprites.GetCountryIconPath(c.code), c.path) << c.code;
        EXPECT_EQ(sprites.CountryInfoDic.at(c.code), c.path) << c.code;
    }
}

TEST_F(SpritesMgrTest, AMissingTableLeavesEveryCodeOnTheNullFlag) {
    engine::LogCapture log;
    SpritesMgr::Instance().Init();
    // The instance may still hold rows from an earlier test, so an empty list also shows that Init
    // drops the old table when no new one is found.
    EXPECT_TRUE(SpritesMgr::Instance().CountryInfos.Infos.empty());
    EXPECT_EQ(SpritesMgr::Instance().GetCountryIconPath("DEU"), "Sprites/country/Null");
    EXPECT_GE(log.Count("Data/Country"), 1);
}

TEST_F(SpritesMgrTest, AFlagFallsBackToTheNullFlagAndThenToNoImage) {
    WriteTable(R"({"Infos": [
        {"cID_3": "DEU", "flagName": "de"},
        {"cID_3": "FRA", "flagName": "fr"}
    ]})");
    WritePng(dir + "/Sprites/country/de.png", 96, 72);
    SpritesMgr& sprites = SpritesMgr::Instance();
    sprites.Init();
    // No Null image yet: an unknown code and a missing flag show nothing.
    EXPECT_EQ(sprites.FlagSprite("DEU"), "Sprites/country/de");
    // FRA is in the table but has no fr.png, so the Null image is tried next, and that is absent
    // too. XYZ has no row and starts at the Null path directly.
    EXPECT_EQ(sprites.FlagSprite("FRA"), "");
    EXPECT_EQ(sprites.FlagSprite("XYZ"), "");
    // A remembered miss is an entry that is present but holds no image. Presence is asserted first
    // because at() would throw without it.
    ASSERT_TRUE(sprites.SpritesDic.count("Sprites/country/Null"));
    EXPECT_FALSE(sprites.SpritesDic.at("Sprites/country/Null"));

    // The cache remembers the miss until Init starts afresh.
    WritePng(dir + "/Sprites/country/Null.png", 96, 72);
    // With the resource layer's cache emptied as well, the miss that persists on the next line can
    // come just from SpritesDic.
    engine::Resources::ClearCache();
    EXPECT_EQ(sprites.FlagSprite("FRA"), "");
    sprites.Init();
    EXPECT_EQ(sprites.FlagSprite("FRA"), "Sprites/country/Null");
    EXPECT_EQ(sprites.FlagSprite("XYZ"), "Sprites/country/Null");
    std::optional<engine::ImageInfo> de = sprites.LoadSprite("Sprites/country/de");
    ASSERT_TRUE(de);
    EXPECT_EQ(de->width, 96);
    EXPECT_EQ(de->height, 72);
}

TEST(ShippedCountryTableTest, EveryCountryIsListedOnceWithItsCodesAndFlag) {
    pawtrove::test::QuietLog quiet;  // the test program's own roots have no table
    const std::vector<std::string> saved = engine::Paths::AssetsDirs();
    engine::Paths::SetAssetsDirs({PAWTROVE_SOURCE_DIR "/assets"});
    engine::Resources::ClearCache();
    SpritesMgr& sprites = SpritesMgr::Instance();
    sprites.Init();
    const std::vector<CountryInfo> infos = sprites.CountryInfos.Infos;
    engine::Paths::SetAssetsDirs(saved);
    engine::Resources::ClearCache();
    sprites.Init();

    // ISO 3166-1 has 249 officially assigned codes.
    EXPECT_EQ(infos.size(), 249u);
    std::set<std::string> alpha2, alpha3;
    for (const CountryInfo& c : infos) {
        SCOPED_TRACE(c.cID_3);
        EXPECT_FALSE(c.cName.empty());
        EXPECT_TRUE(CapitalLetters(c.cID_2, 2));
        EXPECT_TRUE(CapitalLetters(c.cID_3, 3));
        EXPECT_TRUE(alpha2.insert(c.cID_2).second) << "two-letter code listed twice";
        EXPECT_TRUE(alpha3.insert(c.cID_3).second) << "three-letter code listed twice";
        std::string lower = c.cID_2;
        for (char& ch : lower) ch = char(ch - 'A' + 'a');
        EXPECT_EQ(c.flagName, lower);
    }
    for (const char* code : {"DEU", "USA", "CHN", "BRA", "ZAF", "GBR", "JPN", "IND"})
        EXPECT_TRUE(alpha3.count(code)) << code;

    // The generated flags, when the build has made them.
    const std::filesystem::path flags = PAWTROVE_BINARY_DIR "/generated-assets/Sprites/country";
    if (!std::filesystem::exists(flags / "de.png")) GTEST_SKIP() << "no generated flags in " << flags;
    EXPECT_TRUE(std::filesystem::exists(flags / "Null.png"));
    for (const CountryInfo& c : infos)
        EXPECT_TRUE(std::filesystem::exists(flags / (c.flagName + ".png"))) << c.flagName;
}

}  // namespace
