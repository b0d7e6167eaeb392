#pragma once
// Makes the shared effects and list components available to object
// templates, each under its class name, with these template fields:
//   CoinAnimation  "AniCostType": 0/1/2 or "Coin"/"Diamond"/"Silver", "ObjCount": int
//   ScaleLoopAni   "TargetTrf": node path
//   TipItemAni     "ScaleSpace": number
//   Rotator        "direction": [x, y, z], "speed": degrees per second
//   UIScrollViewY  "ItemSpace": number, "ItemHegiht": int, "LoadCount": int, "ClassName": row class
//   GridContent    "ItemPrefab": template path, "UnlockType": 1/10 or "Level"/"Coin"
//   GridItemBase   (none)
//   ForcedScroll   "content": node path, "WIDTH": number
//   OnPanelDrag    "TarTrf": node path
// Call once at start-up, before the first template is instantiated.

namespace pawtrove {

void RegisterUIWidgetComponents();

}  // namespace pawtrove
