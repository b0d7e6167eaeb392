/*
 * Shows one ranking at a time, chosen by a group tab and an area tab. A tab change or a new focus
 * goes through StartLoad, which hides the list, shows the loading panel and sends the request.
 * Answers and failures are not handled in callbacks here: they wait in DatabaseMgr's slots and
 * flag until Update polls them, fills the current RankDataFetchInfo and reveals the list. The tabs
 * must therefore be set before a load starts, since Update picks the slot from them.
 */
#include "game/leaderboard/UIRank.h"

#include "engine/device/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsShowManager.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/leaderboard/DatabaseMgr.h"
#include "game/leaderboard/GameTapState.h"
#include "game/leaderboard/RankItem.h"
#include "game/leaderboard/RankLoading.h"
#include "game/leaderboard/SpritesMgr.h"
#include "game/platform/MusicManager.h"
#include "game/ui/UILayer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UIScrollViewY.h"
#include "game/ui/UITagType.h"

namespace pawtrove {

namespace {

// Accepts a null node, so a panel lacking one of its objects still works, and skips the call when
// the node's own flag already has the wanted value.
void SetActive(engine::Node* node, bool on) {
    if (node && node->ActiveSelf() != on) node->SetActive(on);
}

void SetText(engine::Node* node, const std::string& text) {
    if (!node) return;
    if (auto* t = node->GetComponent<engine::Text>()) t->text = text;
}

void PlaySound(const char* clip) {
    MusicManager::Instance().PlayShotMusic(clip, 1);
}

}  // namespace

void UIRank::RegisterScreen() {
    UIScreenRegistry::Register<UIRank>(UITagType::UIRank);
}

void UIRank::OnCreate(const std::string& UITag) {
    if (!LoadPanel(UITag, PanelSource::Template)) return;
    PanelLayer = int32_t(UILayer::Middle);
    BindUIObjects();
}

void UIRank::BindUIObjects() {
    Root = GetUIObject("Root");
    CommingSoon = GetUIObject("CommingSoon");
    Loading = GetUIObject("Loading");
    NoNetwork = GetUIObject("NoNetwork");
    BlocksTapBtn = BindClick("BlocksTapBtn");
    LevelTapBtn = BindClick("LevelTapBtn");
    WorldTapBtn = BindClick("WorldTapBtn");
    CountryTapBtn = BindClick("CountryTapBtn");
    ScrollContent = GetUIObject("ScrollContent");
    RankScroll = GetUIObject("RankScroll");
    CountryTextSelected = GetUIObject("CountryTextSelected");
    CountryTextNoSelected = GetUIObject("CountryTextNoSelected");
    CountryIcon = GetUIObject("CountryIcon");
    BG_Players = GetUIObject("BG_Players");
    BG_Friends = GetUIObject("BG_Friends");
    RankMask = GetUIObject("RankMask");
    PlayersRank = GetUIObject("PlayersRank");
    HomeBtn = BindClick("HomeBtn");
}

// Looked up at each use and null when the node or its component is absent, so callers have to
// check.
RankLoading* UIRank::LoadingPanel() const {
    engine::Node* node = Loading.Get();
    return node ? node->GetComponent<RankLoading>() : nullptr;
}

UIScrollViewY* UIRank::RankList() const {
    engine::Node* node = RankScroll.Get();
    return node ? node->GetComponent<UIScrollViewY>() : nullptr;
}

void UIRank::OnFocused() {
    // Runs before the country labels are filled, so the tabs are back on world and blocks and a
    // fetch is under way whatever was selected at the last closing.
    ResetPanel();
    const std::string country = PlayerPrefsManager::PlayerCountry();
    SetText(CountryTextSelected.Get(), country);
    SetText(CountryTextNoSelected.Get(), country);
    if (engine::Node* icon = CountryIcon.Get())
        if (auto* image = icon->GetComponent<engine::Image>())
            image->sprite = SpritesMgr::Instance().FlagSprite(country);
    OnComponentsFocused();
    PlaySound("Open");
}

void UIRank::ShowPlayerBackgrounds() {
    SetActive(BG_Players.Get(), true);
    SetActive(PlayersRank.Get(), true);
    SetActive(BG_Friends.Get(), false);
}

void UIRank::ResetPanel() {
    SelectedAreaTab = AreaTab::World;
    SelectedGroupTab = GroupTab::Blocks;
    SetTapState(BlocksTapBtn.Get(), true, true, true);
    SetTapState(LevelTapBtn.Get(), false, true, true);
    SetTapState(WorldTapBtn.Get(), true, false, true);
    SetTapState(CountryTapBtn.Get(), false, false, true);
    ShowPlayerBackgrounds();
    SetActive(CommingSoon.Get(), false);
    // The dialog goes on top of this screen and does not hold up the load below, which starts in
    // the same call. A stored name sets the preference to 1, so later openings skip the dialog.
    if (PlayerPrefsManager::SetedNickname() == 0) UIManager::ShowUI(UITagType::UINickname);
    LoadBlocksData(WorldDataFetchInfo, false);
}

// The group tabs (blocks, level) pass changeSibling as true and the area tabs (world, country) as
// false; the value is only handed on to GameTapState. With show false the other two flags are
// ignored.
void UIRank::SetTapState(engine::Node* tab, bool selected, bool changeSibling, bool show) {
    if (!tab) return;
    if (!show) {
        SetActive(tab, false);
        return;
    }
    SetActive(tab, true);
    if (auto* state = tab->GetComponent<GameTapState>()) state->SetTapState(selected, changeSibling);
}

// Common start of the four rankings. With Level and Country selected, for example, LoadLevelData
// passes CountryDataFetchInfo, RankType::Level, GetLevelRankInfo and true, and Update later waits
// on GetedLevelCountryRankData. fetchInfo must be a member of this screen, because its address is
// kept after the call.
void UIRank::StartLoad(RankDataFetchInfo& fetchInfo, ::pawtrove::RankType rankType, void (*fetch)(bool),
                       bool withCountry) {
    SetActive(ScrollContent.Get(), false);
    SetActive(Loading.Get(), true);
    RankLoading* loading = LoadingPanel();
    if (loading) loading->ResetLoading();
    // The rank type and RankData::Shown are static, so they are switched together while the list
    // is hidden; rows then never show one ranking's data under another's type.
    RankItem::RankType = rankType;
    CurrentRankDataInfo = &fetchInfo;
    RankData::Shown = fetchInfo.RankData;
    // Blocks and level share one info per area, so what the previous ranking left in it has to be
    // reset before the new request.
    fetchInfo.InitToUnfetched();
    // Stays up until Update sees an answer or a failure.
    SetActive(RankMask.Get(), true);
    fetch(withCountry);
    // A retry repeats only the request, with the same function and country flag. Both are captured
    // by value and the fetch functions are static, so the action does not depend on this screen.
    if (loading) loading->ReDoAct = [fetch, withCountry] { fetch(withCountry); };
}

void UIRank::LoadBlocksData(RankDataFetchInfo& fetchInfo, bool withCountry) {
    StartLoad(fetchInfo, ::pawtrove::RankType::BlocksInWeek, &UIRank::GetBlocksRankInfo, withCountry);
}

void UIRank::LoadLevelData(RankDataFetchInfo& fetchInfo, bool withCountry) {
    StartLoad(fetchInfo, ::pawtrove::RankType::Level, &UIRank::GetLevelRankInfo, withCountry);
}

void UIRank::GetBlocksRankInfo(bool withCountry) {
    // The failure callback only raises an atomic flag and touches no nodes; Update does the
    // visible work.
    DatabaseMgr::Instance().GetTopBlocksInfo(kTopCount, withCountry, [] {
        DatabaseMgr::Instance().GetRankDataFailed.store(true, std::memory_order_release);
    });
}

void UIRank::GetLevelRankInfo(bool withCountry) {
    DatabaseMgr::Instance().GetTopLevelInfo(kTopCount, withCountry, [] {
        DatabaseMgr::Instance().GetRankDataFailed.store(true, std::memory_order_release);
    });
}

void UIRank::Update() {
    DatabaseMgr& db = DatabaseMgr::Instance();
    const bool country = SelectedAreaTab == AreaTab::Country;
    // Stays null for Teams and Friends, which have no result slot, so nothing is taken for them.
    DatabaseMgr::ResultSlot* slot = nullptr;
    if (SelectedGroupTab == GroupTab::Blocks)
        slot = country ? &db.GetedBlocksCountryRankData : &db.GetedBlocksRankData;
    else if (SelectedGroupTab == GroupTab::Level)
        slot = country ? &db.GetedLevelCountryRankData : &db.GetedLevelRankData;
    if (slot && CurrentRankDataInfo) {
        // Take hands over ownership of the rows, or null while no answer has come. Only the slot
        // of the selected tabs is read, so an answer for other tabs cannot fill the current info.
        if (std::unique_ptr<DatabaseMgr::RankList> list = slot->Take()) {
            CurrentRankDataInfo->RankData->GetRankScores(std::move(*list));
            CurrentRankDataInfo->Completed = true;
            // Once the wanted answer is in, results that came for other tabs are dropped.
            db.ClearResultSlots();
            SetActive(RankMask.Get(), false);
        }
    }
    // The flag is lowered after use, so each failure is handled once. The loading panel stays and
    // the list remains hidden, leaving ReDoAct to bring a later answer.
    if (db.GetRankDataFailed.load(std::memory_order_acquire)) {
        SetActive(RankMask.Get(), false);
        db.GetRankDataFailed.store(false, std::memory_order_release);
    }
    if (CurrentRankDataInfo && CurrentRankDataInfo->FetchCompleted()) {
        // Lowered at once, so that the reveal and the jump to the first row happen once per answer
        // and do not pull the list back on later frames.
        CurrentRankDataInfo->Completed = false;
        SetActive(ScrollContent.Get(), true);
        SetActive(Loading.Get(), false);
        SetActive(NoNetwork.Get(), false);
        if (UIScrollViewY* list = RankList(); list && RankData::Shown)
            list->FixToFirstItem(RankData::Shown->RankCount);
    }
    // While the nickname dialog is on top, the back key belongs to that dialog, which closes both
    // screens itself.
    if (UIManager::TopUI() == UITagType::UIRank && engine::Device::BackPressedThisFrame())
        CloseAndShowInterstitial();
}

void UIRank::CloseAndShowInterstitial() {
    UIManager::HideUI(UITagType::UIRank);
    // Without a current ads manager the screen simply closes.
    if (AdsShowManager* ads = AdsShowManager::Current()) ads->ShowInterstitial();
}

void UIRank::OnHide() {
    UIBase::OnHide();
    PlaySound("Close");
}

void UIRank::OnClick(engine::Node* node) {
    if (!node) return;
    // Read before any branch changes the group; the area branches use it to choose which ranking
    // to reload.
    const bool blocks = SelectedGroupTab == GroupTab::Blocks;
    if (node == HomeBtn.Get()) {
        CloseAndShowInterstitial();
        return;
    }
    if (node == BlocksTapBtn.Get()) {
        PlaySound("Open");
        if (blocks) return;
        // Changing the group always returns the area to world, so the area tabs are redrawn too.
        SelectedAreaTab = AreaTab::World;
        SelectedGroupTab = GroupTab::Blocks;
        SetTapState(BlocksTapBtn.Get(), true, true, true);
        SetTapState(LevelTapBtn.Get(), false, true, true);
        SetTapState(WorldTapBtn.Get(), true, false, true);
        SetTapState(CountryTapBtn.Get(), false, false, true);
        ShowPlayerBackgrounds();
        SetActive(CommingSoon.Get(), false);
        LoadBlocksData(WorldDataFetchInfo, false);
    } else if (node == LevelTapBtn.Get()) {
        PlaySound("Open");
        if (SelectedGroupTab == GroupTab::Level) return;
        SelectedAreaTab = AreaTab::World;
        SelectedGroupTab = GroupTab::Level;
        SetTapState(LevelTapBtn.Get(), true, true, true);
        SetTapState(BlocksTapBtn.Get(), false, true, true);
        SetTapState(WorldTapBtn.Get(), true, false, true);
        SetTapState(CountryTapBtn.Get(), false, false, true);
        ShowPlayerBackgrounds();
        LoadLevelData(WorldDataFetchInfo, false);
    } else if (node == WorldTapBtn.Get()) {
        PlaySound("Open");
        // A tap on the tab already selected plays the sound but sends no new request.
        if (SelectedAreaTab == AreaTab::World) return;
        SelectedAreaTab = AreaTab::World;
        SetTapState(WorldTapBtn.Get(), true, false, true);
        SetTapState(CountryTapBtn.Get(), false, false, true);
        if (blocks)
            LoadBlocksData(WorldDataFetchInfo, false);
        else if (SelectedGroupTab == GroupTab::Level)
            LoadLevelData(WorldDataFetchInfo, false);
    } else if (node == CountryTapBtn.Get()) {
        PlaySound("Open");
        if (SelectedAreaTab == AreaTab::Country) return;
        SelectedAreaTab = AreaTab::Country;
        SetTapState(WorldTapBtn.Get(), false, false, true);
        SetTapState(CountryTapBtn.Get(), true, false, true);
        if (blocks)
            LoadBlocksData(CountryDataFetchInfo, true);
        else if (SelectedGroupTab == GroupTab::Level)
            LoadLevelData(CountryDataFetchInfo, true);
    }
}

}  // namespace pawtrove
