#pragma once
// The leaderboard's data access on top of the database link
// (MySqlConnectMgr): writes the player's own row when the player advances or
// renames, and fetches the week's top rows, world-wide or for the player's
// country, by weekly blocks or by level.
//
// Threads: every operation here is called on the main thread and reads the
// save store there, before the exchange starts; the worker never touches
// the save store. A fetch's conversion and completion run on the worker and
// publish the finished list into one of four result slots, which the rank
// screen takes on the main thread once a frame. Each slot and the failure
// flag is published with release and read with acquire, so a list is seen
// only once it is complete.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Globals.h"
#include "game/leaderboard/PlayerRankInfo.h"

namespace pawtrove {

class DatabaseMgr : public engine::Singleton<DatabaseMgr> {
  public:
    explicit DatabaseMgr(Key key) : Singleton(key) {}
    // A fetch's worker writes the result slots: a reset while one runs
    // leaves this instance to it and starts a new one.
    static constexpr bool kWorkersHoldIt = true;
    using RankList = std::vector<PlayerRankInfo>;
    using Action = std::function<void()>;
    using RankListAction = std::function<void(RankList)>;

    // Sort keys the server knows.
    static constexpr const char* kSortBlocksInWeek = "BlocksInWeek";
    static constexpr const char* kSortLevel = "Level";

    // One finished list, or none. Store and Take may race between the
    // worker and the main thread: each is a single atomic exchange, so a
    // list is handed over exactly once and never torn or leaked.
    class ResultSlot {
      public:
        ResultSlot() = default;
        ResultSlot(const ResultSlot&) = delete;
        ResultSlot& operator=(const ResultSlot&) = delete;
        ~ResultSlot() { Clear(); }

        // Publishes a complete list, replacing (and freeing) an untaken one.
        void Store(RankList list);
        // The list, leaving the slot empty; nullptr when there was none.
        std::unique_ptr<RankList> Take();
        bool HasList() const { return list_.load(std::memory_order_acquire) != nullptr; }
        void Clear() { delete list_.exchange(nullptr, std::memory_order_acq_rel); }

      private:
        std::atomic<RankList*> list_{nullptr};
    };

    ResultSlot GetedBlocksRankData;
    ResultSlot GetedBlocksCountryRankData;
    ResultSlot GetedLevelRankData;
    ResultSlot GetedLevelCountryRankData;
    // Set (on the worker) when a fetch could not connect; the rank screen
    // clears it.
    std::atomic<bool> GetRankDataFailed{false};

    // Writes the player's row: read on the main thread, sent in one
    // exchange without a failure action. The link sets
    // PlayerUpdatedRankInfo at the next drain when the server took it.
    void InsertOrUpdatePlayerInfoToMySql();
    // Sends the stored nickname for the player's rows.
    void UpdateNickname();

    // Clears the failure flag and all four slots, then fetches the week's
    // top rows by weekly blocks (or level) into the world or country slot.
    void GetTopBlocksInfo(int32_t topCount, bool withCountry, Action failAct);
    void GetTopLevelInfo(int32_t topCount, bool withCountry, Action failAct);
    // The fetch itself: week and country read here, the procedure call, the
    // conversion (rank 0, not self) and completedAct on the worker.
    void GetTopData(int32_t topCount, bool withCountry, const std::string& sortKey,
                    RankListAction completedAct, Action failAct);

    // The player's own row from the save store; level and both block counts
    // 0 when resetValue is set (a row not written this week).
    static PlayerRankInfo GetPlayerRankInfo(bool resetValue, int32_t rank);

    // Empties the four result slots.
    void ClearResultSlots();

    // Hands the row upload to the play flow, which calls it after a win or
    // a skip of the newest level.
    static void ConnectPlayFlow();
};

}  // namespace pawtrove
