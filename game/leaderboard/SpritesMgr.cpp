/*
 * Turns a country code into the path of an image to draw, in two cached steps. The code is looked
 * up in the table that Init loads, giving a flag path, and the image at that path is then loaded;
 * FlagSprite runs both and falls back when the image is absent. Init has to come first: while the
 * table is empty, a code asked for is cached as the Null flag.
 */
#include "game/leaderboard/SpritesMgr.h"

#include <set>

#include "engine/core/Log.h"

namespace pawtrove {

void ReadFields(const engine::JsonValue& v, CountryInfo& out) {
    v.Read("cName", out.cName);
    v.Read("cID_2", out.cID_2);
    v.Read("cID_3", out.cID_3);
    v.Read("flagName", out.flagName);
}

void ReadFields(const engine::JsonValue& v, CountryInfos& out) {
    v.ReadArray("Infos", out.Infos);
}

void SpritesMgr::Init() {
    SpritesDic.clear();
    CountryInfoDic.clear();
    CountryInfos = {};
    std::optional<engine::JsonValue> doc = engine::Resources::LoadJson(kCountryTable);
    if (!doc) return;  // the resource layer has named the file and the problem
    if (!doc->IsObject() || !doc->Get("Infos").IsArray()) {
        engine::Log::Error(std::string(kCountryTable) +
                           ": no \"Infos\" array; every country shows the Null flag");
        return;
    }
    // Inside the class the member CountryInfos hides the type of the same name, so the type needs
    // its full qualifier.
    CountryInfos = engine::FromJson<::pawtrove::CountryInfos>(*doc);
    // A flag name is a file name inside the flag folder, nothing more.
    for (size_t i = 0; i < CountryInfos.Infos.size(); ++i) {
        CountryInfo& info = CountryInfos.Infos[i];
        if (info.flagName.empty() || info.flagName.find_first_of("/\\") != std::string::npos ||
            info.flagName.find("..") != std::string::npos) {
            engine::Log::Warning(std::string(kCountryTable) + ": entry " + std::to_string(i + 1) + " (\"" +
                                 info.cID_3 + "\") has an unusable flagName \"" + info.flagName +
                                 "\"; the Null flag is used");
            // The entry stays in the table; its path becomes kFlagFolder + "Null", the same as
            // kNullFlag.
            info.flagName = "Null";
        }
    }
}

std::string SpritesMgr::GetCountryIconPath(const std::string& code) {
    if (auto it = CountryInfoDic.find(code); it != CountryInfoDic.end()) return it->second;
    std::string path = kNullFlag;
    for (const CountryInfo& info : CountryInfos.Infos)
        if (info.cID_3 == code) {
            path = kFlagFolder + info.flagName;
            break;
        }
    // Unknown codes are stored too, so the table is scanned once per code until Init clears the
    // map.
    CountryInfoDic.emplace(code, path);
    return path;
}

std::optional<engine::ImageInfo> SpritesMgr::LoadSprite(const std::string& path) {
    if (auto it = SpritesDic.find(path); it != SpritesDic.end()) return it->second;
    std::optional<engine::ImageInfo> image;
    // Exists first: a country without a flag is a normal case with a
    // fallback, not a resource fault worth a log line.
    if (engine::Resources::Exists(path, engine::ResourceKind::Image))
        image = engine::Resources::LoadImage(path);
    // An empty optional is stored as well, so a missing image is not looked for again before the
    // next Init.
    SpritesDic.emplace(path, image);
    return image;
}

std::string SpritesMgr::FlagSprite(const std::string& code) {
    const std::string path = GetCountryIconPath(code);
    if (LoadSprite(path)) return path;
    if (LoadSprite(kNullFlag)) return kNullFlag;
    return "";
}

}  // namespace pawtrove
