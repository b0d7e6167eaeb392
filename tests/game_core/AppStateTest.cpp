#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "game/core/AppState.h"

using namespace pawtrove;

TEST(AppStateMinutes, CountsWholeMinutesAndDropsTheOverflow) {
    engine::PlayerPrefs::Install(nullptr);  // memory only
    engine::PlayerPrefs::DeleteAll();
    engine::Engine e;
    auto* app = e.GetScene().CreateNode("AppState")->AddComponent<AppState>();
    EXPECT_EQ(AppState::Current(), app);
    EXPECT_EQ(AppState::RecordedMinutes(), 0);

    // 59.9 s, then one step to 60.4 s: one minute, restarting from 0, not 0.4.
    app->GamePassedTime = 59.9f;
    app->AddPlayTime(0.5f);
    EXPECT_EQ(AppState::RecordedMinutes(), 1);
    EXPECT_FLOAT_EQ(app->GamePassedTime, 0.0f);

    // A minute of frames at time scale 0 counts nothing; at scale 1 it counts one.
    e.SetTimeScale(0);
    for (int i = 0; i < 3600; ++i) e.Frame(1.0f / 60);
    EXPECT_EQ(AppState::RecordedMinutes(), 1);
    e.SetTimeScale(1);
    for (int i = 0; i < 3601; ++i) e.Frame(1.0f / 60);
    EXPECT_EQ(AppState::RecordedMinutes(), 2);
    e.GetScene().Clear();
    EXPECT_EQ(AppState::Current(), nullptr);
    engine::PlayerPrefs::DeleteAll();
    engine::TweenManager::Main().KillAll();
}
