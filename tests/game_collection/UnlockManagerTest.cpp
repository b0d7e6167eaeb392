// Unlock progress over small catalogues: what is saved, what is selected,
// which unit each unlock picks, and what the screens read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "CollectionFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"

using namespace pawtrove;
using pawtrove::test::CollectionFixture;
using P = PlayerPrefsManager;

namespace {

// Tests unlocking from saved progress to the screens' lookups. Most tests write a small catalogue
// and call Init, which loads the units, reads the saved ids and builds one list of level units and
// one of coin units. Unlocking then goes through UnlockAnimalByPassLevel or RandomUnlockAnimal,
// and both must change the unit's flag, the in-memory ids, the saved string and the selected
// animal together; ExpectConsistent compares the first three. Preferences set before Init act as
// an earlier session. The two constants are the catalogue's numbers for UnlockType::Level and
// UnlockType::Coin.
constexpr int kLevel = 1, kCoin = 10;

// Starter, five level units (two for level 6, one whose file says it is
// unlocked) and three coin units, one with a Value that must not count.
std::vector<std::string> Standard() {
    // Level values stand in the order 10, 5, 7, 6, 6, so a list sorted by Value cannot pass by
    // keeping file order. 00007 is written out by hand because Unit() always writes UnitType 1 and
    // Unlocked false.
    return {
        CollectionFixture::Unit("01003", kCoin, 0, "#112233"),
        CollectionFixture::Unit("00010", kLevel, 10, "#FF0000"),
        CollectionFixture::Unit("00005", kLevel, 5, "#00ff80"),
        "{\"UnlockType\": 1, \"UnitType\": 5, \"Id\": \"00007\", \"Value\": 7, \"Unlocked\": true, "
        "\"TipColor\": \"#000080\"}",
        CollectionFixture::Unit("00020", kCoin, 20),
        CollectionFixture::Unit("00021", kCoin, 0),
        CollectionFixture::Unit("00022", kCoin, 0),
        CollectionFixture::Unit("00006", kLevel, 6),
        CollectionFixture::Unit("00016", kLevel, 6),
    };
}

// Keeps the list's order, so comparisons check sorting as well as content. The pointers must not
// be null.
std::vector<std::string> Ids(const std::vector<UnlockUnit*>& list) {
    std::vector<std::string> out;
    for (const UnlockUnit* u : list) out.push_back(u->Id);
    return out;
}

class Unlocks : public CollectionFixture {};

TEST_F(Unlocks, FreshInstallOwnsOnlyTheStarter) {
    InitWith(Standard());
    EXPECT_EQ(Mgr().UnlockedId(), std::vector<std::string>{"01003"});
    EXPECT_EQ(Mgr().UnlockedAnimalsCount(), 1);
    ExpectConsistent();  // the file's "Unlocked": true on 00007 does not survive
    // One saved id is only the starter, so neither the zoo entrance nor its hand is offered yet.
    EXPECT_EQ(P::ShowAnimalsIdle(), 0);
    EXPECT_EQ(P::ShowIdleHandTip(), 0);

    // Level list by Value, equal values in catalogue order; random list in catalogue order.
    EXPECT_EQ(Ids(Mgr().AnimalUnitsUnlockByLevel()),
              (std::vector<std::string>{"00005", "00006", "00016", "00007", "00010"}));
    EXPECT_EQ(Ids(Mgr().AnimalUnitsUnlockByRandom()),
              (std::vector<std::string>{"01003", "00020", "00021", "00022"}));
    EXPECT_EQ(Mgr().AnimalsCountUnlockByLevel(), 5);
    EXPECT_EQ(Mgr().AnimalsCountUnlockByRandom(), 4);
    // Unlocked units first, locked ones second: 1 + 8 makes the nine units of the catalogue.
    EXPECT_EQ(Mgr().GetAnimalsUnlockInfo(), (std::array<int, 2>{1, 8}));
    // The lists share the catalogue's records.
    EXPECT_EQ(Mgr().AnimalUnitsUnlockByRandom()[0], &Mgr().UnlockInfo().Units[0]);
}

TEST_F(Unlocks, SavedProgressKeepsUnknownAndEmptyPieces) {
    P::SetUnlockedUnitId("01003__99999_00020_");
    InitWith(Standard());
    // Splitting at each underscore keeps empty pieces, so joining the five pieces again gives
    // exactly the saved text and no progress is lost.
    EXPECT_EQ(Mgr().UnlockedId(), (std::vector<std::string>{"01003", "", "99999", "00020", ""}));
    // Counts saved pieces, not catalogue units: the two empty ones and the unknown 99999 are
    // included.
    EXPECT_EQ(Mgr().UnlockedAnimalsCount(), 5);
    ExpectConsistent();
    // Only 01003 and 00020 match units here, so the flags give 2 unlocked and 7 locked although
    // five pieces are saved.
    EXPECT_EQ(Mgr().GetAnimalsUnlockInfo(), (std::array<int, 2>{2, 7}));
    // More than one saved id: the zoo entrance is offered at start-up.
    EXPECT_EQ(P::ShowAnimalsIdle(), 1);
    EXPECT_EQ(P::ShowIdleHandTip(), 1);

    // A catalogue without the starter: the saved starter marks nothing but still counts.
    P::SetUnlockedUnitId("01003");
    InitWith({Unit("00005", kLevel, 5)});
    EXPECT_EQ(Mgr().UnlockedAnimalsCount(), 1);
    EXPECT_FALSE(Mgr().UnlockInfo().Units[0].Unlocked);
}

TEST_F(Unlocks, OnlyTheFirstUnlockOffersTheZooEntrance) {
    InitWith(Standard());
    EXPECT_EQ(Mgr().UnlockAnimalByPassLevel(5), "00005");
    EXPECT_EQ(P::UnlockedUnitId(), "01003_00005");
    EXPECT_EQ(P::SelectedAnimal(), "00005");
    EXPECT_EQ(P::ShowAnimalsIdle(), 1);
    EXPECT_EQ(P::ShowIdleHandTip(), 1);

    // Clearing the hand makes the next unlock tell: if every unlock offered the entrance, it would
    // be back at 1.
    P::SetShowIdleHandTip(0);  // the play screen took the hand away
    std::string drawn = Mgr().RandomUnlockAnimal();
    // Asserted because the id is used to build the expected strings below.
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(P::UnlockedUnitId(), "01003_00005_" + drawn);
    EXPECT_EQ(P::SelectedAnimal(), drawn);
    EXPECT_EQ(P::ShowIdleHandTip(), 0);
    EXPECT_EQ(P::ShowAnimalsIdle(), 1);
    ExpectConsistent();

    // The next launch reads the same progress back.
    Mgr().Init();
    EXPECT_EQ(Mgr().UnlockedId(), (std::vector<std::string>{"01003", "00005", drawn}));
    ExpectConsistent();
    // Three saved ids do not bring the hand back at start-up, unlike in the test above, where the
    // entrance had not been offered before.
    EXPECT_EQ(P::ShowIdleHandTip(), 0);
}

TEST_F(Unlocks, PassingALevelUnlocksItsLockedLevelUnitOnce) {
    InitWith(Standard());
    struct Step {
        int level;
        const char* id;
    };
    // The steps share one session, so each row depends on the unlocks before it. Level 6 needs two
    // passes for its two units, and the third finds nothing locked.
    const Step steps[] = {
        {5, "00005"}, {5, ""},                 // a second pass unlocks nothing
        {6, "00006"}, {6, "00016"},  {6, ""},  // two units of one level: catalogue order, one per pass
        {8, ""},      {0, ""},       {-3, ""}, {20, ""},  // a coin unit's Value is not a level
        {7, "00007"}, {10, "00010"},
    };
    std::string selected = "01003";
    for (const Step& s : steps) {
        SCOPED_TRACE(s.level);
        EXPECT_EQ(Mgr().UnlockAnimalByPassLevel(s.level), s.id);
        // A pass that unlocks nothing must leave the selection at the last animal won.
        if (*s.id) selected = s.id;
        EXPECT_EQ(P::SelectedAnimal(), selected);
    }
    // Saved in the order of unlocking, not by level or catalogue place: 00016 comes before 00007.
    EXPECT_EQ(P::UnlockedUnitId(), "01003_00005_00006_00016_00007_00010");
    EXPECT_TRUE(Mgr().AllAnimalsUnlocked(UnlockType::Level));
    EXPECT_FALSE(Mgr().AllAnimalsUnlocked(UnlockType::Coin));
    ExpectConsistent();
}

TEST_F(Unlocks, RandomUnlockDrawsEachLockedCoinUnitOnceThenNothing) {
    InitWith(Standard());
    std::set<std::string> drawn;
    for (int i = 0; i < 3; ++i) {
        // Picking for the chest only proposes ids. Nothing is unlocked by it, so the locked count
        // is still 3, 2, then 1 over the three rounds.
        auto chest = Mgr().GetUnlockRolesIdForChest();
        const size_t locked = 3 - drawn.size();
        for (size_t slot = 0; slot < 2; ++slot) {
            if (slot < locked) {
                EXPECT_TRUE(chest[slot] == "00020" || chest[slot] == "00021" || chest[slot] == "00022")
                    << chest[slot];
                EXPECT_FALSE(drawn.count(chest[slot]));
            } else {
                EXPECT_EQ(chest[slot], "");  // one locked unit left: slot 1 stays empty
            }
        }
        // With two or more units locked, both grand prizes must differ, or one animal would be
        // offered twice.
        if (locked >= 2) {
            EXPECT_NE(chest[0], chest[1]);
        }
        // Draws on its own, independent of the two ids just proposed. A repeated id would make the
        // insert below fail.
        std::string id = Mgr().RandomUnlockAnimal();
        EXPECT_TRUE(drawn.insert(id).second) << id;
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"00020", "00021", "00022"}));
    EXPECT_TRUE(Mgr().AllAnimalsUnlocked(UnlockType::Coin));

    const std::string saved = P::UnlockedUnitId(), selected = P::SelectedAnimal();
    // With no coin unit locked the draw returns an empty id, and neither the saved text nor the
    // selection may move.
    EXPECT_EQ(Mgr().RandomUnlockAnimal(), "");
    EXPECT_EQ(Mgr().GetUnlockRolesIdForChest(), (std::array<std::string, 2>{"", ""}));
    EXPECT_EQ(P::UnlockedUnitId(), saved);
    EXPECT_EQ(P::SelectedAnimal(), selected);
    // The starter plus the three drawn units.
    EXPECT_EQ(Mgr().UnlockedAnimalsCount(), 4);
    ExpectConsistent();
}

