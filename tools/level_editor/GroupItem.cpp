/*
 * Draws one cell and turns pointer events into calls on the current GroupMgr. Init resets the cell
 * to an empty one; after that the manager pushes its group and walls in through Show and
 * ShowWalls. The item does not alter the board itself: press, drag and release hand cell positions
 * to the manager, and do nothing while there is none.
 */
#include "tools/level_editor/GroupItem.h"

#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "tools/level_editor/GroupMgr.h"

namespace pawtrove {

void GroupItem::Init(int32_t x, int32_t y, float size) {
    Pos2D = {x, y};
    // Set before Show, which reads it to decide on the letter.
    roomy_ = size >= kLetterCellSize;
    GetNode()->SetName("Cell_" + std::to_string(x) + "_" + std::to_string(y));
    Show(-1, "");
    ShowWalls(0);
}

void GroupItem::Show(int32_t groupId, const char* start) {
    GroupId = groupId;
    if (engine::Text* label = GroupIdText.Get()) {
        label->text = groupId < 0 ? std::string() : std::to_string(groupId);
        label->GetNode()->SetActive(groupId >= 0);
        // Animals blue, plants red, the others the board's brown.
        label->color = *start == 'A'   ? engine::Color{0.10f, 0.22f, 0.62f, 1}
                       : *start == 'P' ? engine::Color{0.68f, 0.10f, 0.10f, 1}
                                       : engine::Color{0.20f, 0.14f, 0.08f, 1};
    }
    if (engine::Text* mark = StartText.Get()) {
        mark->text = start;
        mark->color =
            *start == 'A' ? engine::Color{0.10f, 0.22f, 0.62f, 1} : engine::Color{0.68f, 0.10f, 0.10f, 1};
        mark->GetNode()->SetActive(roomy_ && groupId >= 0 && *start != '\0');
    }
    if (engine::Image* fill = Fill.Get()) fill->color = GroupColor(groupId);
}

// With sides 5, binary 0101, the walls up and left are shown and the other two hidden.
void GroupItem::ShowWalls(unsigned sides) {
    for (int i = 0; i < 4; ++i)
        if (engine::Node* wall = Walls[i].Get()) wall->SetActive((sides >> i) & 1u);
}

// For id 1, h is 0.618 * 6 = 3.708, so sector 3 with f 0.708; s is 0.30, which gives p 0.679, q
// 0.764 and v 0.97, a pale blue. Even ids are somewhat more saturated than odd ones.
engine::Color GroupItem::GroupColor(int32_t groupId) {
    if (groupId < 0) return {0.86f, 0.86f, 0.84f, 1};
    // Golden-angle steps round the hue circle; pastel, so the dark id reads.
    const float h = std::fmod(float(groupId) * 0.61803399f, 1.0f) * 6.0f;
    const float s = groupId % 2 == 0 ? 0.42f : 0.30f, v = 0.97f;
    const int i = int(h) % 6;
    const float f = h - std::floor(h);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

void GroupItem::OnPointerDown(engine::PointerEventData&) {
    if (GroupMgr* mgr = GroupMgr::Current()) mgr->BeginStroke(Pos2D);
}

namespace {
// The cell under the pointer now, or nullptr off the board.
GroupItem* CellUnder(const engine::PointerEventData& data) {
    engine::Node* under = data.raycastNode.Get();
    return under ? under->GetComponentInParent<GroupItem>() : nullptr;
}
}  // namespace

// The cell comes from what the pointer is over, not from this item, so one drag can paint across
// many cells.
void GroupItem::OnDrag(engine::PointerEventData& data) {
    GroupMgr* mgr = GroupMgr::Current();
    if (!mgr) return;
    if (GroupItem* cell = CellUnder(data))
        mgr->StrokeTo(cell->Pos2D);
    else
        mgr->BreakStroke();
}

void GroupItem::OnPointerUp(engine::PointerEventData& data) {
    GroupMgr* mgr = GroupMgr::Current();
    if (!mgr) return;
    // The release may land on a cell the pointer never moved over before.
    engine::Node* under = data.raycastNode.Get();
    if (GroupItem* last = under ? under->GetComponentInParent<GroupItem>() : nullptr)
        mgr->StrokeTo(last->Pos2D);
    // Comes last, since StrokeTo does nothing once the stroke is closed.
    mgr->EndStroke();
}

}  // namespace pawtrove
