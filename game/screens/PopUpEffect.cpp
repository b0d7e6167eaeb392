/*
 * Plays a pop-up's entrance as one two-step scale sequence bound to its root node.
 */
#include "game/screens/PopUpEffect.h"

#include "engine/tween/TweenManager.h"

namespace pawtrove {

void PopUpEffect::ScaleIn(engine::Node* root) {
    if (!root) return;
    engine::TweenManager& tweens = engine::TweenManager::Main();
    // Must precede the reset to zero, or an older tween could overwrite the new scale.
    tweens.KillTarget(root);
    root->localScale = engine::Vec3(0, 0, 0);
    tweens.Sequence()
        .Append(engine::DOScale(root, kOvershoot, kGrowTime))
        .Append(engine::DOScale(root, 1.0f, kSettleTime))
        .SetTarget(root)
        .SetUpdate(true);
}

}  // namespace pawtrove
