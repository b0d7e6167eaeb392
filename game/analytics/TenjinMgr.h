#pragma once
// The install-attribution hook (scene component). No attribution service is
// wired in this build: every call is accepted and does nothing, so callers
// (the privacy notice, the ad manager) need no build switches.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Globals.h"
#include "engine/core/Object.h"

namespace pawtrove {

class TenjinMgr : public engine::Component, public engine::SceneOwned<TenjinMgr> {
  public:
    const char* TypeName() const override { return "TenjinMgr"; }

    void TenjinConnect() {}
    void LogEvent(const std::string& /*eventStr*/) {}
    void LogEvent(const std::string& /*eventStr*/, int /*eventValue*/) {}

    void Awake() override { Claim(this); }
};

}  // namespace pawtrove
