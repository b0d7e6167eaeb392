// The play flow on the loaded level set: which board a level number plays,
// the key list that comes with it, a set that could not be loaded, and
// passing a level by a skip.
#include "game/collection/UnlockManager.h"
#include "game/puzzle/GameLevelMgr.h"
#include "tests/game_board/BoardFixture.h"

namespace pawtrove::test {
namespace {

using GameLevel::GameLevelMgr;

// A board that names the line n it came from by its size: 6 + n % 10 wide,
// 1 + n / 10 high (every level the game loads keeps the level rules, so the
// size cannot simply count up). Row 0 holds the plants' start (0,0), the
// player's start (1,0) and one free group 3 for the rest; the other rows
// are plain floor.
std::pair<int32_t, int32_t> SizeOf(int n) {
    return {6 + n % 10, 1 + n / 10};
}

std::string LevelLine(int n) {
    const auto [width, height] = SizeOf(n);
    std::string rest;
    for (int x = 2; x < width; ++x)
        rest += (x > 2 ? "," : "") + ("{\"x\":" + std::to_string(x) + ",\"y\":0}");
    return R"({"PlantsStartGroupId":2,"AnimalsStartGroupId":1,"Width":)" + std::to_string(width) +
           R"(,"Height":)" + std::to_string(height) +
           R"(,"LevelGroups":[{"GroupId":2,"Groups":[{"x":0,"y":0}],"ConnectedGroups":[1]},)"
           R"({"GroupId":1,"Groups":[{"x":1,"y":0}],"ConnectedGroups":[2,3]},)"
           R"({"GroupId":3,"Groups":[)" +
           rest + R"(],"ConnectedGroups":[1]}]})";
}

class PlayFlowTest : public BoardTest {
  protected:
    void TearDown() override {
        // The shared managers must not carry this test's data into the next.
        GameLevelMgr::Instance().LoadLevelSet(1);
        GameLevelMgr::Instance().LoadCoinLevels();
        UnlockManager::Instance().Init();
        BoardTest::TearDown();
    }
    // Set 1 with one level per width, and its key lines.
    void WriteSet(const std::vector<std::string>& lines, const std::string& coinLevels) {
        std::string text;
        for (const auto& line : lines) text += line + "\n";
        WriteAsset(GameLevelMgr::LevelSetPath(1), text);
        WriteAsset(GameLevelMgr::kCoinLevelsPath, coinLevels);
        GameLevelMgr::Instance().LoadLevelSet(1);
        GameLevelMgr::Instance().LoadCoinLevels();
    }
    bool KeyLaid() const {
        const nlohmann::ordered_json dump = scene->DumpBoard();
        for (const auto& cell : dump["cells"])
            if (cell["key"].get<bool>()) return true;
        return false;
    }
};

TEST_F(PlayFlowTest, PlayWithNoLevelSetLogsOnceAndOpensNothing) {
    // Neither the configured set nor the fallback exists.
    GameLevelMgr::Instance().LoadLevelSet(5);
    ASSERT_EQ(GameLevelMgr::Instance().LevelCount(), 0);
    engine::LogCapture log;
    PlayMgr::Instance().Play(1);
    Run(3);  // long past the final scene's delay
    ASSERT_EQ(log.Lines().size(), 1u) << (log.Lines().empty() ? "" : log.Lines().back());
    EXPECT_TRUE(log.Contains("no level set loaded"));
    EXPECT_EQ(PlayMgr::Instance().PlayingLevel, 0);
    EXPECT_EQ(PlayerPrefsManager::CurrentLevel(), 1);
    EXPECT_EQ(PlayerPrefsManager::PlayerMaxEnterLevel(), 0);
    EXPECT_TRUE(engine::Audio::Played().empty());
    EXPECT_EQ(UIManager::TopUI(), "UIPlay");
}

TEST_F(PlayFlowTest, LevelNumbersMapToBoardsAndTheirKeys) {
    // 34 lines, the second damaged: 33 levels. Level index i comes from line
    // i (i = 1) or i + 1; keys on lines 3 and 32.
    std::vector<std::string> lines;
    std::string coins;
    for (int line = 1; line <= 34; ++line) {
        lines.push_back(line == 2 ? "{not a level" : LevelLine(line));
        coins += (line == 3 || line == 32 ? "3" : "0") + std::string("\n");
    }
    WriteSet(lines, coins);
    ASSERT_EQ(GameLevelMgr::Instance().LevelCount(), 33);

    struct Case {
        int number, line;
        bool key;
    };
    // Past the end the indices cycle through 31, 32, 33 - 1 = 32, then 30.
    // Level 0 comes after a board without keys: a level number at or below
    // the last one whose key was taken lays none and clears none.
    const Case cases[] = {
        {1, 1, false},  {0, 1, false},   {2, 3, true},    {33, 34, false},
        {34, 32, true}, {35, 33, false}, {36, 31, false}, {37, 32, true},
    };
    for (const Case& c : cases) {
        PlayMgr::Instance().Play(c.number);
        Frame();
        EXPECT_EQ(PlayMgr::Instance().PlayingLevel, c.number);
        EXPECT_EQ(std::make_pair(scene->SceneWidth, scene->SceneHeight), SizeOf(c.line))
            << "level " << c.number;
        EXPECT_EQ(KeyLaid(), c.key) << "level " << c.number;
    }
    EXPECT_EQ(PlayerPrefsManager::PlayerMaxEnterLevel(), 37);
}

TEST_F(PlayFlowTest, SkipPassesTheLevelAndAnnouncesAnUnlock) {
    WriteSet({LevelLine(1), LevelLine(2), LevelLine(3), LevelLine(4), LevelLine(5), LevelLine(6),
              LevelLine(7), LevelLine(8), LevelLine(9)},
             "");
    WriteAsset("Data/UnlockInfo", R"({"Units": [
        {"UnlockType": 10, "UnitType": 1, "Id": "01003", "Value": 0, "TipColor": "#F25555"},
        {"UnlockType": 1, "UnitType": 1, "Id": "01002", "Value": 7, "TipColor": "#B155F2"},
        {"UnlockType": 1, "UnitType": 1, "Id": "01004", "Value": 3, "TipColor": "#F2DF55"}]})");
    struct Case {
        const char* name;
        int playing, current;
        int currentAfter;
        const char* unlocked;  // "" for none
    };
    const Case cases[] = {
        {"level with an unlock", 7, 7, 8, "01002"},
        {"level without one", 6, 6, 7, ""},
        {"a passed level records nothing", 3, 7, 7, ""},
    };
    for (const Case& c : cases) {
        engine::PlayerPrefs::DeleteAll();
        PlayerPrefsManager::SetSelectedAnimal("01003");
        PlayerPrefsManager::SetPlayerCoin(120);
        PlayerPrefsManager::SetCurrentLevel(c.current);
        UnlockManager::Instance().Init();
        MessageMgr::Clear();
        int uploads = 0;
        PlayMgr::Instance().UploadPlayerRecord = [&uploads] { ++uploads; };
        PlayMgr::Instance().Play(c.playing);
        Frame();

        engine::LogCapture log;
        std::vector<std::string> received;
        bool noticeFirst = false;
        MessageMgr::AddMsgListener("UnlockMessage", [&](const MessageKeyValue& kv) {
            // The notice is opened before it is told which animal it shows.
            noticeFirst = log.Contains("\"UIUnlockTip\"");
            if (const std::string* id = kv.As<std::string>(); id && kv.key == "UnlockId")
                received.push_back(*id);
        });
        PlayMgr::Instance().Skip();

        const bool passes = c.playing >= c.current;
        EXPECT_EQ(PlayerPrefsManager::CurrentLevel(), c.currentAfter) << c.name;
        EXPECT_EQ(uploads, passes ? 1 : 0) << c.name;
        if (*c.unlocked) {
            EXPECT_EQ(received, std::vector<std::string>{c.unlocked}) << c.name;
            EXPECT_TRUE(noticeFirst) << c.name;
        } else {
            EXPECT_TRUE(received.empty()) << c.name;
            EXPECT_FALSE(log.Contains("UIUnlockTip")) << c.name;
        }
        // The replayed level's animal stays locked.
        EXPECT_EQ(UnlockManager::Instance().UnlockedAnimalsCount(), *c.unlocked ? 2 : 1) << c.name;
        // A skip is paid for elsewhere and adds no cells.
        EXPECT_EQ(PlayerPrefsManager::PlayerCoin(), 120) << c.name;
        EXPECT_EQ(PlayerPrefsManager::PlayerTotalGetedBlocks(), 0) << c.name;
        EXPECT_EQ(PlayerPrefsManager::PlayerTotalGetedBlocksInWeek(), 0) << c.name;
        // The current level starts at once.
        EXPECT_EQ(PlayMgr::Instance().PlayingLevel, c.currentAfter) << c.name;
        EXPECT_EQ(std::make_pair(scene->SceneWidth, scene->SceneHeight), SizeOf(c.currentAfter)) << c.name;
    }
}

}  // namespace
}  // namespace pawtrove::test
