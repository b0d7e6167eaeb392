#pragma once
// Game-facing sound: one looping music voice and overlapping one-shot
// effects. Every request is also recorded (clip, game time) for the state
// dump, so a headless run shows what would have been heard.
//
// The clip is the name the game knows a sound by ("click", "Game_Bgm"); that
// name is what the record keeps. When the caller knows the file behind the
// clip it passes it too and the device is handed the file; otherwise the
// device gets the clip as given and resolves it itself.
#include <string>
#include <vector>

namespace engine {

class AudioDevice;

struct SoundRecord {
    std::string clip;
    double time;
    bool music;
    float volume;
};

class Audio {
  public:
    static void SetDevice(AudioDevice* device);
    static void PlayEffect(const std::string& clip, float volume = 1.0f, const std::string& file = {});
    static void PlayMusic(const std::string& clip, bool loop = true, float volume = 1.0f,
                          const std::string& file = {});
    static void StopMusic();
    static void SetMusicVolume(float volume);
    static float MusicVolume();
    static bool IsMusicPlaying();
    // The last clip started on the music voice (kept after it stops).
    static const std::string& CurrentMusic();
    static const std::vector<SoundRecord>& Played();
    // Empties the record; the music voice's state stays (Globals::ResetAll
    // forgets both).
    static void ClearRecord();
};

}  // namespace engine
