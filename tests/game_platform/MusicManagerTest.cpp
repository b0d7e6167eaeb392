// The sound manager: its clip table, the player's and the remote switches,
// tracks that must not restart, the music source switched off and on, and
// content errors. A recording device stands in for the sound card.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Audio.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/platform/Backend.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/platform/MusicManager.h"
#include "services/analytics/RemoteConfig.h"
#include "tests/support/TempDir.h"

namespace pawtrove::test {
namespace {

namespace fs = std::filesystem;

// What reached the sound card, in order.
struct RecordingDevice : engine::AudioDevice {
    std::vector<std::string> calls;
    void PlayMusic(const std::string& clip, bool loop, float volume) override {
        calls.push_back("music " + clip + (loop ? " loop " : " once ") + std::to_string(volume));
    }
    void StopMusic() override { calls.push_back("stop"); }
    void SetMusicVolume(float volume) override { calls.push_back("volume " + std::to_string(volume)); }
    void PlayEffect(const std::string& clip, float volume) override {
        calls.push_back("effect " + clip + " " + std::to_string(volume));
    }
};

class MusicManagerTest : public FolderTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(FolderTest::SetUp());
        // The headless device never opens a file, so empty clips will do.
        for (const char* name :
             {"Game_Bgm.wav", "NurturanceBgMusic.ogg", "click.wav", "PopOpen.wav", "notes.txt"})
            Touch("assets/Music/" + std::string(name));
        Relaunch({root_ + "/assets"});
    }
    void TearDown() override {
        engine::Audio::SetDevice(nullptr);
        FolderTest::TearDown();
    }

    void Touch(const std::string& relative) {
        const fs::path file = fs::path(root_) / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file).put('\0');
    }
    std::string File(const std::string& relative) const { return (fs::path(root_) / relative).string(); }

    // Clip names of the dump's sound record, music ones marked "~".
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (const auto& s : engine::Audio::Played()) out.push_back((s.music ? "~" : "") + s.clip);
        return out;
    }

    // A fresh process over these resource roots: the manager is made anew
    // from their clips at its first use.
    void Relaunch(std::vector<std::string> roots) {
        engine::Globals::ResetAll();
        // The remote-configuration stand-in keeps its record in the data directory.
        engine::Paths::SetDataDir(root_);
        engine::Paths::SetAssetsDirs(std::move(roots));
        engine::Audio::SetDevice(&device);
    }

    MusicManager& Music() { return MusicManager::Instance(); }

    RecordingDevice device;
};

using Names = std::vector<std::string>;

TEST_F(MusicManagerTest, ClipTableHoldsEveryAudioFileOfTheFolderByNameFirstRootWinning) {
    // A second root (the build's generated sounds) adds clips; a clip of the
    // same name in the first root replaces the generated one.
    Touch("generated/Music/click.wav");
    Touch("generated/Music/Win.wav");
    Relaunch({root_ + "/assets", root_ + "/generated"});

    Names names;
    for (const auto& [name, clip] : Music().AllMusic) {
        names.push_back(name);
        EXPECT_EQ(clip.name, name);
    }
    EXPECT_EQ(names, (Names{"Game_Bgm", "NurturanceBgMusic", "PopOpen", "Win", "click"}));
    EXPECT_EQ(Music().AllMusic["click"].file, File("assets/Music/click.wav"));
    EXPECT_EQ(Music().AllMusic["Win"].file, File("generated/Music/Win.wav"));

    // The node lives outside any scene and carries the two sources.
    ASSERT_TRUE(Music().MusicControll);
    EXPECT_EQ(Music().MusicControll->Name(), "MusicControll");
    EXPECT_EQ(Music().MusicControll->GetScene(), nullptr);
    EXPECT_EQ(Music().MusicClip->GetNode(), Music().MusicControll.get());
    EXPECT_EQ(Music().ShotClip->GetNode(), Music().MusicControll.get());
    EXPECT_NE(Music().MusicClip, Music().ShotClip);
    EXPECT_EQ(&MusicManager::Instance(), &MusicManager::Instance());
}

TEST_F(MusicManagerTest, SameTrackTwiceDoesNotRestartAndAnotherTrackTakesOver) {
    Music().PlayBgMusic("Game_Bgm");
    Music().PlayBgMusic("Game_Bgm");
    EXPECT_EQ(Played(), (Names{"~Game_Bgm"}));
    // The device gets the file behind the clip, looping at volume 1.
    EXPECT_EQ(device.calls, (Names{"music " + File("assets/Music/Game_Bgm.wav") + " loop 1.000000"}));
    EXPECT_TRUE(Music().MusicClip->IsPlaying());

    // A fade took the volume down; the zoo's track starts at full volume.
    Music().SetMusicVolumn(0.25f);
    Music().PlayBgMusic("NurturanceBgMusic");
    Music().PlayBgMusic("Game_Bgm");
    EXPECT_EQ(Played(), (Names{"~Game_Bgm", "~NurturanceBgMusic", "~Game_Bgm"}));
    EXPECT_FLOAT_EQ(engine::Audio::MusicVolume(), 1.0f);
    EXPECT_EQ(engine::Audio::CurrentMusic(), "Game_Bgm");
}