TEST_F(Unlocks, RandomDrawsReachEveryLockedUnit) {
    // First draws and chest picks over many seeded runs: none is stuck on
    // one position of the list.
    std::map<std::string, int> first, chestSlot1;
    WriteCatalogue(Standard());
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        // Clears the last run's unlock, so every run starts with all three coin units locked.
        engine::PlayerPrefs::DeleteAll();
        engine::Random::Seed(seed);
        Mgr().Init();
        // Read before the draw below, which leaves only two units locked and would skew this
        // count.
        ++chestSlot1[Mgr().GetUnlockRolesIdForChest()[1]];
        ++first[Mgr().RandomUnlockAnimal()];
    }
    for (const char* id : {"00020", "00021", "00022"}) {
        // An even draw gives about 100 of 300 to each unit. 60 leaves room for chance but catches
        // a unit that is hardly ever picked; the seeds are fixed, so the counts repeat.
        EXPECT_GT(first[id], 60) << id;
        EXPECT_GT(chestSlot1[id], 60) << id;
    }
}

TEST_F(Unlocks, ChestGrandPrizeUnlocksOnlyALockedCoinUnit) {
    InitWith(Standard());
    // Captured after Init, so only lines from the unlock calls are counted.
    engine::LogCapture log;
    struct Case {
        const char* rid;
        bool unlocks;
    };
    const Case cases[] = {
        {"00021", true},  {"00021", false},  // already owned: saving it twice would count it twice
        {"00005", false},                    // a level unit is no grand prize
        {"01003", false}, {"99999", false}, {"", false},
    };
    std::string saved = P::UnlockedUnitId();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rid);
        // The empty id must be refused too. Treated like the call without an argument, it would
        // draw a random unit and change the saved text.
        Mgr().RandomUnlockAnimal(std::string(c.rid));
        if (c.unlocks) {
            saved += std::string("_") + c.rid;
            EXPECT_EQ(P::SelectedAnimal(), c.rid);
        }
        EXPECT_EQ(P::UnlockedUnitId(), saved);
        // The first row selected 00021, and no refused id may replace it.
        EXPECT_EQ(P::SelectedAnimal(), "00021");
    }
    EXPECT_EQ(Mgr().UnlockedAnimalsCount(), 2);
    // One line for each of the five refused rows; the successful one logs none.
    EXPECT_EQ(log.Count("UnlockManager:"), 5);
    ExpectConsistent();
}

