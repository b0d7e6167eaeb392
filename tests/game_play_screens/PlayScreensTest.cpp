// The play screens' own rules: what the play screen shows by level and by
// the end-of-level counts, the completion screen's word and face by share,
// the quick-time needle's rate and its one claim, the progress toward the
// next animal, and the back key on the play screen.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/device/Device.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Collider.h"
#include "engine/scene3d/Physics.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/collection/UnlockUnit.h"
#include "game/core/MessageMgr.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/economy/VideoQte.h"
#include "game/puzzle/BottomUnit.h"
#include "game/puzzle/PlayMgr.h"
#include "game/puzzle/board/CameraMgr.h"
#include "game/puzzle/board/SceneMgr.h"
#include "game/puzzle/screens/AnimalRewardInfo.h"
#include "game/puzzle/screens/ClaimByRate.h"
#include "game/puzzle/screens/PlayScreens.h"
#include "game/puzzle/screens/UICompleted.h"
#include "game/puzzle/screens/UIPlay.h"
#include "game/ui/LanguageMgr.h"
#include "game/ui/UILayer.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UITagType.h"
#include "services/ads/AdMediation.h"
#include "tests/support/ScreenBed.h"

namespace pawtrove {
namespace {

TEST(PlayScreenRules, SharesAreCountedExactlyAndTiesGoToThePlayer) {
    struct Case {
        int animals, plants, percent;
        bool playerMark;
    } cases[] = {
        {13, 12, 52, true},                                      // 0.52
        {1, 2, 34, false},                                       // 33.3 rounds up
        {3, 7, 30, false},                                       // exactly 30: no binary rounding up to 31
        {21, 9, 70, true},  {5, 5, 50, true},                    // a tie marks the player
        {30, 0, 100, true}, {0, 30, 0, false}, {0, 0, 0, true},  // nothing taken
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.animals) + " vs " + std::to_string(c.plants));
        EXPECT_EQ(UIPlay::SharePercent(c.animals, c.plants), c.percent);
        EXPECT_EQ(UIPlay::PlayerWins(c.animals, c.plants), c.playerMark);
    }
    EXPECT_FALSE(UIPlay::ShowsPaidControls(8));
    EXPECT_TRUE(UIPlay::ShowsPaidControls(9));
}

TEST(ResultRules, WordAndFaceFollowTheShareBands) {
    struct Case {
        int animals, plants;
        const char* word;
        std::vector<int> faces;
    } cases[] = {
        {13, 12, "Good", {0}},       // 0.52
        {5, 5, "Good", {0}},         // a tie is a win with the first face
        {18, 12, "Awesome", {1}},    // exactly 0.6
        {24, 11, "Awesome", {1}},    // 0.6857: still below 0.7
        {21, 9, "Perfect", {2, 3}},  // exactly 0.7
        {15, 5, "Perfect", {2, 3}},  // 0.75
        {17, 3, "Amazing", {2, 3}},  // 0.85
        {30, 0, "Amazing", {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.animals) + " vs " + std::to_string(c.plants));
        const int band = UICompleted::ShareBand(c.animals, c.plants);
        EXPECT_STREQ(UICompleted::CompletedWord(band), c.word);
        std::vector<int> faces = {UICompleted::FaceIndex(band, false)};
        if (UICompleted::FaceIndex(band, true) != faces[0])
            faces.push_back(UICompleted::FaceIndex(band, true));
        EXPECT_EQ(faces, c.faces);
    }
    // A 35-coin flight counts up 2 per coin; small rewards 1 per coin.
    EXPECT_EQ(UICompleted::CoinStep(35), 2);
    EXPECT_EQ(UICompleted::CoinStep(14), 1);
    EXPECT_EQ(UICompleted::CoinStep(105), 7);
    EXPECT_FLOAT_EQ(UICompleted::RootScale(720, 1280), 1.0f);
    EXPECT_NEAR(UICompleted::RootScale(1200, 1600), (1600.0f / 1200.0f) / 1.6666666f, 1e-5);
}

