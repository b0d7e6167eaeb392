#pragma once
// The test bed of the rank screens: the real UIRank, UINickname and RankItem
// on their shipped templates, a UI canvas with its manager, the database
// result queue, an event system so taps go the pointer's way, an in-memory
// preference store and a sound folder of empty clips so the sounds played
// are recorded by name. The loading screen is a stand-in that leaves on its
// first frame.
//
// Without deployment settings the database link has no connection, so every
// fetch fails at once, as with the server unreachable; a test hands the
// screen a server answer by storing a list in a result slot, as a fetch's
// completion does on the worker. The integration tests use the same bed
// with the real server.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/device/Device.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistration.h"
#include "game/core/MessageMgr.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/leaderboard/DatabaseMgr.h"
#include "game/leaderboard/LeaderboardScreens.h"
#include "game/leaderboard/MySqlResultCommand.h"
#include "game/leaderboard/RankData.h"
#include "game/leaderboard/SpritesMgr.h"
#include "game/platform/MusicManager.h"
#include "game/ui/LanguageMgr.h"
#include "game/ui/ScreenFramework.h"
#include "game/ui/UIBase.h"
#include "game/ui/UILayer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UITagType.h"
#include "game/ui/UIWidgetComponents.h"
#include "tests/support/ScreenBed.h"

namespace pawtrove::test {

// The loading screen's stand-in: leaves on its first frame, so runs start
// with an empty stack.
class FirstLoadStandIn : public UIBase {
  public:
    void Update() override { UIManager::HideUI(UITagType::UIFirstLoad); }
    void OnCreate(const std::string& UITag) override {
        if (!LoadPanel(UITag, PanelSource::Template)) return;
        PanelLayer = int(UILayer::Low);
    }
    void OnFocused() override {}
};

inline PlayerRankInfo Row(const std::string& id, const std::string& nickname, int level, int blocksInWeek,
                          const std::string& country = "DEU") {
    PlayerRankInfo r;
    r.UserId = id;
    r.Country = country;
    r.Nickname = nickname;
    r.Level = level;
    r.Blocks = blocksInWeek;
    r.BlocksInWeek = blocksInWeek;
    return r;
}

// What a row on screen shows: rank, nickname and the figure shown ("" for a
// hidden one), and whether it is drawn as the player's own; a separator has
// rank "...".
struct ShownRow {
    std::string rank, nickname, level, blocks;
    bool self = false;
    bool operator==(const ShownRow&) const = default;
};

inline void PrintTo(const ShownRow& r, std::ostream* os) {
    *os << "{" << r.rank << ", " << r.nickname << ", level \"" << r.level << "\", blocks \"" << r.blocks
        << "\"" << (r.self ? ", self" : "") << "}";
}

class RankBed : public ScreenBed {
  protected:
    static constexpr const char* kSelf = "5e1f0000-0000-4000-8000-000000000001";

    void SetUp() override {
        engine::Log::SetEcho(false);
        ResetState();
        dir = MakeTempDir("pawtrove-rank");
        ASSERT_FALSE(dir.empty());
        WriteSilentClips(dir + "/assets", {"Open", "Close"});
        engine::Paths::SetDataDir(dir);
        UseAssetRoots({dir + "/assets", PAWTROVE_SOURCE_DIR "/tests/game_rank/fixtures",
                       PAWTROVE_SOURCE_DIR "/assets"});
        PlayerPrefsManager::SetPlayerGuid(kSelf);
        PlayerPrefsManager::SetPlayerCountry("DEU");
        LanguageMgr::Instance().LoadLanguage();
        SpritesMgr::Instance().Init();

        engine::RegisterUiComponents();
        RegisterScreenFramework();
        RegisterUIWidgetComponents();
        RegisterLeaderboardScreens();
        engine::ComponentRegistry::Register<MySqlResultCommand>("MySqlResultCommond");
        UIScreenRegistry::Register<FirstLoadStandIn>(UITagType::UIFirstLoad);

        ASSERT_NO_FATAL_FAILURE(StartOnEmptyStack("Scenes/RankScene"));
    }

    void TearDown() override {
        ResetState();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        engine::Log::SetEcho(true);
    }

    // Results a worker handed back still run against the old state, then
    // it is wiped.
    static void ResetState() {
        MySqlResultCommand::RunCommands();
        engine::Globals::ResetAll();
        UIScreenRegistry::Clear();
    }

    // The rows on screen, top first.
    static std::vector<ShownRow> ShownRows() {
        std::vector<ShownRow> out;
        engine::Node* content = Node(UITagType::UIRank, "Root/PlayersRank/ScrollContent/RankScroll/Content");
        if (!content || !content->ActiveInHierarchy()) return out;
        std::vector<std::pair<float, ShownRow>> rows;
        for (int i = 0; i < content->ChildCount(); ++i) {
            engine::Node* row = content->Child(i);
            if (!row->ActiveInHierarchy()) continue;
            ShownRow r;
            if (row->Find("TopTip")->ActiveInHierarchy()) {
                r.rank = "...";
            } else if (row->Find("PlayerInfo")->ActiveInHierarchy()) {
                r.rank = TextOf(row->Find("PlayerInfo/Rank"));
                r.nickname = TextOf(row->Find("PlayerInfo/Nickname"));
                engine::Node* level = row->Find("PlayerInfo/Score/LevelText");
                engine::Node* blocks = row->Find("PlayerInfo/Score/BlocksInWeekText");
                r.level = level->ActiveInHierarchy() ? TextOf(level) : "";
                r.blocks = blocks->ActiveInHierarchy() ? TextOf(blocks) : "";
                r.self = row->Find("PlayerInfo/PlayerSelfBG")->ActiveInHierarchy();
            } else {
                continue;
            }
            rows.emplace_back(-engine::RectTransform::Ensure(*row).anchoredPosition.y, r);
        }
        std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (auto& [y, r] : rows) out.push_back(r);
        return out;
    }

    std::string dir;
};

}  // namespace pawtrove::test
