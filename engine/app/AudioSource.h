#pragma once
// An audio source on a node: a clip, a loop flag and a volume, played on the
// engine's sound (engine::Audio, which records every request for the dump).
//
// Play() uses the engine's one music voice: a second source that plays
// takes the voice over, and the first then no longer reads as playing. Short
// sounds go through PlayOneShot, which overlaps freely with everything.
//
// A source plays while its own enabled flag is on; it does not need a live
// node, so a process-wide manager may keep its sources on a node that
// belongs to no scene. Disabling a live source stops what it plays.
// Main thread only.
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace engine {

// A sound known by name, with the file behind it (empty: the device
// resolves the name itself).
struct AudioClip {
    std::string name;
    std::string file;
};

class AudioSource : public Component {
  public:
    const char* TypeName() const override { return "AudioSource"; }

    std::optional<AudioClip> clip;
    bool loop = false;

    // 0..1; values outside (and NaN) are clamped. Applies at once to a
    // playing clip.
    void SetVolume(float volume);
    float Volume() const { return volume_; }

    // Starts the clip from its beginning; nothing (one log line) without a
    // clip or while the source is disabled.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Plays a clip once at Volume() * volumeScale; a scale above 1 makes it
    // louder than the clip itself (the device decides how far that goes).
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);

    void OnDisable() override;

  private:
    float volume_ = 1.0f;
    bool playing_ = false;
};

}  // namespace engine
