#pragma once
// Game-facing sound: one looping music source and overlapping one-shot
// effects. Every request is also recorded (clip, game time) for the state
// dump, so a headless run shows what would have been heard.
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
    static void PlayEffect(const std::string& clip, float volume = 1.0f);
    static void PlayMusic(const std::string& clip, bool loop = true, float volume = 1.0f);
    static void StopMusic();
    static void SetMusicVolume(float volume);
    static float MusicVolume();
    static bool IsMusicPlaying();
    static const std::string& CurrentMusic();
    static const std::vector<SoundRecord>& Played();
    static void ClearRecord();
};

}  // namespace engine
