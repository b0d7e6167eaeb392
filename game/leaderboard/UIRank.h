#pragma once
// The weekly leaderboard screen: group tabs (weekly blocks, level), area
// tabs (world, the player's country), the recycling list of rank rows and
// the loading panel that retries every ten seconds while the server does
// not answer. Every opening starts on world / weekly blocks and fetches
// anew; every tab change fetches anew too, and only an answer that matches
// the tabs selected when it arrives is shown.
#include <cstdint>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/leaderboard/RankData.h"
#include "game/ui/UIBase.h"

namespace pawtrove {

class RankLoading;
class UIScrollViewY;

class UIRank : public UIBase {
  public:
    enum class GroupTab : int32_t { Level = 0, Teams = 1, Friends = 2, Blocks = 3 };
    enum class AreaTab : int32_t { World = 0, Country = 1 };

    // Rows asked of the server per fetch.
    static constexpr int32_t kTopCount = RankData::kFetchedRows;

    AreaTab SelectedAreaTab = AreaTab::World;
    GroupTab SelectedGroupTab = GroupTab::Blocks;
    RankDataFetchInfo WorldDataFetchInfo;
    RankDataFetchInfo CountryDataFetchInfo;
    RankDataFetchInfo* CurrentRankDataInfo = nullptr;

    engine::Ref<engine::Node> Root;
    engine::Ref<engine::Node> CommingSoon;
    engine::Ref<engine::Node> Loading;
    engine::Ref<engine::Node> NoNetwork;
    engine::Ref<engine::Node> BlocksTapBtn;
    engine::Ref<engine::Node> LevelTapBtn;
    engine::Ref<engine::Node> WorldTapBtn;
    engine::Ref<engine::Node> CountryTapBtn;
    engine::Ref<engine::Node> ScrollContent;
    engine::Ref<engine::Node> RankScroll;
    engine::Ref<engine::Node> CountryTextSelected;
    engine::Ref<engine::Node> CountryTextNoSelected;
    engine::Ref<engine::Node> CountryIcon;
    engine::Ref<engine::Node> BG_Players;
    engine::Ref<engine::Node> BG_Friends;
    engine::Ref<engine::Node> RankMask;
    engine::Ref<engine::Node> PlayersRank;
    engine::Ref<engine::Node> HomeBtn;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnHide() override;
    void Update() override;
    void BindUIObjects() override;
    void OnClick(engine::Node* node) override;

    // Hides the tab, or shows it drawn selected or released.
    void SetTapState(engine::Node* tab, bool selected, bool changeSibling, bool show);
    void LoadBlocksData(RankDataFetchInfo& fetchInfo, bool withCountry);
    void LoadLevelData(RankDataFetchInfo& fetchInfo, bool withCountry);
    static void GetBlocksRankInfo(bool withCountry);
    static void GetLevelRankInfo(bool withCountry);

    // Hides the screen (with its sound) and asks for a paced interstitial,
    // as the home button and the back key do.
    void CloseAndShowInterstitial();

    static void RegisterScreen();

  private:
    void ResetPanel();
    void ShowPlayerBackgrounds();
    RankLoading* LoadingPanel() const;
    UIScrollViewY* RankList() const;
    void StartLoad(RankDataFetchInfo& fetchInfo, ::pawtrove::RankType rankType, void (*fetch)(bool),
                   bool withCountry);
};

}  // namespace pawtrove