TEST_F(Unlocks, AllUnlockedPerList) {
    InitWith(Standard());
    EXPECT_FALSE(Mgr().AllAnimalsUnlocked(UnlockType::Level));
    EXPECT_FALSE(Mgr().AllAnimalsUnlocked(UnlockType::Coin));
    // With no units to check, the answer is true, as for the empty level list below.
    EXPECT_TRUE(Mgr().AllAnimalsUnlocked(UnlockType(3)));  // no such list
    InitWith({Unit("01003", kCoin, 0)});
    EXPECT_TRUE(Mgr().AllAnimalsUnlocked(UnlockType::Coin));
    EXPECT_TRUE(Mgr().AllAnimalsUnlocked(UnlockType::Level));  // empty list
}

TEST_F(Unlocks, NearestLevelUnitForTheResultScreen) {
    // 00007 is owned from the start, so the rows can tell an owned unit at its own level from one
    // further up the road.
    P::SetUnlockedUnitId("01003_00007");
    InitWith({Unit("00010", kLevel, 10), Unit("00005", kLevel, 5), Unit("00007", kLevel, 7)});
    struct Case {
        int level;
        const char* id;  // "" for none
    };
    // Level 7 returns 00007 although it is owned, because it belongs to exactly that level. Level
    // 8 goes on to the next locked unit, 00010, and level 11 is past the last one.
    const Case before[] = {{3, "00005"}, {5, "00005"}, {7, "00007"}, {8, "00010"}, {10, "00010"}, {11, ""}};
    for (const Case& c : before) {
        SCOPED_TRACE(c.level);
        const UnlockUnit* u = Mgr().GetNearestAnimalUnlockUnitByLevel(c.level);
        EXPECT_EQ(u ? u->Id : "", c.id);
    }
    // Leaves 00010 as the only locked unit, so level 4 now skips both 00005 and 00007.
    Mgr().UnlockAnimalByPassLevel(5);
    // Unlocked units are passed over unless they belong to exactly this level.
    const Case after[] = {{4, "00010"}, {5, "00005"}, {6, "00010"}};
    for (const Case& c : after) {
        SCOPED_TRACE(c.level);
        const UnlockUnit* u = Mgr().GetNearestAnimalUnlockUnitByLevel(c.level);
        EXPECT_EQ(u ? u->Id : "", c.id);
    }
}

