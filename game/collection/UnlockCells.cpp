/*
 * Draws the cells of the collection's grids and its tabs, and settles which animal counts as
 * selected. A cell gets its unit from the virtual UnitAt, so the animal, level and plant cells
 * share one set-up and differ in their list and their SetState. A tap saves the selection and
 * sends a message, on which each living cell updates its own mark. Unlock messages refresh active
 * cells only; the others catch up in OnEnable.
 */
#include "game/collection/UnlockCells.h"

#include <algorithm>

#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "game/collection/UnlockManager.h"
#include "game/core/MessageMgr.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/platform/MusicManager.h"

namespace pawtrove {

namespace {

// The damaged "SelectedAnimal" last reported, so it is said once.
engine::Global<std::string> g_reportedSelection{"pawtrove::CollectionSelection"};

// Searches the catalogue by id and returns a pointer into the manager's own list, or null for an
// unknown id.
const UnlockUnit* FindUnit(const std::string& id) {
    for (const UnlockUnit& u : UnlockManager::Instance().UnlockInfo().Units)
        if (u.Id == id) return &u;
    return nullptr;
}

}  // namespace

// Compares the node's own switch, not its parents', and leaves a node alone that already stands
// right.
void ShowNode(engine::Node* node, bool on) {
    if (node && node->ActiveSelf() != on) node->SetActive(on);
}

void SetLabel(engine::Node* node, const std::string& text) {
    if (engine::Text* label = node ? node->GetComponent<engine::Text>() : nullptr) label->text = text;
}

// Falls back in steps: the saved animal if it is unlocked, else the first unlocked id the
// catalogue knows, else the first unit, else "". If "a" is saved but locked and the unlocked ids
// are "x" and "b", with "x" not in the catalogue, "b" is returned. The saved value itself is not
// changed.
std::string ShownSelectedAnimalId() {
    const std::string saved = PlayerPrefsManager::SelectedAnimal();
    if (const UnlockUnit* u = FindUnit(saved); u && u->Unlocked) return saved;
    const UnlockManager& unlocks = UnlockManager::Instance();
    std::string shown;
    for (const std::string& id : unlocks.UnlockedId())
        if (FindUnit(id)) {
            shown = id;
            break;
        }
    if (shown.empty() && !unlocks.UnlockInfo().Units.empty()) shown = unlocks.UnlockInfo().Units.front().Id;
    // Said once for each damaged value, however often the cells ask.
    if (*g_reportedSelection != saved) {
        *g_reportedSelection = saved;
        engine::Log::Warning("Collection: saved SelectedAnimal \"" + saved +
                             "\" is no unlocked unit; showing \"" + shown + "\" as selected");
    }
    return shown;
}

// --- UnlockTap ---------------------------------------------------------------

void UnlockTap::SetState(bool selected) {
    ShowNode(SelectedObj.Get(), selected);
    ShowNode(ReleaseObj.Get(), !selected);
}

void UnlockTap::UpdateText(const std::string& text) {
    if (engine::Text* label = UnlockText.Get()) label->text = text;
}

// --- AnimalUnlock ------------------------------------------------------------

const UnlockUnit* AnimalUnlock::UnitAt(int32_t index) const {
    return UnlockManager::Instance().AnimalRandomUnlockInfo(index);
}

void AnimalUnlock::InitItem(int32_t id) {
    GridItemBase::InitItem(id);
    // Kept for all later refreshes; the handlers below test it for null because a cell may be
    // enabled or get messages before it has a unit.
    UnlockUnit = UnitAt(id);
    if (!UnlockUnit) {
        // The grid counts its list, so this is a cell made by hand.
        engine::Log::Warning(std::string(TypeName()) + ": no unit at index " + std::to_string(id) +
                             "; the cell is hidden");
        ShowNode(GetNode(), false);
        return;
    }
    GetNode()->SetName("Unit_" + UnlockUnit->Id);
    if (engine::Image* shadow = ShadowIcon.Get())
        shadow->sprite = UnlockManager::Instance().GetShadowSpriteById(UnlockUnit->Id).sprite;
    SetState();
}

void AnimalUnlock::Awake() {
    // The listeners capture a reference they can test and not a bare this, since a message may
    // arrive after the cell is destroyed.
    engine::Ref<AnimalUnlock> self(this);
    MessageMgr::AddMsgListener(kSelectedMsg, [self](const MessageKeyValue& kv) {
        AnimalUnlock* cell = self.Get();
        if (!cell || kv.key != kAnimalIdKey) return;
        if (const std::string* id = kv.As<std::string>()) cell->ShowSelected(*id);
    });
    MessageMgr::AddMsgListener(kUnlockMsg, [self](const MessageKeyValue& kv) {
        AnimalUnlock* cell = self.Get();
        if (!cell || kv.key != kUnlockIdKey || !cell->UnlockUnit || !cell->GetNode()->ActiveInHierarchy())
            return;
        const std::string* id = kv.As<std::string>();
        // The cell of the new animal switches from locked to unlocked. The others only check their
        // mark again, because an unlock can change which animal ShownSelectedAnimalId returns.
        if (id && *id == cell->UnlockUnit->Id)
            cell->BaseState();
        else
            cell->ShowSelected(ShownSelectedAnimalId());
    });
}

void AnimalUnlock::OnEnable() {
    if (UnlockUnit) SetState();
}

void AnimalUnlock::ShowSelected(const std::string& selectedId) {
    ShowNode(SelectedObj.Get(), UnlockUnit && UnlockUnit->Id == selectedId);
}

void AnimalUnlock::BaseState() {
    if (!UnlockUnit) return;
    ShowSelected(ShownSelectedAnimalId());
    ShowNode(UnlockObj.Get(), UnlockUnit->Unlocked);
    ShowNode(LockObj.Get(), !UnlockUnit->Unlocked);
    engine::Image* icon = RoleIcon.Get();
    // The picture is fetched on the first refresh after the unlock and not again once the sprite
    // is set, so locked cells do not ask for one.
    if (UnlockUnit->Unlocked && icon && icon->sprite.empty())
        icon->sprite = UnlockManager::Instance().GetSpriteById(UnlockUnit->Id).sprite;
}

void AnimalUnlock::SetState() {
    BaseState();
}

void AnimalUnlock::OnPointerClick(engine::PointerEventData&) {
    if (!UnlockUnit || !UnlockUnit->Unlocked) return;
    MusicManager::Instance().PlayShotMusic("Close", 1);
    // Saved before the message goes out, so a listener that reads the preference finds the new id.
    PlayerPrefsManager::SetSelectedAnimal(UnlockUnit->Id);
    MessageMgr::SendMessage(kSelectedMsg, MessageKeyValue{kAnimalIdKey, UnlockUnit->Id});
}

// --- AnimalUnlockByLevel -----------------------------------------------------

const UnlockUnit* AnimalUnlockByLevel::UnitAt(int32_t index) const {
    return UnlockManager::Instance().AnimalLevelUnlockInfo(index);
}

std::string AnimalUnlockByLevel::ProgressText(int currentLevel, int value) {
    // The current level is not yet passed, hence the minus one: at level 8 a unit that needs 10
    // reads "7/10".
    return std::to_string(currentLevel - 1) + "/" + std::to_string(value);
}

float AnimalUnlockByLevel::ProgressShare(int currentLevel, int value) {
    // A unit of level 0 or less can never be passed; its bar shows full.
    if (value <= 0) return 1.0f;
    // Level 8 of 10 gives 0.7. At level 15 the share would be 1.4 and is held at 1.
    return std::clamp(float(currentLevel - 1) / float(value), 0.0f, 1.0f);
}

void AnimalUnlockByLevel::SetState() {
    BaseState();
    // An unlocked unit needs no progress, so its label and bar keep their last values.
    if (!UnlockUnit || UnlockUnit->Unlocked) return;
    const int level = PlayerPrefsManager::CurrentLevel();
    if (engine::Text* label = ProgressRateText.Get()) label->text = ProgressText(level, UnlockUnit->Value);
    if (engine::Image* fill = ProgressRateImg.Get())
        fill->fillAmount = ProgressShare(level, UnlockUnit->Value);
}

// --- Plants ------------------------------------------------------------------

int PlantsGridContent::PlantCount() {
    const auto& units = UnlockManager::Instance().UnlockInfo().Units;
    return int(std::count_if(units.begin(), units.end(),
                             [](const UnlockUnit& u) { return u.UnitType == UnitType::Plant; }));
}

const UnlockUnit* PlantsGridContent::PlantAt(int index) {
    // The index is lowered only at plants, because the type is tested first: for index 1 the first
    // plant brings it to 0 and the second is returned. Past the last plant the result is null,
    // which callers use as the end of the list.
    for (const UnlockUnit& u : UnlockManager::Instance().UnlockInfo().Units)
        if (u.UnitType == UnitType::Plant && index-- == 0) return &u;
    return nullptr;
}

void PlantsGridContent::Awake() {
    // Set before the item count, so the layout group is in place when the cells are requested.
    GridGroup = GetNode()->GetComponent<engine::GridLayoutGroup>();
    SetItemCount(PlantCount());
}

void PlantUnlock::SetState() {
    // A cell without a unit also counts as not by level, so the type is never read through null.
    const bool byLevel = UnlockUnit && UnlockUnit->UnlockType == UnlockType::Level;
    ShowNode(ProgressObj.Get(), byLevel);
    ShowNode(BuyHintObj.Get(), !byLevel);
    if (byLevel)
        AnimalUnlockByLevel::SetState();
    else
        BaseState();
}

const UnlockUnit* PlantUnlock::UnitAt(int32_t index) const {
    return PlantsGridContent::PlantAt(index);
}

}  // namespace pawtrove
