#include "game/platform/MusicManager.h"

#include "engine/resources/Resources.h"
#include "game/core/PlayerPrefsManager.h"

namespace pawtrove {

MusicManager::MusicManager(Key key)
    : Singleton(key), MusicControll(std::make_unique<engine::Node>("MusicControll")) {
    MusicControll->dontDestroyOnLoad = true;
    MusicClip = MusicControll->AddComponent<engine::AudioSource>();
    MusicClip->loop = true;
    ShotClip = MusicControll->AddComponent<engine::AudioSource>();
    for (const std::string& path : engine::Resources::List("Music", engine::ResourceKind::Audio)) {
        auto file = engine::Resources::FilePath(path, engine::ResourceKind::Audio);
        if (!file) continue;
        const std::string name = path.substr(path.rfind('/') + 1);
        AllMusic[name] = engine::AudioClip{name, *file};
    }
}

const engine::AudioClip* MusicManager::Find(const std::string& name) const {
    auto it = AllMusic.find(name);
    if (it != AllMusic.end()) return &it->second;
    engine::Resources::LogOnce("MusicManager: no clip \"" + name + "\" in the folder Music");
    return nullptr;
}

void MusicManager::PlayBgMusic(const std::string& MusicName) {
    if (!PlayerPrefsManager::Music()) return;
    if (MusicClip->clip && MusicClip->clip->name == MusicName) return;
    const engine::AudioClip* clip = Find(MusicName);
    if (!clip) return;
    MusicClip->loop = true;
    MusicClip->SetVolume(1.0f);
    // The new clip replaces the old one on the source, so whatever played
    // stops now even if the source is disabled and the new one waits.
    MusicClip->Stop();
    MusicClip->clip = *clip;
    if (MusicClip->Enabled()) MusicClip->Play();
}

void MusicManager::PlayShotMusic(const std::string& ShotName, float volumn) {
    if (PlayerPrefsManager::Sound() != 1) return;
    const engine::AudioClip* clip = Find(ShotName);
    if (!clip) return;
    ShotClip->PlayOneShot(*clip, volumn);
}

void MusicManager::MusicState(bool Open) {
    MusicClip->SetEnabled(Open);
    if (Open) {
        // A switch turned on while the track already plays leaves it alone.
        if (MusicClip->clip && !MusicClip->IsPlaying()) MusicClip->Play();
    } else {
        // The node is in no scene, so the source's own OnDisable never runs.
        MusicClip->Stop();
    }
}

void MusicManager::SetMusicVolumn(float v) {
    MusicClip->SetVolume(v);
}

}  // namespace pawtrove
