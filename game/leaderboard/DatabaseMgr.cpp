/*
 * Carries leaderboard data between the save store, the database link and the result slots. An
 * upload copies the player's values and passes them to MySqlConnectMgr in a lambda. A fetch clears
 * the failure flag and the slots, picks the slot for its ranking and scope, and has GetTopData
 * convert the rows and store the finished list there.
 */
#include "game/leaderboard/DatabaseMgr.h"

#include <utility>

#include "game/core/PlayerPrefsManager.h"
#include "game/leaderboard/MySqlConnectMgr.h"
#include "game/puzzle/PlayMgr.h"

namespace pawtrove {

void DatabaseMgr::ResultSlot::Store(RankList list) {
    auto* fresh = new RankList(std::move(list));
    // The exchange gives the old pointer to one caller only, so this frees just a list that Take
    // did not get. On an empty slot it deletes null, which does nothing.
    delete list_.exchange(fresh, std::memory_order_acq_rel);
}

std::unique_ptr<DatabaseMgr::RankList> DatabaseMgr::ResultSlot::Take() {
    return std::unique_ptr<RankList>(list_.exchange(nullptr, std::memory_order_acq_rel));
}

void DatabaseMgr::ConnectPlayFlow() {
    // Looks the instance up at each call instead of capturing it, so the hook still works after
    // the singleton is replaced.
    PlayMgr::Instance().UploadPlayerRecord = [] { Instance().InsertOrUpdatePlayerInfoToMySql(); };
}

void DatabaseMgr::InsertOrUpdatePlayerInfoToMySql() {
    // Everything the row needs is read here, on the main thread: the worker
    // only carries copies.
    const std::string guid = PlayerPrefsManager::PlayerGuid();
    const std::string country = PlayerPrefsManager::PlayerCountry();
    const std::string nickname = PlayerPrefsManager::PlayerNickname();
    const int32_t level = PlayerPrefsManager::CurrentLevel();
    const int32_t blocks = PlayerPrefsManager::PlayerTotalGetedBlocks();
    const int32_t blocksInWeek = PlayerPrefsManager::PlayerTotalGetedBlocksInWeek();
    const int32_t week = PlayerPrefsManager::PlayerCurrentWeek();
    // Captured by value, since these locals may be gone by the time the worker runs the lambda.
    MySqlConnectMgr::Instance().ConnectToMySql([=] {
        MySqlConnectMgr::Instance().InsertOrUpdateRank(guid, country, nickname, level, blocks, blocksInWeek,
                                                       week);
    });
}

void DatabaseMgr::UpdateNickname() {
    const std::string nickname = PlayerPrefsManager::PlayerNickname();
    const std::string guid = PlayerPrefsManager::PlayerGuid();
    MySqlConnectMgr::Instance().ConnectToMySql(
        [=] { MySqlConnectMgr::Instance().UpdateNickname(guid, nickname); });
}

void DatabaseMgr::ClearResultSlots() {
    GetedBlocksRankData.Clear();
    GetedBlocksCountryRankData.Clear();
    GetedLevelRankData.Clear();
    GetedLevelCountryRankData.Clear();
}

void DatabaseMgr::GetTopBlocksInfo(int32_t topCount, bool withCountry, Action failAct) {
    // Flag and slots are cleared before the request starts, so an earlier failure or list is not
    // taken for this answer.
    GetRankDataFailed.store(false, std::memory_order_release);
    ClearResultSlots();
    // A plain pointer into this instance, used later on the worker; kWorkersHoldIt is what keeps
    // the instance there for it.
    ResultSlot* slot = withCountry ? &GetedBlocksCountryRankData : &GetedBlocksRankData;
    GetTopData(
        topCount, withCountry, kSortBlocksInWeek, [slot](RankList list) { slot->Store(std::move(list)); },
        std::move(failAct));
}

void DatabaseMgr::GetTopLevelInfo(int32_t topCount, bool withCountry, Action failAct) {
    GetRankDataFailed.store(false, std::memory_order_release);
    ClearResultSlots();
    // Level lists have their own pair of slots, so they cannot be mistaken for lists by weekly
    // blocks.
    ResultSlot* slot = withCountry ? &GetedLevelCountryRankData : &GetedLevelRankData;
    GetTopData(
        topCount, withCountry, kSortLevel, [slot](RankList list) { slot->Store(std::move(list)); },
        std::move(failAct));
}

void DatabaseMgr::GetTopData(int32_t topCount, bool withCountry, const std::string& sortKey,
                             RankListAction completedAct, Action failAct) {
    const int32_t week = PlayerPrefsManager::PlayerCurrentWeek();
    const std::string country = PlayerPrefsManager::PlayerCountry();
    auto onRows = [completedAct = std::move(completedAct)](std::vector<RankResultData> rows) {
        RankList list;
        list.reserve(rows.size());
        // The rows belong to this callback, so their strings are moved out rather than copied.
        // PlayerRank and IsPlayerSelf are not set here and keep their defaults.
        for (RankResultData& r : rows) {
            PlayerRankInfo info;
            info.UserId = std::move(r.UserId);
            info.Country = std::move(r.Country);
            info.Nickname = std::move(r.Nickname);
            info.Level = r.Level;
            info.Blocks = r.Blocks;
            info.BlocksInWeek = r.BlocksInWeek;
            list.push_back(std::move(info));
        }
        // An empty result still completes with an empty list, so the slot then holds a list and
        // differs from one with no answer yet.
        if (completedAct) completedAct(std::move(list));
    };
    // The value capture copies the string behind sortKey, which matters because the callers pass a
    // temporary that ends with this call.
    MySqlConnectMgr::Instance().ConnectToMySql(
        [=] {
            MySqlConnectMgr& link = MySqlConnectMgr::Instance();
            if (withCountry)
                link.GetRankDataWithCountry(week, country, topCount, sortKey, onRows);
            else
                link.GetRankData(week, topCount, sortKey, onRows);
        },
        std::move(failAct));
}

PlayerRankInfo DatabaseMgr::GetPlayerRankInfo(bool resetValue, int32_t rank) {
    PlayerRankInfo info;
    info.UserId = PlayerPrefsManager::PlayerGuid();
    info.Country = PlayerPrefsManager::PlayerCountry();
    info.Nickname = PlayerPrefsManager::PlayerNickname();
    // With resetValue set, the identity is still filled in but the scores keep their initial
    // values.
    if (!resetValue) {
        info.Level = PlayerPrefsManager::CurrentLevel();
        info.Blocks = PlayerPrefsManager::PlayerTotalGetedBlocks();
        info.BlocksInWeek = PlayerPrefsManager::PlayerTotalGetedBlocksInWeek();
    }
    info.PlayerRank = rank;
    info.IsPlayerSelf = true;
    return info;
}

}  // namespace pawtrove
