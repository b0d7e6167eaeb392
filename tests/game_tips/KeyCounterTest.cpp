// The key counter on the play screen: one full or empty slot per key, a
// damaged saved count shown within 0 .. 3, and a place in the top bar that
// keeps clear of the other controls on phones and tablets.
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "tests/game_tips/TipsBed.h"

namespace pawtrove::test {
namespace {

class KeyCounterTest : public TipsBed {
  protected:
    static engine::Node* Counter() { return Node(UITagType::UIPlay, "Root/TopBar/KeyCounter"); }
    // "F" for a full slot, "e" for an empty one; "?" where the rows disagree.
    static std::string Slots() {
        engine::Node* gray = Counter()->Find("GrayKeyContent");
        engine::Node* light = Counter()->Find("LightKeyContent");
        std::string out;
        for (int i = 0; i < 3; ++i) {
            const bool full = light->Child(i)->ActiveInHierarchy(),
                       empty = gray->Child(i)->ActiveInHierarchy();
            out += full == empty ? '?' : full ? 'F' : 'e';
        }
        return out;
    }
};

TEST_F(KeyCounterTest, ShowsTheHeldKeysAndFollowsThem) {
    PlayerPrefsManager::SetGoldKeyCount(2);
    OpenPlay(3);
    ASSERT_TRUE(Counter() && Counter()->ActiveInHierarchy());
    EXPECT_EQ(Slots(), "FFe") << "taken when the screen opens";
    const std::pair<int, const char*> cases[] = {{0, "eee"}, {1, "Fee"}, {3, "FFF"}, {2, "FFe"}};
    for (auto [keys, shown] : cases) {
        PlayerPrefsManager::SetGoldKeyCount(keys);  // a key picked up, a chest opened, an animal bought
        Frame();
        EXPECT_EQ(Slots(), shown) << keys << " keys";
    }
}

TEST_F(KeyCounterTest, ADamagedSavedCountShowsWithinTheSlotsWithOneLogLine) {
    const std::pair<int, const char*> cases[] = {{-4, "eee"}, {1000000, "FFF"}};
    for (auto [saved, shown] : cases) {
        SCOPED_TRACE(saved);
        PlayerPrefsManager::SetPlayerCoin(640);
        PlayerPrefsManager::SetCurrentLevel(12);
        engine::PlayerPrefs::SetInt("GoldKeyCount", saved);
        engine::LogCapture log;
        OpenPlay(12);
        Frames(30);
        EXPECT_EQ(Slots(), shown);
        EXPECT_EQ(log.Count("GoldKeyCount"), 1);
        // The rest of the save is as it was.
        EXPECT_EQ(PlayerPrefsManager::PlayerCoin(), 640);
        EXPECT_EQ(PlayerPrefsManager::CurrentLevel(), 12);
    }
}

TEST_F(KeyCounterTest, SitsInTheTopBarClearOfTheOtherControls) {
    struct Screen {
        int w, h;
    };
    const Screen screens[] = {{450, 800}, {1080, 2400}, {768, 1024}, {1024, 768}};
    PlayerPrefsManager::SetGoldKeyCount(1);
    for (Screen s : screens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        engine::Device::SetScreenSize(s.w, s.h);
        engine::Canvas::SetScreenSize(s.w, s.h);
        OpenPlay(9);  // every control of the top shows
        const engine::Rect counter = engine::RectTransform::FrameOf(Counter()).world;
        const engine::Vec2 canvas = UIManager::Canvas->GetComponent<engine::Canvas>()->Size();
        EXPECT_TRUE(counter.x >= 0 && counter.XMax() <= canvas.x && counter.y >= 0 &&
                    counter.YMax() <= canvas.y);
        for (const char* name : {"GCoin", "SetBtn", "LevelText", "AnimalsContent", "PlantContent",
                                 "AnimalsSlider", "RankBtn", "IdleBtn", "AnimalsUnlockBtn"}) {
            engine::Node* other = Object(UITagType::UIPlay, name);
            ASSERT_TRUE(other) << name;
            if (!other->ActiveInHierarchy()) continue;
            EXPECT_FALSE(counter.Overlaps(engine::RectTransform::FrameOf(other).world)) << name;
        }
        EXPECT_FALSE(counter.Overlaps(
            engine::RectTransform::FrameOf(Object(UITagType::UIPlay, "LevelText")->Parent()).world))
            << "on the level ribbon";
    }
}

}  // namespace
}  // namespace pawtrove::test