// In binary, 0.29 * 100 comes out just under 29, so cutting off the decimals would print 28%.
// Rounding to the nearest is no answer either, since 0.899 must still read 89%.
TEST(AnimalRewardInfoText, WholePercentagesDoNotLoseAPoint) {
    EXPECT_EQ(AnimalRewardInfo::PercentText(0.29), "29%");
    EXPECT_EQ(AnimalRewardInfo::PercentText(9.0 / 10.0), "90%");
    EXPECT_EQ(AnimalRewardInfo::PercentText(0.899), "89%");
    EXPECT_EQ(AnimalRewardInfo::PercentText(1.0), "100%");
}

// A real engine with the screen manager, the real play screen panel and a
// quick-time scale, stepped at 60 frames a second.
class PlayScreens : public test::ScreenBed {
  protected:
    void SetUp() override {
        engine::Globals::ResetAll();
        engine::Paths::SetAssetsDirs({PAWTROVE_TEST_DIR "/fixtures", PAWTROVE_SOURCE_DIR "/assets"});
        UIScreenRegistry::Clear();
        RegisterGameComponents();
        RegisterPlayScreens();
        eng.AddHook(engine::FramePhase::EndOfFrame, [] { engine::Device::EndFrame(); });
    }
    void TearDown() override {
        engine::Globals::ResetAll();
        UIScreenRegistry::Clear();
    }
    void Build() {
        root = AddScene("Scenes/PlayScreensScene");
        ASSERT_TRUE(root);
    }
    static engine::Node* PlayNode(const std::string& name) { return Object(UITagType::UIPlay, name); }
    // The scene without its loading screen, one frame on: the test opens the play screen.
    void BuildWithoutLoading() {
        UIScreenRegistry::Remove(UITagType::UIFirstLoad);
        Build();
        Frames(1);
    }
    // The completion panel's quick-time claim, the scene built and one frame run.
    struct QuickClaim {
        engine::Node* node = nullptr;
        ClaimByRate* claim = nullptr;
        VideoQte* qte = nullptr;
    };
    void BuildClaim(QuickClaim& parts) {
        Build();
        Frames(1);
        parts.node = root->Find("Claim");
        ASSERT_TRUE(parts.node);
        parts.claim = parts.node->GetComponent<ClaimByRate>();
        parts.qte = parts.node->GetComponent<VideoQte>();
        ASSERT_TRUE(parts.claim && parts.qte && parts.qte->QTEZhiZhen);
    }

    engine::LogCapture quiet;  // music, adverts and analytics are not part of these tests
    engine::Node* root = nullptr;
};

TEST_F(PlayScreens, ATileTapIsHeldBackByAPressedControlAClaimOrAnotherScreen) {
    BuildWithoutLoading();
    UIManager::ShowUI(UITagType::UIPlay);
    BottomUnit tile;
    struct Case {
        bool lock, enable;
        bool playOnTop;
        const char* why;
    } cases[] = {
        {true, true, true, "a 2D control is pressed"},
        {false, false, true, "a claim is being shown"},
        {false, true, false, "the play screen is not on top (UIUnlock)"},
        {false, true, true, "no board"},  // every gate open: it reaches for the board
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        BottomUnit::LockInClickUI = c.lock;
        BottomUnit::EnableClick = c.enable;
        if (!c.playOnTop) UIManager::UIStack.insert(UIManager::UIStack.begin(), UITagType::UIUnlock);
        std::string why;
        EXPECT_FALSE(tile.OnTouchReleased(why));
        EXPECT_EQ(why, c.why);
        if (!c.playOnTop) UIManager::UIStack.erase(UIManager::UIStack.begin());
    }
    BottomUnit::LockInClickUI = false;
    BottomUnit::EnableClick = true;
}

