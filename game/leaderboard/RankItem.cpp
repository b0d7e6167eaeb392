/*
 * Draws one entry of the shared rank list into a reusable row of nodes. Load binds the nodes by
 * name, RefleshItem assigns an entry index, and RefleshSelf fills the nodes from that entry.
 * Update then watches the player's own row and swaps in the stored nickname once one has been set.
 * The figure shown depends on the static RankType, so changing it affects a row only at its next
 * RefleshSelf.
 */
#include "game/leaderboard/RankItem.h"
#include "engine/core/Globals.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/leaderboard/RankData.h"
#include "game/leaderboard/SpritesMgr.h"
#include "game/ui/LanguageMgr.h"

namespace pawtrove {

namespace {

void SetActive(engine::Node* node, bool on) {
    if (node && node->ActiveSelf() != on) node->SetActive(on);
}

void SetText(engine::Node* node, const std::string& text) {
    if (!node) return;
    if (auto* t = node->GetComponent<engine::Text>()) t->text = text;
}

// A name missing from the template gives an empty reference, which SetActive and SetText ignore,
// so the row still draws without that node.
engine::Ref<engine::Node> Bound(const UIObjectMap& objects, const char* name) {
    auto it = objects.find(name);
    return it == objects.end() ? engine::Ref<engine::Node>() : it->second;
}

}  // namespace

void RankItem::RegisterRow() {
    UIScrollComponentRegistry::Register<RankItem>("RankItem");
}

std::string RankItem::RankText(int32_t rank) {
    return rank <= RankData::kFetchedRows ? "# " + std::to_string(rank) : std::string("# 100+");
}

void RankItem::Load(engine::Node* content) {
    LoadItem(kTemplate, content);
    PlayerInfo = Bound(UIObjects, "PlayerInfo");
    TopTip = Bound(UIObjects, "TopTip");
    OtherPlayerBG = Bound(UIObjects, "OtherPlayerBG");
    PlayerSelfBG = Bound(UIObjects, "PlayerSelfBG");
    MedalContent = Bound(UIObjects, "MedalContent");
    Country = Bound(UIObjects, "Country");
    Nickname = Bound(UIObjects, "Nickname");
    Rank = Bound(UIObjects, "Rank");
    SelfTip = Bound(UIObjects, "SelfTip");
    LevelText = Bound(UIObjects, "LevelText");
    BlocksInWeekText = Bound(UIObjects, "BlocksInWeekText");
    ScoreBG = Bound(UIObjects, "ScoreBG");
}

// Without refresh the row takes its new position and index but keeps its old contents until
// RefleshSelf runs.
void RankItem::RefleshItem(int32_t id, engine::Vec2 position, bool refresh) {
    InitPosition(position);
    ItemID = id;
    if (refresh) RefleshSelf();
}

void RankItem::RefleshSelf() {
    // Two levels of absence are kept apart here: a null entry means there is no list or the index
    // is out of range, while an entry without a value is the separator.
    const RankData* data = RankData::Shown.get();
    const std::optional<PlayerRankInfo>* entry =
        data && ItemID >= 0 && size_t(ItemID) < data->RankScores.size() ? &data->RankScores[size_t(ItemID)]
                                                                        : nullptr;
    // An index past the list (a list that shrank under the view) draws as
    // neither a row nor a separator.
    const bool isRow = entry && entry->has_value();
    const bool isSeparator = entry && !entry->has_value();
    SetActive(PlayerInfo.Get(), isRow);
    SetActive(TopTip.Get(), isSeparator);
    // Cleared before the early return because rows are reused: a row that last showed the player
    // and now shows a separator would otherwise still count as the player's in Update.
    IsPlayerSelf = false;
    SetedPlayerNickName = false;
    if (!isRow) return;

    const PlayerRankInfo& row = **entry;
    SetText(Rank.Get(), RankText(row.PlayerRank));
    const LanguageMgr& lang = LanguageMgr::Instance();
    SetText(LevelText.Get(), lang.GetLanguageStrByEnglishStr("Level") + std::to_string(row.Level));
    // For each RankType value exactly one of the two figure nodes is visible, though both texts
    // are written.
    SetActive(LevelText.Get(), RankType == ::pawtrove::RankType::Level);
    SetText(BlocksInWeekText.Get(), std::to_string(row.BlocksInWeek));
    SetActive(BlocksInWeekText.Get(),
              RankType == ::pawtrove::RankType::Blocks || RankType == ::pawtrove::RankType::BlocksInWeek);
    SetText(Nickname.Get(), row.Nickname);
    SetActive(PlayerSelfBG.Get(), row.IsPlayerSelf);
    SetActive(SelfTip.Get(), row.IsPlayerSelf);
    SetActive(OtherPlayerBG.Get(), !row.IsPlayerSelf);
    IsPlayerSelf = row.IsPlayerSelf;
    SetText(ScoreBG.Get(), lang.GetLanguageStrByEnglishStr("Weekly Record"));
    if (engine::Node* flag = Country.Get())
        if (auto* image = flag->GetComponent<engine::Image>())
            image->sprite = SpritesMgr::Instance().FlagSprite(row.Country);
}

void RankItem::Update() {
    engine::Node* row = ThisRect.Get();
    // The nickname is written once per refresh. RefleshSelf clears the flag, because it has just
    // put back the fetched name, which may be older than the stored one.
    if (!row || !row->ActiveInHierarchy() || !IsPlayerSelf || SetedPlayerNickName) return;
    // The flag stays unset on this path, so the check repeats each frame until a nickname has been
    // set.
    if (PlayerPrefsManager::SetedNickname() != 1) return;
    SetText(Nickname.Get(), PlayerPrefsManager::PlayerNickname());
    SetedPlayerNickName = true;
}

namespace {
const bool kJoined = engine::Globals::Join("pawtrove::RankItem",
                                           [] { RankItem::RankType = ::pawtrove::RankType::BlocksInWeek; });
}  // namespace

}  // namespace pawtrove
