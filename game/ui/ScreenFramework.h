#pragma once
// Makes the screen framework's components available to object templates:
// UIManager, UIPrefabMgr, UIMaskManager, UIAnalysis, UIEventManager,
// UIButtonAnimation and UIDepth, each under its class name, with its scene
// fields read from the template:
//   UIManager          "MultiTouchEnabled": bool, "Target2DCanvas": node path, "ShowCamera": node path
//   UIMaskManager      "MaskObj": node path
//   UIAnalysis         "Component": [node path, ...] (from the analyser's own node)
//   UIButtonAnimation  "BtnScale": 0/1/2 or "None"/"Big"/"Small", "TarTrf": node path
//   UIDepth            "Order": int, "IsUI": bool
// Call once at start-up, before the first template is instantiated.

namespace pawtrove {

void RegisterScreenFramework();

}  // namespace pawtrove