TEST_F(MusicManagerTest, BackgroundMusicNeedsBothThePlayersAndTheRemoteSwitch) {
    struct Case {
        const char* stored;  // nullptr: never written (reads 1)
        const char* remote;  // nullptr: no remote value
        bool plays;
    };
    const Case cases[] = {
        {nullptr, nullptr, true}, {"1", "1", true},  {"0", "1", false},
        {"1", "0", false},        {"0", "0", false}, {"2", "1", false},  // only exactly 1 means on
    };
    for (const Case& c : cases) {
        Relaunch({root_ + "/assets"});
        if (c.stored) PlayerPrefsManager::SetMusic(std::stoi(c.stored));
        if (c.remote) services::RemoteConfig::SetDefaultsAsync({{"cfg_music_enable", c.remote}});

        Music().PlayBgMusic("Game_Bgm");
        SCOPED_TRACE(std::string("stored ") + (c.stored ? c.stored : "-") + " remote " +
                     (c.remote ? c.remote : "-"));
        EXPECT_EQ(engine::Audio::IsMusicPlaying(), c.plays);
        EXPECT_EQ(Played().size(), c.plays ? 1u : 0u);
        // A refused track is not even loaded, so turning music on later starts it.
        EXPECT_EQ(Music().MusicClip->clip.has_value(), c.plays);
    }
}

TEST_F(MusicManagerTest, EffectsFollowTheSoundSwitchWhateverTheVolume) {
    for (int sound : {0, 2, 1}) {
        engine::Audio::ClearRecord();
        PlayerPrefsManager::SetSound(sound);
        for (float volume : {0.0f, 1.0f, 2.0f}) Music().PlayShotMusic("click", volume);
        SCOPED_TRACE("Sound " + std::to_string(sound));
        if (sound != 1) {
            EXPECT_TRUE(Played().empty());
            continue;
        }
        // Overlapping one-shots, each with its own volume (2 = louder than the clip).
        ASSERT_EQ(Played(), (Names{"click", "click", "click"}));
        EXPECT_FLOAT_EQ(engine::Audio::Played()[0].volume, 0.0f);
        EXPECT_FLOAT_EQ(engine::Audio::Played()[2].volume, 2.0f);
    }
    // Effects never touch the music voice.
    EXPECT_FALSE(engine::Audio::IsMusicPlaying());
    EXPECT_EQ(device.calls.back(), "effect " + File("assets/Music/click.wav") + " 2.000000");
}

TEST_F(MusicManagerTest, UnknownClipLogsOnceAndPlaysNothing) {
    engine::LogCapture log;
    Music().PlayBgMusic("Game_Bgm");
    for (int i = 0; i < 3; ++i) {
        Music().PlayShotMusic("Applause", 1);
        Music().PlayBgMusic("Polka");
    }
    EXPECT_EQ(log.Count("\"Applause\""), 1);
    EXPECT_EQ(log.Count("\"Polka\""), 1);
    // The notes.txt beside the clips is no clip either.
    Music().PlayShotMusic("notes", 1);
    EXPECT_EQ(log.Count("\"notes\""), 1);
    // The track that played keeps playing.
    EXPECT_EQ(Played(), (Names{"~Game_Bgm"}));
    EXPECT_EQ(engine::Audio::CurrentMusic(), "Game_Bgm");
    EXPECT_TRUE(engine::Audio::IsMusicPlaying());
}

TEST_F(MusicManagerTest, MusicSourceSwitchedOffHoldsNewTracksUntilSwitchedOn) {
    Music().PlayBgMusic("Game_Bgm");
    Music().MusicState(false);
    EXPECT_FALSE(engine::Audio::IsMusicPlaying());
    EXPECT_FALSE(Music().MusicClip->IsPlaying());

    // While off, a new track is loaded but stays silent.
    Music().PlayBgMusic("NurturanceBgMusic");
    EXPECT_EQ(Played(), (Names{"~Game_Bgm"}));
    EXPECT_FALSE(engine::Audio::IsMusicPlaying());

    Music().MusicState(true);
    EXPECT_EQ(Played(), (Names{"~Game_Bgm", "~NurturanceBgMusic"}));
    EXPECT_TRUE(Music().MusicClip->IsPlaying());
    // Switching on again while it plays does not restart it.
    Music().MusicState(true);
    EXPECT_EQ(Played().size(), 2u);

    // Turning the player's switch off stops nothing by itself.
    PlayerPrefsManager::SetMusic(0);
    EXPECT_TRUE(engine::Audio::IsMusicPlaying());

    // Effects do not care about the music source.
    Music().MusicState(false);
    Music().PlayShotMusic("click", 1);
    EXPECT_EQ(Played().back(), "click");
}

TEST_F(MusicManagerTest, SwitchingOnWithNothingLoadedPlaysNothing) {
    engine::LogCapture log;
    Music().MusicState(false);
    Music().MusicState(true);
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(device.calls.empty());
}

TEST_F(MusicManagerTest, MusicVolumeIsClampedAndReachesThePlayingTrack) {
    Music().PlayBgMusic("Game_Bgm");
    const std::pair<float, float> cases[] = {
        {0.5f, 0.5f}, {0.0f, 0.0f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {0.65f, 0.65f}};
    for (auto [asked, expected] : cases) {
        Music().SetMusicVolumn(asked);
        EXPECT_FLOAT_EQ(Music().MusicClip->Volume(), expected) << asked;
        EXPECT_FLOAT_EQ(engine::Audio::MusicVolume(), expected) << asked;
    }
    EXPECT_EQ(device.calls.back(), "volume 0.650000");

    // Set while the source is off: kept for when the track plays again,
    // nothing sent to the card meanwhile.
    Music().MusicState(false);
    device.calls.clear();
    Music().SetMusicVolumn(0.3f);
    EXPECT_TRUE(device.calls.empty());
    Music().MusicState(true);
    EXPECT_EQ(device.calls.back(), "music " + File("assets/Music/Game_Bgm.wav") + " loop 0.300000");
}

}  // namespace
}  // namespace pawtrove::test
