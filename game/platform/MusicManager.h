#pragma once
// Background music and short effects by clip name, honouring the player's
// switches. Lazily created on first use and kept for the life of the
// process: its node "MusicControll" belongs to no scene (so no screen or
// scene change takes it away, and it never shows in the scene tree) and
// carries the two sources, MusicClip (the looping background track) and
// ShotClip (one-shot effects, which overlap freely).
//
// Clips are every audio resource in the folder "Music", keyed by file name
// without extension, read once when the manager is created. A name that is
// not there is a content error: one log line, and nothing plays.
// Main thread only.
#include <map>
#include <memory>
#include <string>

#include "engine/app/AudioSource.h"
#include "engine/core/Globals.h"
#include "engine/core/Node.h"

namespace pawtrove {

class MusicManager : public engine::Singleton<MusicManager> {
  public:
    explicit MusicManager(Key key);

    // Starts a background track: nothing while Music() reads false (the
    // player's or the remote switch is off), nothing when the source already
    // holds this clip (the track keeps playing), else the clip is loaded
    // looping at volume 1 and starts if the source is enabled.
    void PlayBgMusic(const std::string& MusicName);
    // Plays an effect once at the given scale (1 = the clip's own volume)
    // while the "Sound" switch is 1.
    void PlayShotMusic(const std::string& ShotName, float volumn = 1.0f);
    // Enables or disables the music source; enabling starts its clip again
    // (unless it is still playing), disabling stops it.
    void MusicState(bool Open);
    // The music source's volume, 0..1 (the zoo fades go through here).
    void SetMusicVolumn(float v);

    std::unique_ptr<engine::Node> MusicControll;
    engine::AudioSource* MusicClip = nullptr;
    engine::AudioSource* ShotClip = nullptr;
    std::map<std::string, engine::AudioClip> AllMusic;

  private:
    const engine::AudioClip* Find(const std::string& name) const;
};

}  // namespace pawtrove
