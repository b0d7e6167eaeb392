/*
 * Keeps the state of the music voice and a capped list of play requests, and passes sound calls on
 * to the device when one is set. The shared state is written before the device is called, so the
 * query methods answer from that state and give the same result with no device at all. Starting,
 * stopping and volume changes therefore have to go through here, or the queries and the device
 * would disagree.
 */
#include "engine/app/Audio.h"

#include "engine/core/Engine.h"
#include "engine/core/Globals.h"
#include "engine/platform/Backend.h"

namespace engine {

namespace {
// Set and cleared by the owner of the device (the application).
AudioDevice* g_device = nullptr;
struct Voices {
    std::vector<SoundRecord> played;
    std::string music;
    bool musicPlaying = false;
    float musicVolume = 1.0f;
};
Global<Voices> g_voices{"engine::Audio"};
// The record is for inspection, not a log of a week of play.
constexpr size_t kMaxRecords = 10000;

void Record(const std::string& clip, bool music, float volume) {
    // Once the list is full, new entries are dropped and the earliest ones stay. The sound itself
    // still goes to the device.
    if (g_voices->played.size() < kMaxRecords)
        g_voices->played.push_back({clip, Time::UnscaledNow(), music, volume});
}
}  // namespace

void Audio::SetDevice(AudioDevice* device) {
    g_device = device;
}

void Audio::PlayEffect(const std::string& clip, float volume, const std::string& file) {
    Record(clip, false, volume);
    if (g_device) g_device->PlayEffect(file.empty() ? clip : file, volume);
}

void Audio::PlayMusic(const std::string& clip, bool loop, float volume, const std::string& file) {
    Record(clip, true, volume);
    g_voices->music = clip;
    g_voices->musicPlaying = true;
    g_voices->musicVolume = volume;
    if (g_device) g_device->PlayMusic(file.empty() ? clip : file, loop, volume);
}

void Audio::StopMusic() {
    g_voices->musicPlaying = false;
    if (g_device) g_device->StopMusic();
}

void Audio::SetMusicVolume(float volume) {
    g_voices->musicVolume = volume;
    if (g_device) g_device->SetMusicVolume(volume);
}

float Audio::MusicVolume() {
    return g_voices->musicVolume;
}
bool Audio::IsMusicPlaying() {
    return g_voices->musicPlaying;
}
const std::string& Audio::CurrentMusic() {
    return g_voices->music;
}
const std::vector<SoundRecord>& Audio::Played() {
    return g_voices->played;
}
void Audio::ClearRecord() {
    g_voices->played.clear();
}

}  // namespace engine
