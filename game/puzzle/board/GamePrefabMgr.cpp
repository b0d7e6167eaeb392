/*
 * Lists the animal and plant templates in Awake and then answers which path to show. The setting
 * SelectedAnimalOrPlant decides: at 1 GetAnimalPrefab gives the chosen animal and GetPlantPrefab
 * the first plant, and at 0 they swap.
 */
#include "game/puzzle/board/GamePrefabMgr.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/core/PlayerPrefsManager.h"

namespace pawtrove {

namespace {
// Turns a path such as "Animals/Role_X" into "Role_X", the form GetRealAnimalPrefab looks up.
std::string LastSegment(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

void GamePrefabMgr::Awake() {
    Claim(this);
    LoadPrefabs();
}

void GamePrefabMgr::OnDestroy() {
    Release(this);
}

void GamePrefabMgr::LoadPrefabs() {
    AnimalsPrefabs.clear();
    for (const std::string& path : engine::Resources::List("Animals", engine::ResourceKind::Template))
        AnimalsPrefabs[LastSegment(path)] = path;
    PlantsPrefabs = engine::Resources::List("Plants", engine::ResourceKind::Template);
    if (AnimalsPrefabs.empty()) engine::Log::Error("GamePrefabMgr: no animal templates in Animals");
    if (PlantsPrefabs.empty()) engine::Log::Error("GamePrefabMgr: no plant templates in Plants");
}

std::string GamePrefabMgr::AnimalsId() const {
    // An id set on this object wins over the saved choice, which counts only while that id is
    // empty.
    return SelectedAnimalsId.empty() ? PlayerPrefsManager::SelectedAnimal() : SelectedAnimalsId;
}

std::string GamePrefabMgr::GetRealAnimalPrefab() const {
    const std::string name = "Role_" + AnimalsId();
    auto it = AnimalsPrefabs.find(name);
    if (it != AnimalsPrefabs.end()) return it->second;
    // An empty path tells the caller there is nothing to show; the fallback below needs at least
    // one entry.
    if (AnimalsPrefabs.empty()) return "";
    engine::Resources::LogOnce("GamePrefabMgr: no template " + name + " in Animals; showing " +
                               AnimalsPrefabs.begin()->first);
    return AnimalsPrefabs.begin()->second;
}

std::string GamePrefabMgr::FirstPlantPrefab() const {
    return PlantsPrefabs.empty() ? "" : PlantsPrefabs.front();
}

std::string GamePrefabMgr::GetAnimalPrefab() const {
    return PlayerPrefsManager::SelectedAnimalOrPlant() == 1 ? GetRealAnimalPrefab() : FirstPlantPrefab();
}

std::string GamePrefabMgr::GetPlantPrefab() const {
    return PlayerPrefsManager::SelectedAnimalOrPlant() == 0 ? GetRealAnimalPrefab() : FirstPlantPrefab();
}

}  // namespace pawtrove