TEST_F(Unlocks, GridLookupsOutsideTheListsGiveNothing) {
    InitWith(Standard());
    // The level list has five entries, so 5 is the first index past its end; for the coin list
    // below it is 4.
    for (int i : {-1, 5, 1000}) EXPECT_EQ(Mgr().AnimalLevelUnlockInfo(i), nullptr) << i;
    for (int i : {-1, 4}) EXPECT_EQ(Mgr().AnimalRandomUnlockInfo(i), nullptr) << i;
    ASSERT_NE(Mgr().AnimalLevelUnlockInfo(4), nullptr);
    // The index counts in the sorted list: 00010 is second in the catalogue but last by Value.
    EXPECT_EQ(Mgr().AnimalLevelUnlockInfo(4)->Id, "00010");
    ASSERT_NE(Mgr().AnimalRandomUnlockInfo(0), nullptr);
    EXPECT_EQ(Mgr().AnimalRandomUnlockInfo(0)->Id, "01003");
}

TEST_F(Unlocks, TipColours) {
    // Must exist before Init, because the unusable colour is reported while loading.
    engine::LogCapture log;
    InitWith({Unit("00005", kLevel, 5, "#FF0000"), Unit("00006", kLevel, 6, "#00ff80"),
              Unit("00007", kLevel, 7, "red")});
    const engine::Color black{0, 0, 0, 1};
    EXPECT_EQ(Mgr().GetAnimalTipColor("00005"), (engine::Color{1, 0, 0, 1}));
    // Lower-case digits are read as well; hex 80 is 128, so blue is 128/255, about 0.502.
    EXPECT_EQ(Mgr().GetAnimalTipColor("00006"), (engine::Color{0, 1, 128 / 255.f, 1}));
    EXPECT_EQ(Mgr().GetAnimalTipColor("00007"), black);  // kept, drawn black, reported at load
    EXPECT_EQ(log.Count("Units[2] (Id \"00007\"): \"TipColor\""), 1);
    // An unknown or empty id gives the same opaque black as an unreadable colour.
    EXPECT_EQ(Mgr().GetAnimalTipColor("12345"), black);
    EXPECT_EQ(Mgr().GetAnimalTipColor(""), black);

    // Only # followed by exactly six hex digits parses. "123456#" and "#12 456" have the right
    // length but fail on their characters, and the eight-digit form is refused.
    for (const char* bad : {"", "#", "#12345", "#1234567", "#GG0000", "123456#", "#12 456", "#12345678"}) {
        // An unlikely starting colour shows that a failed parse leaves the output as it was.
        engine::Color c{0.5f, 0.5f, 0.5f, 0.5f};
        EXPECT_FALSE(UnlockUnit::TryParseHtmlColor(bad, c)) << bad;
        EXPECT_EQ(c, (engine::Color{0.5f, 0.5f, 0.5f, 0.5f}));
    }
}

