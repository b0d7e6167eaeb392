// Gold keys: when they are laid, and what the piece that grows on them does.
#include "game/puzzle/board/KeyObj.h"
#include "game/puzzle/board/SceneKeysMgr.h"
#include "tests/game_board/BoardFixture.h"

namespace pawtrove::test {
namespace {

int KeysShown(const nlohmann::ordered_json& dump) {
    int n = 0;
    for (const auto& cell : dump["cells"]) n += cell["key"].get<bool>();
    return n;
}

TEST_F(BoardTest, KeysAreLaidOnlyWhenTheyCanStillBeWon) {
    struct Case {
        const char* name;
        int held, lastLevel, level;
        std::vector<int32_t> keys;
        int laid;
    };
    const Case cases[] = {
        {"two groups", 0, 0, 3, {4, 6}, 2},
        {"no key on this level", 0, 0, 3, {0}, 0},
        {"three keys held", 3, 0, 3, {4, 6}, 0},
        {"this level already gave one", 1, 3, 3, {4, 6}, 0},
    };
    for (const Case& c : cases) {
        PlayerPrefsManager::SetGoldKeyCount(c.held);
        PlayerPrefsManager::SetGoldKeyGetedMaxLevel(c.lastLevel);
        // A board without keys first, so each case starts from cleared keys.
        PlayerPrefsManager::SetGoldKeyCount(0);
        Play(TurnLevel(), {}, 99);
        PlayerPrefsManager::SetGoldKeyCount(c.held);
        Play(TurnLevel(), c.keys, c.level);
        nlohmann::ordered_json dump = scene->DumpBoard();
        EXPECT_EQ(KeysShown(dump), c.laid) << c.name;
        for (const auto& cell : dump["cells"])
            if (cell["key"].get<bool>()) {
                EXPECT_TRUE(cell["group"] == 4 || cell["group"] == 6) << c.name;
            }
    }
}

struct KeyCase {
    const char* name;
    int selected;
};

class KeyTouchTest : public BoardTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTouchTest, PlayerPiecesCollectAndComputerPiecesLose) {
    PlayerPrefsManager::SetSelectedAnimalOrPlant(GetParam().selected);
    // Keys on 3 (the player claims it) and 7 (the plants' answer).
    Play(TurnLevel(), {3, 7}, 12);
    ASSERT_EQ(KeysShown(scene->DumpBoard()), 2);
    Tap(4, 0);
    Run(2);
    EXPECT_EQ(PlayerPrefsManager::GoldKeyCount(), 1);
    EXPECT_EQ(PlayerPrefsManager::GoldKeyGetedMaxLevel(), 12);
    EXPECT_EQ(Sounds("HitCoin"), 1);
    for (const auto& key : scene->SceneKeysMgrRef->KeysObj) EXPECT_FALSE(key->ActiveSelf());
    // A key collected in a turn that is taken back stays collected.
    ASSERT_TRUE(scene->Undo());
    EXPECT_EQ(PlayerPrefsManager::GoldKeyCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Models, KeyTouchTest,
                         ::testing::Values(KeyCase{"PlayerShowsAnimal", 1}, KeyCase{"PlayerShowsPlant", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, KeyOnAStartCellReactsAtOnce) {
    Play(TurnLevel(), {1, 2}, 5);
    Run(0.1f);
    EXPECT_EQ(PlayerPrefsManager::GoldKeyCount(), 1);
    EXPECT_EQ(KeysShown(scene->DumpBoard()), 0);
    // Never more than three.
    PlayerPrefsManager::SetGoldKeyCount(2);
    PlayerPrefsManager::SetGoldKeyGetedMaxLevel(0);
    Play(TurnLevel(), {1, 1}, 6);
    Run(0.1f);
    EXPECT_EQ(PlayerPrefsManager::GoldKeyCount(), 3);
}

}  // namespace
}  // namespace pawtrove::test
