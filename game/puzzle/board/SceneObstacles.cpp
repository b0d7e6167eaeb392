/*
 * Builds one wall node for each board edge where a cell of a group meets a cell outside it, then
 * switches those nodes on and off as the sides take groups. Init drops the previous board, creates
 * the walls under a fresh Content node and records each one twice: in ObsDic, to find it by key,
 * and in sides_, with the groups on its two sides. ShowWalls works from sides_ alone, so before
 * Init it has nothing to change.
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

// The cell (2, 3) looking up and the cell (2, 2) looking down both give "2_2_2_3".
std::string KeyToward(int x, int y, int dir) {
    int nx = x + kDx[dir], ny = y + kDy[dir];
    // The upper or left cell names the wall first.
    if (dir == 0 || dir == 2) return SceneObstacles::WallKey(nx, ny, x, y);
    return SceneObstacles::WallKey(x, y, nx, ny);
}

// Going through uint32_t keeps a negative y from spreading its sign bits over the half that holds
// x.
uint64_t CellCode(int x, int y) {
    return (uint64_t(uint32_t(x)) << 32) | uint32_t(y);
}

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

engine::Node* SceneObstacles::MakeWall(const std::string& path,
                                       std::vector<engine::Ref<engine::Node>>& list) {
    std::unique_ptr<engine::Node> wall = engine::Template::Instantiate(path);
    if (!wall) return nullptr;
    wall->SetActive(true);
    engine::Node* raw = Content->AddChild(std::move(wall));
    list.emplace_back(raw);
    return raw;
}

void SceneObstacles::Init(const GameLevel::Level& level) {
    // The old keys must go first: one left in ObsDic would make the loop below skip that edge on
    // the new board.
    ClearObstacles();
    Content = GetNode()->CreateChild("Content");
    Content->localPosition = {0, 0, 0};
    VerObs.clear();
    HorObj.clear();

    const int w = level.Width, h = level.Height;
    const float size = SceneMgr::SceneItemSize;
    // The group of each cell: the first group that holds it, as the rules read it.
    std::unordered_map<uint64_t, int32_t> groupOf;
    for (const GameLevel::PosGroup& group : level.LevelGroups)
        for (const auto& c : group.Groups) groupOf.emplace(CellCode(c.x, c.y), group.GroupId);
    sides_.clear();
    bool missingTemplate = false;
    for (const GameLevel::PosGroup& group : level.LevelGroups) {
        std::unordered_set<uint64_t> own;
        own.reserve(group.Groups.size() * 2);
        for (const auto& c : group.Groups) own.insert(CellCode(c.x, c.y));
        for (const auto& c : group.Groups)
            for (int dir = 0; dir < 4; ++dir) {
                int nx = c.x + kDx[dir], ny = c.y + kDy[dir];
                if (nx < 0 || ny < 0 || nx >= w || ny >= h || own.count(CellCode(nx, ny))) continue;
                std::string key = KeyToward(c.x, c.y, dir);
                // An edge between two groups is met from both of its cells; the second visit stops
                // here, so it gets one wall.
                if (ObsDic.count(key)) continue;
                bool vertical = dir < 2;
                engine::Node* wall =
                    MakeWall(vertical ? Obstacle_Ver : Obstacle_Hor, vertical ? VerObs : HorObj);
                if (!wall) {
                    missingTemplate = true;
                    continue;
                }
                if (vertical) {
                    float s = dir == 0 ? 1.0f : -1.0f;
                    // Rows grow downwards while z grows upwards, hence the minus. With size 1, the
                    // cell (2, 3) looking up puts the wall at z = -3 + 0.5 = -2.5, the same place
                    // (2, 2) gets looking down.
                    wall->localPosition = {size * float(c.x), 0.18f, -size * float(c.y) + s * size / 2};
                } else {
                    float s = dir == 2 ? -1.0f : 1.0f;
                    wall->localPosition = {size * float(c.x) + s * size / 2, 0.18f, -size * float(c.y)};
                }
                ObsDic.emplace(std::move(key), wall);
                auto other = groupOf.find(CellCode(nx, ny));
                sides_.push_back({wall, group.GroupId, other == groupOf.end() ? 0 : other->second});
            }
    }
    if (missingTemplate) engine::Log::Error("SceneObstacles: wall template missing; the board has no walls");
    // On a 5 x 5 board the offset is (-2, 0, 2), which brings the middle cell (2, 2), built at x 2
    // and z -2, to the origin.
    Content->localPosition = SceneMgr::BoardOffset(w, h);
}

void SceneObstacles::ShowWalls(const PlayLogic& state) {
    for (const WallSides& w : sides_) {
        if (!w.wall) continue;
        const PlayLogic::Side side = state.SideOf(w.group);
        // Two free groups both have the side None, so None is ruled out first; otherwise the wall
        // between them would vanish.
        const bool inside = w.other != 0 && side != PlayLogic::Side::None && state.SideOf(w.other) == side;
        if (w.wall->ActiveSelf() == inside) w.wall->SetActive(!inside);
    }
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
    sides_.clear();
}

}  // namespace pawtrove
