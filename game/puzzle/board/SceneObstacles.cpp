/*
 * Builds a wall node for each edge between groups, then hides or restores walls as the two sides
 * claim cells. Init fills ObsDic by wall key, starts both hiding records afresh and feeds them the
 * start groups as step 1, so it has to run before a claim is recorded. From then on the records
 * count claims per key and look the node up in ObsDic, which they share by pointer; Undo and
 * Restart walk those records backwards.
 */
#include "game/puzzle/board/SceneObstacles.h"

#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "game/puzzle/board/SceneMgr.h"

namespace pawtrove {

namespace {

// Neighbours in the order the walls and records are built: up, down, left, right.
constexpr int kDx[4] = {0, 0, -1, 1};
constexpr int kDy[4] = {-1, 1, 0, 0};

std::string KeyToward(int x, int y, int dir) {
    int nx = x + kDx[dir], ny = y + kDy[dir];
    // The upper or left cell names the wall first.
    if (dir == 0 || dir == 2) return SceneObstacles::WallKey(nx, ny, x, y);
    return SceneObstacles::WallKey(x, y, nx, ny);
}

// Packs a cell into one set key, x in the high half and y in the low half, so (2, 1) becomes
// 0x200000001. The cast to uint32_t keeps a negative y from spreading sign bits over x.
uint64_t CellCode(int x, int y) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(y); }

}  // namespace

std::string SceneObstacles::WallKey(int x1, int y1, int x2, int y2) {
    std::string key = std::to_string(x1);
    key += '_';
    key += std::to_string(y1);
    key += '_';
    key += std::to_string(x2);
    key += '_';
    key += std::to_string(y2);
    return key;
}

engine::Node* SceneObstacles::Wall(const std::string& key) const {
    auto it = ObsDic.find(key);
    return it == ObsDic.end() ? nullptr : it->second.Get();
}

// Content takes ownership of the node, so it must exist before the call; the list and the returned
// pointer only refer to the wall.
engine::Node* SceneObstacles::MakeWall(const std::string& path, std::vector<engine::Ref<engine::Node>>& list) {
    std::unique_ptr<engine::Node> wall = engine::Template::Instantiate(path);
    if (!wall) return nullptr;
    wall->SetActive(true);
    engine::Node* raw = Content->AddChild(std::move(wall));
    list.emplace_back(raw);
    return raw;
}

void SceneObstacles::Init(const GameLevel::Level& level) {
    ClearObstacles();
    Content = GetNode()->CreateChild("Content");
    Content->localPosition = {0, 0, 0};
    VerObs.clear();
    HorObj.clear();

    const int w = level.Width, h = level.Height;
    const float size = SceneMgr::SceneItemSize;
    bool missingTemplate = false;
    for (const GameLevel::PosGroup& group : level.LevelGroups) {
        std::unordered_set<uint64_t> own;
        own.reserve(group.Groups.size() * 2);
        for (const auto& c : group.Groups) own.insert(CellCode(c.x, c.y));
        for (const auto& c : group.Groups)
            for (int dir = 0; dir < 4; ++dir) {
                int nx = c.x + kDx[dir], ny = c.y + kDy[dir];
                // A neighbour that no group holds still gets a wall, because only cells of this
                // same group are left out.
                if (nx < 0 || ny < 0 || nx >= w || ny >= h || own.count(CellCode(nx, ny))) continue;
                std::string key = KeyToward(c.x, c.y, dir);
                // The neighbouring group meets the same edge from its own side and builds the same
                // key, so the second visit stops here.
                if (ObsDic.count(key)) continue;
                bool vertical = dir < 2;
                engine::Node* wall = MakeWall(vertical ? Obstacle_Ver : Obstacle_Hor, vertical ? VerObs : HorObj);
                if (!wall) {
                    missingTemplate = true;
                    continue;
                }
                if (vertical) {
                    float s = dir == 0 ? 1.0f : -1.0f;
                    // Rows count downwards while z grows upwards, hence the minus. With size 1 the
                    // wall above cell (2, 1) has key 2_0_2_1 and stands at z -1 + 0.5 = -0.5,
                    // halfway to the cell above.
                    wall->localPosition = {size * float(c.x), 0.18f, -size * float(c.y) + s * size / 2};
                } else {
                    float s = dir == 2 ? -1.0f : 1.0f;
                    wall->localPosition = {size * float(c.x) + s * size / 2, 0.18f, -size * float(c.y)};
                }
                ObsDic.emplace(std::move(key), wall);
            }
    }
    if (missingTemplate) engine::Log::Error("SceneObstacles: wall template missing; the board has no walls");
    Content->localPosition = SceneMgr::BoardOffset(w, h);

    // New records start at UndoIndex 0. A missing start group is recorded as an empty list, which
    // still counts as step 1, the step that Undo and Restart leave in place.
    RecordAnimalsHideObstacle = RecordHideObstacle(&ObsDic);
    RecordPlantsHideObstacle = RecordHideObstacle(&ObsDic);
    static const std::vector<GameLevel::CellPos> none;
    const GameLevel::PosGroup* animals = level.GetStartAnimalsGroup();
    const GameLevel::PosGroup* plants = level.GetStartPlantsGroup();
    RecordAnimalsHideObstacle.RecordWaitingHideObstacle(animals ? animals->Groups : none, w, h);
    RecordPlantsHideObstacle.RecordWaitingHideObstacle(plants ? plants->Groups : none, w, h);
}

