#pragma once
// Makes the platform folder's components available to object templates:
//   HideBtn  "RootGroup": node path of a CanvasGroup, "OtherObjs": [node path, ...]
// Paths are relative to the template's root. Call once at start-up, before
// the first template is instantiated; again is harmless.

namespace pawtrove {

void RegisterPlatformComponents();

}  // namespace pawtrove
