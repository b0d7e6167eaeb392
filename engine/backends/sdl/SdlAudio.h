#pragma once
// The sound card through SDL_mixer: 44.1 kHz stereo, a pool of effect
// channels that grows when a burst fills it (and steals the longest-playing
// effect once it is at its cap), a chunk cache by file, and one looping
// music stream.
//
// Volumes: 0..1 is the game's range, and the game also asks for 2 on a few
// pop-ups ("louder than the clip"). Unit volume therefore maps to half of
// MIX_MAX_VOLUME, so 2 really is twice as loud without clipping the clip's
// samples; anything above 2 is held at the mixer's maximum. Music uses the
// same unit, so the balance between music and effects is the one the clips
// were made with.
//
// Clips: the string the engine hands over is a file path when the caller
// knew it, else a resource path ("Music/click") or a bare clip name, looked
// up in the resource folder "Music". A clip that cannot be found or decoded
// logs one line (once per clip) and plays nothing.
//
// Create it, call Open(); when Open() returns false (no audio device, as
// under Xvfb or on CI) the game runs without sound: keep using the headless
// device instead. Main thread only. No mixer callback is installed, so the
// mixer is never re-entered from its own thread.
#include <map>
#include <set>
#include <string>

#include "engine/platform/Backend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlAudio : public AudioDevice {
  public:
    static constexpr int kInitialChannels = 32;
    static constexpr int kMaxChannels = 256;
    static constexpr int kFrequency = 44100;

    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the audio device; false (with one log line) when there is none.
    bool Open();
    void Close();
    bool IsOpen() const { return open_; }

    void PlayMusic(const std::string& clip, bool loop, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void PlayEffect(const std::string& clip, float volume) override;

    // Pauses and resumes everything (the application losing focus).
    void Pause(bool paused) override;

    // For tests and the dump.
    int ChannelCount() const { return channels_; }
    int CachedChunks() const { return int(chunks_.size()); }
    int StolenChannels() const { return stolen_; }
    const std::string& MusicFile() const { return musicFile_; }
    bool IsMusicPlaying() const;

    // The mixer volume (0..MIX_MAX_VOLUME) for a game volume.
    static int MixerVolume(float volume);

  private:
    // The file for a clip string, or "" (logged once).
    std::string Resolve(const std::string& clip);
    Mix_Chunk* Chunk(const std::string& file);
    Mix_Music* Music(const std::string& file);
    // A free channel, growing the pool or stealing the oldest effect.
    int FreeChannel();
    void ReportOnce(const std::string& key, const std::string& line);

    bool open_ = false;
    bool audioInit_ = false;
    int channels_ = 0;
    int stolen_ = 0;
    std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: failed, not retried
    std::map<std::string, Mix_Music*> musics_;
    std::string musicFile_;
    std::set<std::string> reported_;
};

}  // namespace engine
