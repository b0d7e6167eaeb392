#include "engine/app/Audio.h"

#include "engine/core/Engine.h"
#include "engine/platform/Backend.h"

namespace engine {

namespace {
AudioDevice* g_device = nullptr;
std::vector<SoundRecord> g_played;
std::string g_music;
bool g_musicPlaying = false;
float g_musicVolume = 1.0f;
// The record is for inspection, not a log of a week of play.
constexpr size_t kMaxRecords = 10000;

void Record(const std::string& clip, bool music, float volume) {
    if (g_played.size() < kMaxRecords) g_played.push_back({clip, Time::UnscaledNow(), music, volume});
}
}  // namespace

void Audio::SetDevice(AudioDevice* device) { g_device = device; }

void Audio::PlayEffect(const std::string& clip, float volume, const std::string& file) {
    Record(clip, false, volume);
    if (g_device) g_device->PlayEffect(file.empty() ? clip : file, volume);
}

void Audio::PlayMusic(const std::string& clip, bool loop, float volume, const std::string& file) {
    Record(clip, true, volume);
    g_music = clip;
    g_musicPlaying = true;
    g_musicVolume = volume;
    if (g_device) g_device->PlayMusic(file.empty() ? clip : file, loop, volume);
}

void Audio::StopMusic() {
    g_musicPlaying = false;
    if (g_device) g_device->StopMusic();
}

void Audio::SetMusicVolume(float volume) {
    g_musicVolume = volume;
    if (g_device) g_device->SetMusicVolume(volume);
}

float Audio::MusicVolume() { return g_musicVolume; }
bool Audio::IsMusicPlaying() { return g_musicPlaying; }
const std::string& Audio::CurrentMusic() { return g_music; }
const std::vector<SoundRecord>& Audio::Played() { return g_played; }
void Audio::ClearRecord() { g_played.clear(); }

void Audio::ResetForTests() {
    g_played.clear();
    g_music.clear();
    g_musicPlaying = false;
    g_musicVolume = 1.0f;
}

}  // namespace engine
