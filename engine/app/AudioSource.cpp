/*
 * Turns calls on one source into requests to the shared music voice, or into one-shot effects. The
 * source's own flag only says that it started a clip. Whether that clip still holds the voice is
 * worked out from Audio's state, and Stop and SetVolume touch the voice only when it does.
 */
#include "engine/app/AudioSource.h"

#include <cmath>

#include "engine/app/Audio.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
float Clamp01(float v) {
    if (!(v > 0.0f)) return 0.0f;  // NaN lands here too
    return v > 1.0f ? 1.0f : v;
}
}  // namespace

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    if (IsPlaying()) Audio::SetMusicVolume(volume_);
}

void AudioSource::Play() {
    if (!clip) {
        Log::Info("AudioSource: Play without a clip is ignored");
        return;
    }
    if (!Enabled()) {
        Log::Info("AudioSource: cannot play " + clip->name + " on a disabled source");
        return;
    }
    Audio::PlayMusic(clip->name, loop, volume_, clip->file);
    playing_ = true;
}

void AudioSource::Stop() {
    // Only stop the voice while it is still ours: another source may have
    // taken it over since.
    if (IsPlaying()) Audio::StopMusic();
    playing_ = false;
}

bool AudioSource::IsPlaying() const {
    // The flag alone is not enough: another source can take the voice without clearing it here,
    // and only the clip name then differs.
    return playing_ && clip && Audio::IsMusicPlaying() && Audio::CurrentMusic() == clip->name;
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!Enabled()) {
        Log::Info("AudioSource: cannot play " + oneShot.name + " on a disabled source");
        return;
    }
    // A NaN, infinite or negative scale becomes 0. Large scales are kept: volume 0.5 with scale 3
    // gives 1.5.
    const float scale = std::isfinite(volumeScale) && volumeScale > 0.0f ? volumeScale : 0.0f;
    Audio::PlayEffect(oneShot.name, volume_ * scale, oneShot.file);
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
