#pragma once
// Watches the application leave for the background and come back; after an
// absence of 300 whole seconds or more it asks for the app-open advert.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/WallClock.h"

namespace pawtrove {

class AppLovinOpenAdMgr : public engine::Component {
  public:
    const char* TypeName() const override { return "AppLovinOpenAdMgr"; }

    static constexpr int kAbsenceSeconds = 300;
    std::optional<engine::LocalDateTime> LostFocusTime;

    void OnApplicationPause(bool paused) override;
};

}  // namespace pawtrove