TEST_F(PlayScreens, ControlsShowByLevel) {
    struct Case {
        int level;
        bool paid, guide, rank;
    } cases[] = {
        {1, false, true, false}, {2, false, false, true}, {8, false, false, true}, {9, true, false, true}};
    BuildWithoutLoading();
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        PlayerPrefsManager::SetCurrentLevel(c.level);
        PlayMgr::Instance().PlayingLevel = c.level;
        UIManager::HideUI(UITagType::UIPlay);
        UIManager::ShowUI(UITagType::UIPlay);
        Frames(1);
        for (const char* name : {"GCoin", "UndoBtn", "SkipBtn", "AnimalsUnlockBtn", "AnimalsUnlockText"}) {
            ASSERT_TRUE(PlayNode(name)) << name;
            EXPECT_EQ(PlayNode(name)->ActiveSelf(), c.paid) << name;
        }
        EXPECT_TRUE(PlayNode("HintBtn")->ActiveSelf());
        EXPECT_TRUE(PlayNode("ExchangeBtn")->ActiveSelf());
        EXPECT_EQ(PlayNode("GameGuide")->ActiveSelf(), c.guide);
        EXPECT_EQ(PlayNode("RankBtn")->ActiveSelf(), c.rank);
        EXPECT_FALSE(PlayNode("AnimalsInfo")->ActiveSelf());
        EXPECT_EQ(PlayNode("LevelText")->GetComponent<engine::Text>()->text,
                  "Level " + std::to_string(c.level));
    }
}

// Stands in for the exit screen: counts how often it is opened.
class ExitStandIn : public UIBase {
  public:
    static inline int creates = 0, focuses = 0;
    void OnCreate(const std::string&) override {
        ++creates;
        ThisPanel = UIManager::Canvas->CreateChild("UIExit");
        PanelLayer = int(UILayer::High);
    }
    void OnFocused() override { ++focuses; }
    void OnRefocused() override {}
};

TEST_F(PlayScreens, BackKeyOpensTheExitScreenOnceAndOnlyFromTheTop) {
    // Static counters keep their values between tests, and also when this test is repeated in one
    // process.
    ExitStandIn::creates = ExitStandIn::focuses = 0;
    UIScreenRegistry::Remove(UITagType::UIFirstLoad);
    UIScreenRegistry::Register<ExitStandIn>(UITagType::UIExit);
    Build();
    Frames(1);
    UIManager::ShowUI(UITagType::UIPlay);
    Frames(1);
    auto back = [&] {
        // The press is noted first and takes effect in the frame that follows.
        engine::Device::PressBack();
        Frames(1);
    };
    back();
    EXPECT_EQ(UIManager::TopUI(), "UIExit");
    back();  // the exit screen is open: the play screen leaves it alone
    // Still 1 after two presses: the second found the exit screen on top and did not open or focus
    // it again.
    EXPECT_EQ(ExitStandIn::focuses, 1);
    UIManager::HideUI(UITagType::UIExit);
    Frames(1);
    back();
    EXPECT_EQ(ExitStandIn::focuses, 2);
    // Hiding keeps the instance, so the second opening adds a focus but no creation.
    EXPECT_EQ(ExitStandIn::creates, 1);
}

