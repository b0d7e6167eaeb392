#pragma once
// The rank screen's loading panel: counts ten seconds down and, each time
// they run out, repeats the fetch (ReDoAct) if the database link is idle, so
// a rank list turns up once the server answers again.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace pawtrove {

class RankLoading : public engine::Component {
  public:
    const char* TypeName() const override { return "RankLoading"; }

    static constexpr float kRetrySeconds = 10;
    static constexpr const char* DotsStr[4] = {"", ".", "..", "..."};

    // Set in the template.
    engine::Ref<engine::Text> LoadingText;
    engine::Ref<engine::Node> LoadFailedTip;

    float PassedTime = 0;
    int32_t DotCount = 3;
    // The fetch to repeat; may be empty.
    std::function<void()> ReDoAct;

    // Back to a full countdown, no fetch to repeat.
    void ResetLoading();
    // One frame of `deltaTime` seconds (Update passes the scaled frame time).
    void Tick(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void SetText(const std::string& text);
};

}  // namespace pawtrove
