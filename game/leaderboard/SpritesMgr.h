#pragma once
// Flag images by three-letter country code, and a cache of loaded images.
// The country table "Data/Country" lists every ISO 3166 country with its
// names, two- and three-letter codes and the name of its flag image under
// "Sprites/country/"; "Sprites/country/Null" stands for a country the table
// does not know.
//
// Created on first use, never destroyed; Init at start-up. Main thread only.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Globals.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

namespace pawtrove {

struct CountryInfo {
    std::string cName;     // country name
    std::string cID_2;     // two-letter code
    std::string cID_3;     // three-letter code
    std::string flagName;  // image name under Sprites/country/
};

struct CountryInfos {
    std::vector<CountryInfo> Infos;
};

void ReadFields(const engine::JsonValue& v, CountryInfo& out);
void ReadFields(const engine::JsonValue& v, CountryInfos& out);

class SpritesMgr : public engine::Singleton<SpritesMgr> {
  public:
    explicit SpritesMgr(Key key) : Singleton(key) {}
    static constexpr const char* kCountryTable = "Data/Country";
    static constexpr const char* kFlagFolder = "Sprites/country/";
    static constexpr const char* kNullFlag = "Sprites/country/Null";

    // Image path -> loaded image; a missing image is remembered as absent.
    std::map<std::string, std::optional<engine::ImageInfo>> SpritesDic;
    ::pawtrove::CountryInfos CountryInfos;
    // Country code -> flag path, filled as codes are asked for.
    std::map<std::string, std::string> CountryInfoDic;

    // Reads the country table (replacing the one held) and forgets the
    // caches. A missing or faulty table is logged; every code then maps to
    // the Null flag.
    void Init();

    // "Sprites/country/" + the flag name of the first entry whose cID_3 is
    // exactly `code`, or the Null flag path for an unknown code.
    std::string GetCountryIconPath(const std::string& code);
    // The image at `path`; absent when the resource does not exist.
    std::optional<engine::ImageInfo> LoadSprite(const std::string& path);

    // The sprite path to show for a country: its flag, else the Null flag
    // when the flag image is missing, else "" (no image) when even that is.
    std::string FlagSprite(const std::string& code);
};

}  // namespace pawtrove
