/*
 * Turns two settings into links, checking them on each use. The readers log the reason and return
 * an empty string for an unusable value, so the openers need only test for empty. Nothing is
 * cached: each call reads the settings again and can log again.
 */
#include "game/screens/GameLinks.h"

#include "engine/core/Log.h"
#include "engine/resources/Settings.h"
#include "game/platform/AndroidBase.h"
#include "game/platform/Browser.h"

namespace pawtrove {

namespace {

std::string SettingsName() {
    const std::string& path = engine::Settings::SourcePath();
    // Gives the warning a subject even when the settings have no source path.
    return path.empty() ? std::string("settings") : path;
}

void Complain(const char* key, const std::string& problem) {
    engine::Log::Warning(SettingsName() + ": \"" + key + "\" " + problem);
}

}  // namespace

std::string GameLinks::PackageId() {
    if (!engine::Settings::Has(kPackageIdKey)) {
        Complain(kPackageIdKey, "is not set; the store page cannot be opened");
        return {};
    }
    std::string id = engine::Settings::GetString(kPackageIdKey);
    // Checked here so that a malformed id never reaches the store call.
    if (!AndroidBase::IsPackageName(id)) {
        Complain(kPackageIdKey, "must be a package name such as com.maker.game; the store page is not opened");
        return {};
    }
    return id;
}

std::string GameLinks::PrivacyUrl() {
    if (!engine::Settings::Has(kPrivacyUrlKey)) {
        Complain(kPrivacyUrlKey, "is not set; the privacy page cannot be opened");
        return {};
    }
    std::string url = engine::Settings::GetString(kPrivacyUrlKey);
    // The policy is a page the player may trust with a decision: plain http
    // could be changed on the way.
    if (url.rfind("https://", 0) != 0 || !Browser::IsWebAddress(url)) {
        Complain(kPrivacyUrlKey, "must be an https address; the privacy page is not opened");
        return {};
    }
    return url;
}

bool GameLinks::OpenStorePage() {
    const std::string id = PackageId();
    if (id.empty()) return false;
    AndroidBase::JumpToMarketByPackageName(id, true);
    return true;
}

void GameLinks::OpenPrivacyPage() {
    const std::string url = PrivacyUrl();
    if (url.empty()) return;
    const bool started = Browser::OpenUrl(url);
    engine::Log::Info("Privacy page: " + url + (started ? "" : " (not opened: no browser here)"));
}

}  // namespace pawtrove
