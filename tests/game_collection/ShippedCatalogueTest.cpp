// The catalogue the game ships: every unit usable, and a level road that
// always has a next animal to show until the last one is won.
#include <gtest/gtest.h>

#include <set>

#include "CollectionFixture.h"
#include "engine/json/Json.h"

using namespace pawtrove;
using pawtrove::test::CollectionFixture;

namespace {

class ShippedCatalogue : public CollectionFixture {
  protected:
    void SetUp() override {
        CollectionFixture::SetUp();
        engine::Paths::SetAssetsDir(PAWTROVE_SOURCE_DIR "/assets");
    }
};

TEST_F(ShippedCatalogue, EveryUnitLoadsAndTheLevelRoadIsComplete) {
    engine::LogCapture log;
    Mgr().Init();
    EXPECT_EQ(log.Count("Data/UnlockInfo"), 0);

    // The file itself: exactly the record's keys (plus the species name),
    // nothing marked unlocked, every name once.
    std::optional<engine::JsonValue> doc = engine::Resources::LoadJson("Data/UnlockInfo");
    ASSERT_TRUE(doc);
    engine::JsonValue units = doc->Get("Units");
    ASSERT_EQ(units.Size(), Mgr().UnlockInfo().Units.size());  // none left out
    const std::set<std::string_view> keys{"UnlockType", "UnitType", "Id",  "Value",
                                          "Unlocked",   "TipColor", "Name"};
    std::set<std::string> names;
    for (size_t i = 0; i < units.Size(); ++i) {
        auto k = units[i].Keys();
        EXPECT_EQ(std::set<std::string_view>(k.begin(), k.end()), keys) << i;
        EXPECT_FALSE(units[i].Get("Unlocked").AsBool(true)) << i;
        std::string name = units[i].Get("Name").AsString();
        EXPECT_FALSE(name.empty()) << i;
        EXPECT_TRUE(names.insert(name).second) << name;
    }

    int levelAnimals = 0, coinAnimals = 0, plants = 0;
    std::set<int> levels;
    std::set<std::string> ids;
    for (const UnlockUnit& u : Mgr().UnlockInfo().Units) {
        EXPECT_TRUE(ids.insert(u.Id).second) << u.Id;
        EXPECT_EQ(u.Id.size(), 5u) << u.Id;
        engine::Color c;
        EXPECT_TRUE(u.TryGetTipColor(c)) << u.Id;
        EXPECT_EQ(u.Unlocked, u.Id == "01003") << u.Id;
        if (u.UnitType == UnitType::Plant) ++plants;
        if (u.UnitType == UnitType::Animal && u.Id != "01003")
            ++(u.UnlockType == UnlockType::Level ? levelAnimals : coinAnimals);
        if (u.UnlockType == UnlockType::Level) {
            EXPECT_TRUE(levels.insert(u.Value).second) << "level " << u.Value;
        }
    }
    EXPECT_TRUE(ids.count("01003"));
    EXPECT_GE(levelAnimals, 12);
    EXPECT_GE(coinAnimals, 12);
    EXPECT_GE(plants, 2);
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(*levels.begin(), 2);
    EXPECT_GT(*levels.rbegin(), 150);

    // Play the levels in order: the result screen always has a next unit of
    // a later or equal level (its progress bar divides by that level), and
    // each level unit arrives exactly at its level.
    for (int level = 1; level <= *levels.rbegin(); ++level) {
        const UnlockUnit* next = Mgr().GetNearestAnimalUnlockUnitByLevel(level);
        ASSERT_NE(next, nullptr) << level;
        EXPECT_GE(next->Value, level);
        std::string id = Mgr().UnlockAnimalByPassLevel(level);
        EXPECT_EQ(!id.empty(), levels.count(level) == 1) << level;
    }
    EXPECT_TRUE(Mgr().AllAnimalsUnlocked(UnlockType::Level));
    EXPECT_EQ(Mgr().GetNearestAnimalUnlockUnitByLevel(*levels.rbegin() + 1), nullptr);
    ExpectConsistent();
}

}  // namespace