// Uses an engine and physics of its own, with no screens, since TileUnder needs only a camera, a
// point, the screen size and the colliders.
TEST(BottomUnitTouch, TheTileUnderAPointIsTheFrontFloorTile) {
    engine::Engine engine;
    engine::Physics physics{engine};
    engine::Node* cam = engine.GetScene().Add(std::make_unique<engine::Node>("Camera"));
    // From 10 units straight above the origin, the middle of a 720 x 1280 screen, pixel (360,
    // 640), looks at the tile at x = 0.
    cam->localPosition = {0, 10, 0};
    cam->localEuler = {90, 0, 0};  // looking straight down
    auto* camera = cam->AddComponent<engine::Camera>();
    auto addTile = [&](const char* name, float x, int layer) {
        engine::Node* n = engine.GetScene().Add(std::make_unique<engine::Node>(name));
        n->localPosition = {x, 0, 0};
        // The layer is what sets the two nodes apart. Both carry a BottomUnit and a collider of
        // the same size.
        n->layer = layer;
        n->AddComponent<engine::BoxCollider>()->size = {1, 0.2f, 1};
        return n->AddComponent<BottomUnit>();
    };
    BottomUnit* centre = addTile("Centre", 0, SceneMgr::kFloorLayer);
    addTile("NotFloor", 3, 0);
    // One frame lets the new nodes and colliders settle before the first ray is cast.
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(BottomUnit::TileUnder(*camera, {360, 640}, 720, 1280), centre);
    // A collider off the floor layer (a piece, a key) is not a tile; empty floor is nothing.
    const engine::Vec3 off = camera->WorldToScreenPoint({3, 0, 0}, 720, 1280);
    EXPECT_EQ(BottomUnit::TileUnder(*camera, {off.x, off.y}, 720, 1280), nullptr);
    // A screen of no size gives no tile instead of a division by zero.
    EXPECT_EQ(BottomUnit::TileUnder(*camera, {360, 640}, 0, 0), nullptr);
    // No frame runs between this and the check, so switching a tile off must take it out of the
    // picking at once.
    centre->GetNode()->SetActive(false);
    EXPECT_EQ(BottomUnit::TileUnder(*camera, {360, 640}, 720, 1280), nullptr);
}

TEST(VideoQteRate, AreasFromTheMiddleOut) {
    VideoQte qte;
    struct Case {
        float distance;
        int rate;
    } cases[] = {{0, 5},  {15, 5}, {15.01f, 4}, {20, 4}, {-20, 4},
                 {45, 4}, {75, 3}, {80, 2},     {95, 2}, {300, 2}};
    for (const Case& c : cases) EXPECT_EQ(qte.RateForDistance(c.distance), c.rate) << c.distance;
}

TEST_F(PlayScreens, NeedleStoppedAtKnownPlacesPaysThatRateOnce) {
    QuickClaim parts;
    ASSERT_NO_FATAL_FAILURE(BuildClaim(parts));
    auto [claimNode, claim, qte] = parts;
    std::vector<int> paid;
    claim->Init([&](int32_t rate) { paid.push_back(UICompleted::kBaseReward * rate); });

    // The needle starts in the middle and reaches an end in 1 s, easing in
    // and out, so half-way in time is half-way out (47.5 units: x3).
    struct Case {
        int frames;
        int rate;
    } cases[] = {{0, 5}, {60, 2}, {30, 3}, {90, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frames) + " frames");
        qte->QTEZhiZhen->localPosition = qte->MidPosition;
        claim->StartQte();
        Frames(c.frames);
        claim->Claim();
        ASSERT_FALSE(paid.empty());
        EXPECT_EQ(paid.back(), 35 * c.rate);
        EXPECT_EQ(claimNode->Find("ClaimBtn")->GetComponent<engine::Text>()->text,
                  "Claim x" + std::to_string(c.rate));
        // A second claim of the same swing pays nothing.
        const size_t before = paid.size();
        claim->Claim();
        EXPECT_EQ(paid.size(), before);
    }
    EXPECT_EQ(qte->MidPosition.y, 10);
}

