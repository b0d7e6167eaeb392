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

  private:
    engine::Node* AddMarker();
    engine::Vec3 markerScale_{1, 1, 1};
};

// "#RRGGBB" as a colour; false for anything else.
bool ParseHtmlColor(const std::string& text, engine::Color& out);

}  // namespace pawtrove