void SceneObstacles::RecordWaitingHideObstacle(const std::vector<GameLevel::CellPos>& cells, int w, int h,
                                               Side side) {
    (side == Side::Animals ? RecordAnimalsHideObstacle : RecordPlantsHideObstacle)
        .RecordWaitingHideObstacle(cells, w, h);
}

void SceneObstacles::Undo() {
    RecordAnimalsHideObstacle.Undo();
    RecordPlantsHideObstacle.Undo();
}

void SceneObstacles::Restart() {
    while (RecordAnimalsHideObstacle.UndoIndex > 1) RecordAnimalsHideObstacle.Undo();
    while (RecordPlantsHideObstacle.UndoIndex > 1) RecordPlantsHideObstacle.Undo();
}

void SceneObstacles::HideAllObstacles() {
    if (Content) Content->SetActive(false);
}

void SceneObstacles::ClearObstacles() {
    if (Content) {
        // Deleted at the end of the frame; from now on only the new
        // container is reachable through our handles.
        Content->Destroy();
        Content.Reset();
    }
    ObsDic.clear();
}

void SceneObstacles::RecordHideObstacle::SetWallActive(const std::string& key, bool active) {
    if (!ObsDic) return;
    auto it = ObsDic->find(key);
    if (it != ObsDic->end() && it->second) it->second->SetActive(active);
}

void SceneObstacles::RecordHideObstacle::RecordWaitingHideObstacle(const std::vector<GameLevel::CellPos>& cells,
                                                                   int w, int h) {
    // An edge with both cells in this call is skipped and its wall left as it is, so bordering
    // groups need separate calls for the wall between them to go. A cell listed twice would count
    // its edges twice and hide walls too early.
    ++UndoIndex;
    std::unordered_set<uint64_t> given;
    given.reserve(cells.size() * 2);
    for (const auto& c : cells) given.insert(CellCode(c.x, c.y));
    for (const auto& c : cells)
        for (int dir = 0; dir < 4; ++dir) {
            int nx = c.x + kDx[dir], ny = c.y + kDy[dir];
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || given.count(CellCode(nx, ny))) continue;
            std::string key = KeyToward(c.x, c.y, dir);
            auto it = WaitingHideObstacle.find(key);
            if (it == WaitingHideObstacle.end()) {
                WaitingHideObstacle.emplace(key, 0);
            } else if (it->second == 0) {
                SetWallActive(key, false);
                it->second = 1;
            } else {
                it->second = 0;
            }
            UndoRecords.push_back({std::move(key), UndoIndex});
        }
}

void SceneObstacles::RecordHideObstacle::Undo() {
    // The start group's step is never taken back.
    if (UndoIndex <= 1) return;
    // Example: a claim on (1, 0) puts 1_0_2_0 at 0, and a later one on (2, 0) raises it to 1 and
    // hides the wall. Undoing the later claim shows the wall and returns to 0; undoing the first
    // leaves -1.
    while (!UndoRecords.empty() && UndoRecords.back().UndoIndex == UndoIndex) {
        const std::string& key = UndoRecords.back().Key;
        int32_t& state = WaitingHideObstacle[key];
        if (state == 1) SetWallActive(key, true);
        state -= 1;
        // Removed last, because key refers into this record.
        UndoRecords.pop_back();
    }
    --UndoIndex;
}

}  // namespace pawtrove
