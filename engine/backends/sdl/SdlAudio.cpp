/*
 * Plays effects and music through SDL_mixer once Open has succeeded; until then the playback calls
 * return without doing anything. A clip string goes through Resolve to a file, then through Chunk
 * or Music, which load it on first use and keep the result. Effects then take a channel from
 * FreeChannel, while music uses the mixer's separate music stream. The cached pointers belong to
 * this object until Close halts playback and frees them.
 */
#include "engine/backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

SdlAudio::~SdlAudio() {
    Close();
}

bool SdlAudio::Open() {
    if (open_) return true;
    // Tracked apart from open_, because the subsystem can be up while the device failed to open; a
    // second Open then retries only the device.
    if (!audioInit_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("sound: no audio device (") + SDL_GetError() +
                         "); the game runs silent");
            return false;
        }
        audioInit_ = true;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("sound: the audio device cannot be opened (") + Mix_GetError() +
                     "); the game runs silent");
        // The subsystem stays up until Close: quitting it here waits for SDL's
        // device watcher thread (about 100 ms) on the way to the first frame.
        return false;
    }
    // Ogg Vorbis is optional: clips are WAV unless an artist drops in .ogg.
    Mix_Init(MIX_INIT_OGG);
    channels_ = Mix_AllocateChannels(kInitialChannels);
    open_ = true;
    return true;
}

void SdlAudio::Close() {
    if (open_) {
        // Playback stops before the samples it reads are freed, and both caches are emptied before
        // the mixer itself closes.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [file, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        for (auto& [file, music] : musics_)
            if (music) Mix_FreeMusic(music);
        Mix_CloseAudio();
        Mix_Quit();
    }
    // reported_ is kept, so a device that is closed and opened again does not repeat its warnings.
    chunks_.clear();
    musics_.clear();
    musicFile_.clear();
    channels_ = 0;
    open_ = false;
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioInit_ = false;
}

int SdlAudio::MixerVolume(float volume) {
    if (!(volume > 0.0f)) return 0;  // NaN too
    // Held before rounding: a huge (or infinite) volume must not overflow.
    if (volume >= 2.0f) return MIX_MAX_VOLUME;
    // MIX_MAX_VOLUME is 128, so a volume of 0.5 gives 0.5 * 64 = 32 and 1 gives 64.
    return int(std::lround(volume * (MIX_MAX_VOLUME / 2.0f)));
}

void SdlAudio::ReportOnce(const std::string& key, const std::string& line) {
    if (reported_.insert(key).second) Log::Warning(line);
}

std::string SdlAudio::Resolve(const std::string& clip) {
    std::error_code ec;
    // The dot test spares plain clip names a file system query. A dotted string that is no file
    // still goes on to the resource lookup.
    if (clip.find('.') != std::string::npos && std::filesystem::is_regular_file(clip, ec)) return clip;
    const std::string path =
        clip.find('/') != std::string::npos || clip.find('\\') != std::string::npos ? clip : "Music/" + clip;
    if (auto file = Resources::FilePath(path, ResourceKind::Audio)) return *file;
    ReportOnce(clip, "sound: no audio clip " + clip);
    return {};
}

Mix_Chunk* SdlAudio::Chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    // Keyed by file, so several clip strings that resolve to the same bad file log one line
    // between them.
    if (!chunk) ReportOnce(file, "sound: cannot decode " + file + ": " + Mix_GetError());
    chunks_[file] = chunk;
    return chunk;
}

Mix_Music* SdlAudio::Music(const std::string& file) {
    auto it = musics_.find(file);
    if (it != musics_.end()) return it->second;
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (!music) ReportOnce(file, "sound: cannot decode " + file + ": " + Mix_GetError());
    musics_[file] = music;
    return music;
}

int SdlAudio::FreeChannel() {
    int channel = Mix_GroupAvailable(-1);
    if (channel >= 0) return channel;
    if (channels_ < kMaxChannels) {
        // The pool doubles, 32 to 64 to 128 to 256, and is held at the cap.
        int want = channels_ * 2 > kMaxChannels ? kMaxChannels : channels_ * 2;
        channels_ = Mix_AllocateChannels(want);
        channel = Mix_GroupAvailable(-1);
        if (channel >= 0) return channel;
    }
    // A burst larger than the pool: the effect that has played longest is
    // nearly over and least missed.
    channel = Mix_GroupOldest(-1);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        ++stolen_;
    }
    // Negative when there was no channel to steal either; PlayEffect then drops the effect.
    return channel;
}

void SdlAudio::PlayEffect(const std::string& clip, float volume) {
    if (!open_) return;
    const std::string file = Resolve(clip);
    if (file.empty()) return;
    Mix_Chunk* chunk = Chunk(file);
    if (!chunk) return;
    const int channel = FreeChannel();
    if (channel < 0) return;
    // The volume is set before the channel starts, so no sample of the
    // effect is mixed at the channel's previous volume.
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, 0) < 0)
        ReportOnce("play:" + file, "sound: cannot play " + file + ": " + Mix_GetError());
}

void SdlAudio::PlayMusic(const std::string& clip, bool loop, float volume) {
    if (!open_) return;
    const std::string file = Resolve(clip);
    if (file.empty()) return;
    Mix_Music* music = Music(file);
    if (!music) return;
    Mix_VolumeMusic(MixerVolume(volume));
    // The music call counts plays, so 1 is a single play and -1 repeats endlessly, whereas the
    // channel call in PlayEffect counts repeats and takes 0 for a single play.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        ReportOnce("play:" + file, "sound: cannot play " + file + ": " + Mix_GetError());
        return;
    }
    // Set only after a successful start and not cleared by StopMusic, so it names the last music
    // started, not necessarily what is playing now.
    musicFile_ = file;
}

void SdlAudio::StopMusic() {
    if (!open_) return;
    Mix_HaltMusic();
}

void SdlAudio::SetMusicVolume(float volume) {
    if (!open_) return;
    Mix_VolumeMusic(MixerVolume(volume));
}

void SdlAudio::Pause(bool paused) {
    if (!open_) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

bool SdlAudio::IsMusicPlaying() const {
    // SDL_mixer counts paused music as playing, so this stays true during Pause.
    return open_ && Mix_PlayingMusic() != 0;
}

}  // namespace engine
