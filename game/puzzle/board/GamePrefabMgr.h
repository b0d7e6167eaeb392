#pragma once
// The store of piece templates: every animal template of the resource folder
// "Animals" ("Role_" + animal id) and the plant templates of "Plants" (only
// the first is drawn). Templates are kept by resource path and built on use.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Globals.h"
#include "engine/core/Object.h"

namespace pawtrove {

class GamePrefabMgr : public engine::Component, public engine::SceneOwned<GamePrefabMgr> {
  public:
    const char* TypeName() const override { return "GamePrefabMgr"; }

    std::map<std::string, std::string> AnimalsPrefabs;  // template name -> resource path
    std::vector<std::string> PlantsPrefabs;             // resource paths
    std::string SelectedAnimalsId;                      // the animal in use for this level

    // Reads the two folders again (start-up does it once).
    void LoadPrefabs();

    std::string AnimalsId() const;
    // The selected animal's template; an id with no template is a content
    // error, logged once, and the first animal template stands in.
    std::string GetRealAnimalPrefab() const;
    // The model of the player's side and of the computer's side.
    std::string GetAnimalPrefab() const;
    std::string GetPlantPrefab() const;
    std::string FirstPlantPrefab() const;
    int AnimalsPrefabCount() const { return int(AnimalsPrefabs.size()); }

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace pawtrove
