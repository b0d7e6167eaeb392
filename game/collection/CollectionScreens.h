#pragma once
// The collection screen (UIUnlock) and its template components, with these
// template fields:
//   UnlockTap            "SelectedObj", "ReleaseObj": node paths; "UnlockText": path of a Text
//   AnimalUnlock         "RoleIcon", "ShadowIcon": paths of Images; "SelectedObj",
//                        "LockObj", "UnlockObj": node paths
//   AnimalUnlockByLevel  as AnimalUnlock, and "ProgressRateImg" (Image), "ProgressRateText" (Text)
//   PlantUnlock          as AnimalUnlockByLevel, and "ProgressObj", "BuyHintObj": node paths
//   PlantsGridContent    "ItemPrefab": the cell template
// Call once at start-up, before the first template is instantiated.

namespace pawtrove {

void RegisterCollectionScreens();

}  // namespace pawtrove
