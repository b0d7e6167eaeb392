#pragma once
// The install-attribution hook (scene component). No attribution service is
// wired in this build: every call is accepted and does nothing, so callers
// (the privacy notice, the ad manager) need no build switches.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace pawtrove {

class TenjinMgr : public engine::Component {
public:
    const char* TypeName() const override { return "TenjinMgr"; }

    // Set at the component's creation; nullptr before.
    static TenjinMgr* Instance() { return instance_.Get(); }

    void TenjinConnect() {}
    void LogEvent(const std::string& /*eventStr*/) {}
    void LogEvent(const std::string& /*eventStr*/, int /*eventValue*/) {}

    void Awake() override { instance_ = this; }

private:
    static inline engine::Ref<TenjinMgr> instance_;
};

}  // namespace pawtrove
