#pragma once
// The claim tips: one pulsing marker on every cell the player may claim now,
// tinted with the colour of the model the player's side shows.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "game/puzzle/rules/Level.h"

namespace pawtrove {

class AnimalsTipMgr : public engine::Component {
  public:
    const char* TypeName() const override { return "AnimalsTipMgr"; }

    static constexpr int kPreparedMarkers = 15;
    // Each shown marker grows from nothing to full size and shrinks back by
    // this share of its size per physics step.
    static constexpr float kPulseStep = 0.02f;

    std::string TipPanel = "3DPrefab/Board/TipPanel";  // template of one marker
    engine::Ref<engine::Node> Content;
    std::vector<engine::Ref<engine::Node>> TipPanels;
    std::vector<std::string> TipColorStr = {"#C878FF"};
    std::vector<engine::Color> TipColors;

    void Init(int w, int h);
    void SetTips(const std::vector<GameLevel::CellPos>& cells);
    void HideTip();
    engine::Color GetTipColor() const;

    // Markers shown now (for tests and the dump).
    int ShownCount() const;

    void Awake() override;
    void FixedUpdate() override;

  private:
    struct Pulse {
        float cur = 0;  // 0 .. 1 of the marker's own size
        float dir = kPulseStep;
    };
    engine::Node* AddMarker();
    engine::Vec3 markerScale_{1, 1, 1};
    std::vector<Pulse> pulses_;  // one per entry of TipPanels
};

// "#RRGGBB" as a colour; false for anything else.
bool ParseHtmlColor(const std::string& text, engine::Color& out);

}  // namespace pawtrove
