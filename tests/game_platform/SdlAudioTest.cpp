// The SDL_mixer device on SDL's dummy driver (no sound card needed): the
// volume mapping, bursts that outgrow the channel pool, the chunk cache,
// clip lookup by name, the music stream, and clips that are not there.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/backends/sdl/SdlAudio.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/resources/Resources.h"
#include "tools/sounds/SoundSynth.h"

namespace pawtrove::test {
namespace {

namespace fs = std::filesystem;

TEST(SdlAudioVolume, GameVolumeToMixerVolume) {
    // Unit volume is half the mixer's range, so the pop-ups' 2 is louder.
    const std::pair<float, int> cases[] = {{0.0f, 0},   {1.0f, 64}, {0.5f, 32}, {2.0f, 128},
                                           {3.0f, 128}, {-1.0f, 0}, {NAN, 0},   {INFINITY, 128}};
    for (auto [volume, mixer] : cases) EXPECT_EQ(engine::SdlAudio::MixerVolume(volume), mixer) << volume;
}

class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Globals::ResetAll();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string pattern = "/tmp/pawtrove-sdlaudio-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // A long tone, so every channel it starts is still busy when the
        // next one is asked for.
        sounds::Sound tone{"Hum", 22050, false, std::vector<int16_t>(22050 * 5)};
        for (size_t i = 0; i < tone.samples.size(); ++i)
            tone.samples[i] = int16_t(3000 * std::sin(double(i) * 0.05));
        fs::create_directories(fs::path(root_) / "Music");
        hum_ = root_ + "/Music/Hum.wav";
        std::ofstream(hum_, std::ios::binary) << sounds::WavBytes(tone);
        std::ofstream(root_ + "/Music/Broken.wav", std::ios::binary) << "RIFF not really";
        engine::Paths::SetAssetsDir(root_);
        if (!audio.Open()) GTEST_SKIP() << "SDL's dummy audio driver is not available here";
    }
    void TearDown() override {
        audio.Close();
        engine::Globals::ResetAll();
        std::error_code ec;
        fs::remove_all(root_, ec);
        engine::Log::SetEcho(true);
    }

    engine::SdlAudio audio;
    std::string root_, hum_;
};

TEST_F(SdlAudioTest, BurstsGrowThePoolThenStealTheOldestAndShareOneChunk) {
    EXPECT_EQ(audio.ChannelCount(), engine::SdlAudio::kInitialChannels);
    for (int i = 0; i < 40; ++i) audio.PlayEffect(hum_, 1.0f);
    EXPECT_EQ(audio.ChannelCount(), 2 * engine::SdlAudio::kInitialChannels);
    EXPECT_EQ(audio.StolenChannels(), 0);
    EXPECT_EQ(audio.CachedChunks(), 1);

    for (int i = 0; i < engine::SdlAudio::kMaxChannels; ++i) audio.PlayEffect(hum_, 2.0f);
    EXPECT_EQ(audio.ChannelCount(), engine::SdlAudio::kMaxChannels);
    EXPECT_EQ(audio.StolenChannels(), 40);
    EXPECT_EQ(audio.CachedChunks(), 1);
}

TEST_F(SdlAudioTest, ClipsAreFoundByFileResourcePathOrNameAndMissingOnesLogOnce) {
    engine::LogCapture log;
    audio.PlayEffect("Hum", 1.0f);        // a name in the folder Music
    audio.PlayEffect("Music/Hum", 1.0f);  // a resource path
    audio.PlayEffect(hum_, 1.0f);         // the file itself
    EXPECT_EQ(audio.CachedChunks(), 1);
    EXPECT_TRUE(log.Lines().empty());

    for (int i = 0; i < 3; ++i) {
        audio.PlayEffect("Nope", 1.0f);
        audio.PlayEffect("Broken", 1.0f);
        audio.PlayMusic("Nope", true, 1.0f);
    }
    EXPECT_EQ(log.Count("no audio clip Nope"), 1);
    EXPECT_EQ(log.Count("cannot decode"), 1);
    EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST_F(SdlAudioTest, MusicLoopsUntilStoppedAndNothingPlaysOnceClosed) {
    audio.PlayMusic("Hum", true, 1.0f);
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.MusicFile(), hum_);
    audio.SetMusicVolume(0.3f);
    audio.Pause(true);
    audio.Pause(false);
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());

    audio.Close();
    EXPECT_FALSE(audio.IsOpen());
    audio.PlayMusic("Hum", true, 1.0f);
    audio.PlayEffect("Hum", 1.0f);
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.CachedChunks(), 0);
}

}  // namespace
}  // namespace pawtrove::test