TEST_F(Unlocks, SpritesAreCachedEvenWhenMissing) {
    WriteFile("Sprites/Animal/AnimalsIcon/00005.png", PngHeader(64, 32));
    WriteFile("Sprites/Animal/AnimalsShadow/00010.png", PngHeader(16, 8));
    engine::LogCapture log;
    InitWith(Standard());
    // Every level unit's silhouette is loaded at start-up; icons wait.
    EXPECT_EQ(Mgr().ShadowSpritesDic().size(), 5u);
    EXPECT_TRUE(Mgr().SpritesDic().empty());
    const UnitSprite& shadow = Mgr().GetShadowSpriteById("00010");
    EXPECT_EQ(shadow.sprite, "Sprites/Animal/AnimalsShadow/00010");
    EXPECT_EQ(shadow.width, 16);
    EXPECT_TRUE(Mgr().GetShadowSpriteById("00005").Empty());

    const UnitSprite& icon = Mgr().GetSpriteById("00005");
    EXPECT_EQ(icon.sprite, "Sprites/Animal/AnimalsIcon/00005");
    EXPECT_EQ(icon.height, 32);
    // The reference is kept so that its address can be compared later; it must stay valid while
    // the cache is in use.
    const UnitSprite& missing = Mgr().GetSpriteById("00006");
    EXPECT_TRUE(missing.Empty());

    // The manager answers from its cache: a picture that turns up (or goes)
    // later changes nothing until the next Init.
    WriteFile("Sprites/Animal/AnimalsIcon/00006.png", PngHeader(4, 4));
    std::filesystem::remove(root_ + "/Sprites/Animal/AnimalsIcon/00005.png");
    // With the file gone and the engine's cache emptied, only the manager's own cache can still
    // give the width of 64.
    engine::Resources::ClearCache();
    log.Clear();
    EXPECT_EQ(&Mgr().GetSpriteById("00006"), &missing);
    EXPECT_TRUE(Mgr().GetSpriteById("00006").Empty());
    EXPECT_EQ(Mgr().GetSpriteById("00005").width, 64);
    // Asking again for the missing picture must not report it a second time.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Unlocks, UnusableUnitsAreLeftOutWithTheirLine) {
    engine::LogCapture log;
    InitWith({
        Unit("01003", kCoin, 0),  // Units[0], line 3: fine
        "42",                     // not an object
        "{\"UnlockType\": 10, \"UnitType\": 1, \"Value\": 0, \"TipColor\": \"#000000\"}",  // no Id
        Unit("2", kCoin, 0),                                   // the zoo needs an id above 2
        Unit("12a", kCoin, 0), Unit("99999999999", kCoin, 0),  // too big for the zoo's marker
        "{\"UnlockType\": 10, \"UnitType\": 1, \"Id\": 1005, \"Value\": 0, \"TipColor\": \"#000000\"}",
        Unit("01003", kLevel, 4),                                                         // repeats Units[0]
        Unit("00030", 3, 0),                                                              // neither kind
        "{\"UnitType\": 1, \"Id\": \"00031\", \"Value\": 0, \"TipColor\": \"#000000\"}",  // kind missing
        Unit("00032", kLevel, 0),  // a level unit needs a level
        "{\"UnlockType\": 1, \"UnitType\": 1, \"Id\": \"00033\", \"Value\": \"5\", \"TipColor\": "
        "\"#000000\"}",
        "{\"UnlockType\": 1, \"UnitType\": 2, \"Id\": \"00034\", \"Value\": 5, \"TipColor\": "
        "\"#000000\"}",                   // kept
        Unit("00035", kCoin, 0, "blue"),  // kept, black
    });
    std::vector<std::string> kept;
    for (const UnlockUnit& u : Mgr().UnlockInfo().Units) kept.push_back(u.Id);
    EXPECT_EQ(kept, (std::vector<std::string>{"01003", "00034", "00035"}));
    // (Lines about the level units' missing silhouettes come on top.)
    ASSERT_EQ(log.Count("Data/UnlockInfo: "), 13);
    for (int i = 1; i <= 13; ++i) {
        std::string where =
            "Data/UnlockInfo: line " + std::to_string(i + 3) + ": Units[" + std::to_string(i) + "]";
        EXPECT_EQ(log.Count(where), 1) << where;
    }
    // Units 1 to 11 are dropped; the last two are reported but kept.
    EXPECT_EQ(log.Count("skipped"), 11);
    // 00033 stands earlier in the catalogue and would have won this level, had its quoted "5" been
    // accepted as a number.
    EXPECT_EQ(Mgr().UnlockAnimalByPassLevel(5), "00034");
}

