#pragma once
// Registers the settings, rating and notice scripts (RateMgr, GoogleRate)
// for templates and the screens UISetting, UIRate, UIExit, UINoNetwork,
// UIPrivateTip and UISaveFailed with the screen registry. Their templates use the shared
// components LanguageSetting and ScaleLoopAni; those are registered here too
// when start-up has not done so yet.
namespace pawtrove {
void RegisterScreensComponents();
}