TEST_F(PlayScreens, ClaimTextsComeFromTheTextTableInThePlayersLanguage) {
    LanguageMgr::Instance().LoadLanguage();
    QuickClaim parts;
    ASSERT_NO_FATAL_FAILURE(BuildClaim(parts));
    auto [claimNode, claim, qte] = parts;
    // Stopped in the middle: x5, with the number where each language puts it.
    struct Case {
        int language;
        const char* shown;
    } cases[] = {
        {10, "Claim x5"}, {15, "x5 holen"}, {30, "Забрать ×5"}, {22, "5倍で受け取る"}, {36, "รับ 5 เท่า"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("language " + std::to_string(c.language));
        PlayerPrefsManager::SetGameLanguage(c.language);
        qte->QTEZhiZhen->localPosition = qte->MidPosition;
        claim->StartQte();
        claim->Claim();
        EXPECT_EQ(claimNode->Find("ClaimBtn")->GetComponent<engine::Text>()->text, c.shown);
    }
    LanguageMgr::Instance().LanguageConfig = Languages{};
}

TEST_F(PlayScreens, AnimalBarGrowsTowardTheUnlockLevelAndOpensTheNoticeAtTheEnd) {
    Build();
    Frames(1);
    engine::Node* node = eng.GetScene().Add(std::make_unique<engine::Node>("Bar"));
    auto* fill = node->CreateChild("Fill")->AddComponent<engine::Image>();
    auto* text = node->CreateChild("Text")->AddComponent<engine::Text>();
    auto* info = node->AddComponent<AnimalRewardInfo>();
    info->AnimalBarRate = fill;
    info->AnimalBarText = text;
    std::vector<std::string> unlocked;
    MessageMgr::AddMsgListener("UnlockMessage", [&](const MessageKeyValue& kv) {
        if (kv.key == "UnlockId") unlocked.push_back(std::any_cast<std::string>(kv.value));
    });
    UnlockUnit unit;
    unit.Id = "01005";
    unit.Value = 10;
    struct Case {
        int level;
        const char* from;
        const char* to;
        bool notice;
    } cases[] = {{9, "80%", "90%", false}, {10, "90%", "100%", true}};
    engine::LogCapture log;  // the notice screen is not part of this test
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        unlocked.clear();
        PlayMgr::Instance().PlayingLevel = c.level;
        info->Init(unit);
        EXPECT_EQ(text->text, c.from);
        Frames(30);  // 0.5 s
        EXPECT_EQ(text->text, c.to);
        EXPECT_NEAR(fill->fillAmount, c.level / 10.0, 1e-6);
        EXPECT_EQ(unlocked, c.notice ? std::vector<std::string>{"01005"} : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace pawtrove

namespace pawtrove {
namespace {

// Where the play screen's controls land on real phone screens, against the
// board as its camera frames it and against the advert banner: nothing a
// finger needs may sit on the board or under the banner.
class PlayLayout : public PlayScreens {
  protected:
    struct Screen {
        int w, h;
    };
    // 9:16 (the test window and its big brother) and a tall 9:20 phone.
    static constexpr Screen kScreens[] = {{450, 800}, {720, 1280}, {1080, 2400}};
    // Levels 1, 2 and 5 are 5 x 6; the largest boards are 15 x 15 and 14 x 15.
    struct Board {
        int w, h;
    };
    static constexpr Board kBoards[] = {{5, 6}, {6, 6}, {14, 15}, {15, 15}};

    // The banner's stand-in keeps its record (ads.jsonl) in the data folder:
    // one of the test's own.
    void SetUp() override {
        PlayScreens::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "pawtrove-layout-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataDir_ = pattern;
        engine::Paths::SetDataDir(dataDir_);
    }
    void TearDown() override {
        PlayScreens::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    std::string dataDir_;

    void OnScreen(Screen s) {
        engine::Device::SetScreenSize(s.w, s.h);
        engine::Canvas::SetScreenSize(s.w, s.h);
    }
    // Opens the play screen on `level` with every side button that level can show.
    void OpenPlay(int level) {
        PlayerPrefsManager::SetCurrentLevel(level);
        PlayerPrefsManager::SetShowAnimalsIdle(1);
        PlayMgr::Instance().PlayingLevel = level;
        UIManager::HideUI(UITagType::UIPlay);
        UIManager::ShowUI(UITagType::UIPlay);
        Frames(2);
    }
    // A node's rect in screen pixels (top-left origin, y down).
    static engine::Rect PixelRect(engine::Node* node) {
        const engine::Rect r = engine::RectTransform::FrameOf(node).world;
        const engine::Canvas* canvas = UIManager::Canvas->GetComponent<engine::Canvas>();
        const engine::Vec2 a = canvas->CanvasToScreen({r.x, r.YMax()}),
                           b = canvas->CanvasToScreen({r.XMax(), r.y});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    // The board's floor and its frame of bars, as the board camera shows it
    // on the current screen: the box around its projected corners.
    engine::Rect BoardPixels(Board b) {
        if (!board) {
            board = eng.GetScene().Add(engine::Template::Instantiate("Scenes/Board"));
            Frames(1);
        }
        auto* cameras = board->GetComponent<CameraMgr>();
        cameras->SetCameraBySize(b.w, b.h);
        const engine::Camera* camera = cameras->BoardCamera();
        const int sw = engine::Device::ScreenWidth(), sh = engine::Device::ScreenHeight();
        const float hx = b.w / 2.0f + 0.2f, hz = b.h / 2.0f + 0.2f;  // the bars are 0.2 thick
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (float x : {-hx, hx})
            for (float z : {-hz, hz}) {
                const engine::Vec3 p = camera->WorldToScreenPoint({x, 0, z}, sw, sh);
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y),
                y1 = std::max(y1, p.y);
            }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    static std::string Str(const engine::Rect& r) {
        return "[" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + " " +
               std::to_string(int(r.w)) + " x " + std::to_string(int(r.h)) + "]";
    }
    engine::Node* board = nullptr;
};

TEST_F(PlayLayout, SideButtonsStayOffTheBoardAndOnTheScreen) {
    BuildWithoutLoading();
    for (Screen s : kScreens) {
        OnScreen(s);
        // Level 2 brings the rank button alone; from 9 all three share the row.
        for (int level : {2, 9}) {
            OpenPlay(level);
            // Side by side, never one over another (the zoo button is wider).
            std::vector<engine::Rect> row;
            for (const char* name : {"RankBtn", "IdleBtn", "AnimalsUnlockBtn"})
                if (engine::Node* n = PlayNode(name); n && n->ActiveInHierarchy())
                    row.push_back(PixelRect(n));
            for (size_t i = 0; i + 1 < row.size(); ++i)
                EXPECT_LT(row[i].XMax(), row[i + 1].x) << Str(row[i]) << " runs into " << Str(row[i + 1]);
            for (Board b : kBoards) {
                const engine::Rect boardRect = BoardPixels(b);
                for (const char* name : {"RankBtn", "IdleBtn", "AnimalsUnlockBtn", "AnimalsUnlockText"}) {
                    engine::Node* n = PlayNode(name);
                    ASSERT_TRUE(n) << name;
                    if (!n->ActiveInHierarchy()) continue;
                    SCOPED_TRACE(std::string(name) + " on " + std::to_string(s.w) + "x" +
                                 std::to_string(s.h) + ", level " + std::to_string(level) + ", board " +
                                 std::to_string(b.w) + "x" + std::to_string(b.h));
                    const engine::Rect r = PixelRect(n);
                    EXPECT_FALSE(r.Overlaps(boardRect)) << Str(r) << " on the board " << Str(boardRect);
                    EXPECT_TRUE(r.x >= 0 && r.XMax() <= float(s.w)) << Str(r);
                }
            }
        }
    }
}

TEST_F(PlayLayout, BottomBarStandsOnTheBannerAndClearsTheBoard) {
    BuildWithoutLoading();
    services::AdMediation::CreateBanner("banner", services::BannerPosition::BottomCenter);
    for (Screen s : kScreens) {
        OnScreen(s);
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        OpenPlay(9);  // every bottom button shows
        const char* labels[] = {"HintBtn/Price", "UndoBtn/Price", "SkipBtn/Price", "ExchangeBtn/Caption"};
        auto lowest = [&] {
            float y = 0;
            for (const char* path : labels) {
                engine::Node* n = PlayNode("Root")->Find(std::string("BottomBar/") + path);
                EXPECT_TRUE(n && n->ActiveInHierarchy()) << path;
                if (n) y = std::max(y, PixelRect(n).YMax());
            }
            return y;
        };
        services::AdMediation::ShowBanner("banner");
        Frames(1);
        engine::Node* strip = services::AdMediation::BannerStrip();
        ASSERT_TRUE(strip && strip->ActiveInHierarchy());
        const engine::Rect banner = [&] {
            const engine::Rect r = engine::RectTransform::FrameOf(strip->Child(0)).world;
            const engine::Canvas* c = strip->GetComponent<engine::Canvas>();
            const engine::Vec2 a = c->CanvasToScreen({r.x, r.YMax()}), b = c->CanvasToScreen({r.XMax(), r.y});
            return engine::Rect{a.x, a.y, b.x - a.x, b.y - a.y};
        }();
        EXPECT_NEAR(banner.YMax(), float(s.h), 1.0f);
        EXPECT_LE(lowest(), banner.y + 0.5f) << "a price or caption under the banner at " << Str(banner);
        // Lifted, the buttons still keep off every board.
        for (Board b : kBoards) {
            const engine::Rect boardRect = BoardPixels(b);
            for (const char* name : {"HintBtn", "UndoBtn", "SkipBtn", "ExchangeBtn"})
                EXPECT_FALSE(PixelRect(PlayNode(name)).Overlaps(boardRect))
                    << name << " " << Str(PixelRect(PlayNode(name))) << " on the board " << b.w << "x" << b.h
                    << " " << Str(boardRect);
        }
        // Without a banner the bar goes back down to the edge.
        services::AdMediation::HideBanner("banner");
        Frames(1);
        EXPECT_GT(lowest(), banner.y + 0.5f * banner.h);
        EXPECT_LE(lowest(), float(s.h));
    }
}

TEST_F(PlayLayout, GuideTextLeavesTheSharesAndTheBoardInView) {
    BuildWithoutLoading();
    for (Screen s : kScreens) {
        OnScreen(s);
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        OpenPlay(1);
        Frames(70);  // the hand and the text have slid home
        UIBase* play = UIManager::GetUI(UITagType::UIPlay);
        static_cast<UIPlay*>(play)->ShowPAInfo();
        Frames(1);
        engine::Node* tip = PlayNode("GameGuide")->Find("TextTip");
        ASSERT_TRUE(tip && tip->ActiveInHierarchy());
        const engine::Rect tipRect = PixelRect(tip);
        for (const char* name : {"AnimalsInfo", "PlantsInfo"}) {
            ASSERT_TRUE(PlayNode(name)->ActiveInHierarchy()) << name;
            EXPECT_FALSE(tipRect.Overlaps(PixelRect(PlayNode(name))))
                << name << " " << Str(PixelRect(PlayNode(name))) << " under the tip " << Str(tipRect);
        }
        // The bar's end icons, above the shares, stay whole on the narrowest canvas.
        for (const char* name : {"AnimalsContent", "PlantContent"}) {
            const engine::Rect r = PixelRect(PlayNode(name));
            EXPECT_TRUE(r.x >= 0 && r.XMax() <= float(s.w)) << name << " " << Str(r);
        }
        const engine::Rect boardRect = BoardPixels({5, 6});
        EXPECT_FALSE(tipRect.Overlaps(boardRect)) << Str(tipRect) << " on the board " << Str(boardRect);
        for (const char* name : {"HintBtn", "ExchangeBtn"})
            EXPECT_FALSE(tipRect.Overlaps(PixelRect(PlayNode(name)))) << name;
    }
}

}  // namespace
}  // namespace pawtrove
