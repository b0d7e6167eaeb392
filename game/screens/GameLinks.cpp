#include "game/screens/GameLinks.h"

#include "engine/core/Log.h"
#include "engine/resources/Settings.h"
#include "game/platform/AndroidBase.h"
#include "game/platform/Browser.h"

namespace pawtrove {

namespace {

bool IsPrivacyUrl(std::string_view url) {
    // The policy is a page the player may trust with a decision: plain http
    // could be changed on the way.
    return url.starts_with("https://") && Browser::IsWebAddress(url);
}

// A value of the wrong form is named once, when the settings are loaded;
// Get() then gives "" and nothing is opened.
const engine::TextSetting kPackageId{GameLinks::kPackageIdKey,
                                     "",
                                     {.form = AndroidBase::IsPackageName,
                                      .formName = "a package name such as com.maker.game",
                                      .ifUnusable = "the store page cannot be opened"}};
const engine::TextSetting kPrivacyUrl{GameLinks::kPrivacyUrlKey,
                                      "",
                                      {.form = IsPrivacyUrl,
                                       .formName = "an https address",
                                       .ifUnusable = "the privacy page cannot be opened"}};

// An absent address is only noticed when it is wanted.
void ComplainNotSet(const char* key, const char* what) {
    engine::Log::Warning(engine::Settings::SourceName() + ": \"" + key + "\" is not set; " + what);
}

}  // namespace

std::string GameLinks::PackageId() {
    if (!kPackageId.Present()) ComplainNotSet(kPackageIdKey, "the store page cannot be opened");
    return kPackageId.Get();
}

std::string GameLinks::PrivacyUrl() {
    if (!kPrivacyUrl.Present()) ComplainNotSet(kPrivacyUrlKey, "the privacy page cannot be opened");
    return kPrivacyUrl.Get();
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
