#pragma once
// The pieces of the collection screen that live in its template: the tab
// button (UnlockTap) and the grid cells. AnimalUnlock shows a coin unit (the
// random list), AnimalUnlockByLevel a level unit with its progress bar, and
// PlantUnlock one of the catalogue's plants on the plants page (whose grid
// is PlantsGridContent). Every cell shows the unit's silhouette and a lock
// while it is locked and its icon once unlocked, marks the selected animal,
// and a tap on an unlocked cell makes it the player's animal.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "game/collection/UnlockUnit.h"
#include "game/ui/GridContent.h"
#include "game/ui/GridItemBase.h"

namespace pawtrove {

// The animal the collection marks as selected: the saved "SelectedAnimal"
// when it is an unlocked unit of the catalogue; otherwise (a damaged save)
// the first unlocked unit, else the first unit, else "". The saved value
// itself is left alone until the player picks.
std::string ShownSelectedAnimalId();

// Shows or hides a node of the collection's templates; nothing for none.
void ShowNode(engine::Node* node, bool on);
// The text of a label node; nothing for a node without a Text.
void SetLabel(engine::Node* node, const std::string& text);

class UnlockTap : public engine::Component {
  public:
    const char* TypeName() const override { return "UnlockTap"; }
    // Shows SelectedObj while selected, ReleaseObj while not.
    void SetState(bool selected);
    void UpdateText(const std::string& text);

    engine::Ref<engine::Node> SelectedObj;
    engine::Ref<engine::Node> ReleaseObj;
    engine::Ref<engine::Text> UnlockText;
};

class AnimalUnlock : public GridItemBase, public engine::IPointerClickHandler {
  public:
    static constexpr const char* kUnlockMsg = "UnlockMessage";
    static constexpr const char* kUnlockIdKey = "UnlockId";
    static constexpr const char* kSelectedMsg = "AnimalSelected";
    static constexpr const char* kAnimalIdKey = "AnimalId";

    const char* TypeName() const override { return "AnimalUnlock"; }

    engine::Ref<engine::Image> RoleIcon;
    // The silhouette shown while locked (under LockObj).
    engine::Ref<engine::Image> ShadowIcon;
    engine::Ref<engine::Node> SelectedObj;
    engine::Ref<engine::Node> LockObj;
    engine::Ref<engine::Node> UnlockObj;
    // The catalogue record shown; null until InitItem finds one.
    const pawtrove::UnlockUnit* UnlockUnit = nullptr;

    // Takes the unit at `id` of its list, names the cell after it
    // ("Unit_" + unit id, so scripts and tests can tap it) and refreshes.
    void InitItem(int32_t id) override;
    // The whole look from the unit and the saved selection.
    virtual void SetState();
    // Only the selected marker.
    void ShowSelected(const std::string& selectedId);

    void Awake() override;
    void OnEnable() override;
    void OnPointerClick(engine::PointerEventData& data) override;

  protected:
    // The unit at that position of the cell's list, or null.
    virtual const pawtrove::UnlockUnit* UnitAt(int32_t index) const;
    void BaseState();
};

class AnimalUnlockByLevel : public AnimalUnlock {
  public:
    const char* TypeName() const override { return "AnimalUnlockByLevel"; }

    engine::Ref<engine::Image> ProgressRateImg;
    engine::Ref<engine::Text> ProgressRateText;

    // The progress of a locked unit: levels passed ("CurrentLevel" - 1)
    // against the unit's level, and the share of the bar (0..1).
    static std::string ProgressText(int currentLevel, int value);
    static float ProgressShare(int currentLevel, int value);

    void SetState() override;

  protected:
    const pawtrove::UnlockUnit* UnitAt(int32_t index) const override;
};

// A plant shows how it is won while locked: its level progress, or for a
// coin unit the price's coin and key.
class PlantUnlock : public AnimalUnlockByLevel {
  public:
    const char* TypeName() const override { return "PlantUnlock"; }
    void SetState() override;

    // Shown while locked: the level progress, or the price of a coin unit.
    engine::Ref<engine::Node> ProgressObj;
    engine::Ref<engine::Node> BuyHintObj;

  protected:
    // The index-th plant of the catalogue, in catalogue order.
    const pawtrove::UnlockUnit* UnitAt(int32_t index) const override;
};

// The plants page's grid: one cell per plant of the catalogue.
class PlantsGridContent : public GridContent {
  public:
    const char* TypeName() const override { return "PlantsGridContent"; }

    static int PlantCount();
    static const pawtrove::UnlockUnit* PlantAt(int index);

    void Awake() override;
};

}  // namespace pawtrove