TEST_F(Unlocks, MissingOrBrokenCatalogueLeavesAnEmptyCollection) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
        const char* logged;
    };
    const Case cases[] = {
        {"missing", nullptr, "Data/UnlockInfo"},
        {"malformed", "{\n  \"Units\": [ {\"Id\": \"01003\" ,, ]\n}", "Data/UnlockInfo: line 2, column"},
        {"array root", "[]", "the root must be an object with a \"Units\" array"},
        {"units not an array", "{\"Units\": 5}", "whose \"Units\" is number"},
        {"no units", "{\"units\": []}", "whose \"Units\" is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is shared by the cases, so the last file must go, or the case without one
        // would read it.
        std::filesystem::remove(root_ + "/Data/UnlockInfo.json");
        if (c.text) WriteFile("Data/UnlockInfo.json", c.text);
        // Without this, Init could get the catalogue of the case before from the cache.
        engine::Resources::ClearCache();
        engine::PlayerPrefs::DeleteAll();
        engine::LogCapture log;
        Mgr().Init();
        // Exactly one line for each broken file, so a single cause is not reported again by later
        // steps of Init.
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count(c.logged), 1);
        EXPECT_TRUE(Mgr().UnlockInfo().Units.empty());
        // The starter is owned even when no catalogue entry describes it, so the saved progress
        // stays usable once a good file is back.
        EXPECT_EQ(Mgr().UnlockedId(), std::vector<std::string>{"01003"});
        EXPECT_EQ(Mgr().UnlockAnimalByPassLevel(2), "");
        EXPECT_EQ(Mgr().RandomUnlockAnimal(), "");
        EXPECT_EQ(Mgr().GetUnlockRolesIdForChest(), (std::array<std::string, 2>{"", ""}));
        EXPECT_EQ(Mgr().GetNearestAnimalUnlockUnitByLevel(1), nullptr);
        EXPECT_EQ(Mgr().GetAnimalsUnlockInfo(), (std::array<int, 2>{0, 0}));
        // An empty list counts as fully unlocked.
        EXPECT_TRUE(Mgr().AllAnimalsUnlocked(UnlockType::Level));
        EXPECT_EQ(P::UnlockedUnitId(), "01003");
    }
}

}  // namespace
