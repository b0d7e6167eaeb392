#pragma once
// One row of the rank list (a recycling row of UIScrollViewY, class name
// "RankItem"): shows entry ItemID of RankData::Shown, a separator as the
// "TopTip" line, and the player's own row picks up a nickname entered while
// the list is open.
#include <cstdint>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/leaderboard/PlayerRankInfo.h"
#include "game/ui/UIScrollComponent.h"

namespace pawtrove {

class RankItem : public UIScrollComponent {
  public:
    static constexpr const char* kTemplate = "UIPrefab\\RankItem";

    // Which figure every row shows; the rank screen sets it per fetch.
    static inline ::pawtrove::RankType RankType = ::pawtrove::RankType::BlocksInWeek;

    bool IsPlayerSelf = false;
    bool SetedPlayerNickName = false;

    engine::Ref<engine::Node> PlayerInfo;
    engine::Ref<engine::Node> TopTip;
    engine::Ref<engine::Node> OtherPlayerBG;
    engine::Ref<engine::Node> PlayerSelfBG;
    engine::Ref<engine::Node> MedalContent;
    engine::Ref<engine::Node> Country;
    engine::Ref<engine::Node> Nickname;
    engine::Ref<engine::Node> Rank;
    engine::Ref<engine::Node> SelfTip;
    engine::Ref<engine::Node> LevelText;
    engine::Ref<engine::Node> BlocksInWeekText;
    engine::Ref<engine::Node> ScoreBG;

    // "# 7", or "# 100+" past the fetched top 100.
    static std::string RankText(int32_t rank);

    void Load(engine::Node* content) override;
    void RefleshItem(int32_t id, engine::Vec2 position, bool refresh) override;
    void RefleshSelf() override;
    void Update() override;

    static void RegisterRow();
};

}  // namespace pawtrove
