#pragma once
// The collection: the catalogue of animals and plants, the player's unlock
// progress and the icon caches. A lazily created singleton that start-up
// initialises once (Init) before any screen opens; main thread only.
//
// Progress lives in the save store: "UnlockedUnitId" (ids joined by "_" in
// unlock order, the starter "01003" first), "SelectedAnimal", and the two
// zoo-entrance flags "ShowAnimalsIdle" / "ShowIdleHandTip". Unlocks only ever
// add; nothing locks a unit again.
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Globals.h"
#include "engine/core/Math.h"
#include "game/collection/UnitSprite.h"
#include "game/collection/UnlockUnit.h"

namespace pawtrove {

class UnlockManager : public engine::Singleton<UnlockManager> {
  public:
    explicit UnlockManager(Key key) : Singleton(key) {}

    // Loads "Data/UnlockInfo", reads the saved progress and builds the two
    // lists. A unit the catalogue cannot use is left out with one log line;
    // a missing or unreadable catalogue leaves it empty. Calling it again
    // starts over from the file and the store (caches included).
    void Init();

    // Unlocks the locked Level unit of exactly this level, first in catalogue
    // order; its id, or "" when there is none (also on a second pass).
    std::string UnlockAnimalByPassLevel(int passedLevel);
    // Unlocks one locked Coin unit drawn uniformly; its id, or "" when all are
    // unlocked. Takes no payment: the unlock screen charges for it.
    std::string RandomUnlockAnimal();
    // Unlocks the Coin unit with this id (a chest grand prize). An id that
    // names no Coin unit, or one already unlocked, changes nothing.
    void RandomUnlockAnimal(const std::string& rid);
    // Up to two distinct locked Coin ids for the chest room, drawn uniformly;
    // a slot stays "" when fewer remain.
    std::array<std::string, 2> GetUnlockRolesIdForChest();

    // Every unit of that list unlocked; a type with no list is vacuously true.
    bool AllAnimalsUnlocked(UnlockType ut) const;
    // [unlocked, locked] over the level list and the random list together.
    std::array<int, 2> GetAnimalsUnlockInfo() const;
    // The first unit of the sorted level list whose Value equals `level`, or
    // lies above it while still locked; nullptr when none qualifies.
    const UnlockUnit* GetNearestAnimalUnlockUnitByLevel(int level) const;
    // The unit at that position of the level / random list; nullptr outside it.
    const UnlockUnit* AnimalLevelUnlockInfo(int index) const;
    const UnlockUnit* AnimalRandomUnlockInfo(int index) const;
    int AnimalsCountUnlockByLevel() const { return int(animalUnitsUnlockByLevel_.size()); }
    int AnimalsCountUnlockByRandom() const { return int(animalUnitsUnlockByRandom_.size()); }
    // Saved ids, starter and ids the catalogue does not know included.
    int UnlockedAnimalsCount() const { return int(unlockedId_.size()); }
    // The unit's tip colour; opaque black for an unknown id or a colour that
    // does not parse.
    engine::Color GetAnimalTipColor(const std::string& id) const;
    // Icon ("Sprites/Animal/AnimalsIcon/" + id) and silhouette
    // ("Sprites/Animal/AnimalsShadow/" + id), loaded on first request and
    // cached, an empty result included. References stay valid until Init.
    const UnitSprite& GetSpriteById(const std::string& id);
    const UnitSprite& GetShadowSpriteById(const std::string& id);

    // Read-only views of the state. The two lists point into UnlockInfo.
    const UnlockUnits& UnlockInfo() const { return unlockInfo_; }
    const std::vector<std::string>& UnlockedId() const { return unlockedId_; }
    const std::vector<UnlockUnit*>& AnimalUnitsUnlockByLevel() const { return animalUnitsUnlockByLevel_; }
    const std::vector<UnlockUnit*>& AnimalUnitsUnlockByRandom() const { return animalUnitsUnlockByRandom_; }
    const std::unordered_map<std::string, UnitSprite>& SpritesDic() const { return spritesDic_; }
    const std::unordered_map<std::string, UnitSprite>& ShadowSpritesDic() const { return shadowSpritesDic_; }

  private:
    // The zoo entrance (with its pointing hand) is offered once a second
    // animal is owned, and only the first time.
    void IdleTipListener();
    // The step every unlock shares once it has chosen its unit.
    void UnlockUnitCommon(UnlockUnit& u);
    const UnlockUnit* FindUnit(const std::string& id) const;

    UnlockUnits unlockInfo_;
    std::vector<std::string> unlockedId_;
    std::vector<UnlockUnit*> animalUnitsUnlockByLevel_;
    std::vector<UnlockUnit*> animalUnitsUnlockByRandom_;
    std::unordered_map<std::string, UnitSprite> spritesDic_;
    std::unordered_map<std::string, UnitSprite> shadowSpritesDic_;
};

}  // namespace pawtrove
