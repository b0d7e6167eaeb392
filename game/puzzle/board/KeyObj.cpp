/*
 * Turns the first contact between a key and a piece into an outcome: both trigger callbacks end in
 * React, and its Triggered flag blocks further contacts until OnEnable clears it, so a reused key
 * has to be switched off and on again. Which side the piece belongs to is worked out from model
 * names and the stored player choice, without asking the piece managers.
 */
#include "game/puzzle/board/KeyObj.h"

#include "engine/scene3d/Animator.h"
#include "engine/tween/TweenManager.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/platform/MusicManager.h"
#include "game/puzzle/PlayMgr.h"

namespace pawtrove {

void KeyObj::Awake() {
    if (!ObjRootTrf) ObjRootTrf = GetNode()->Find("Root");
    if (!ObjRootTrf) ObjRootTrf = GetNode();
    if (!KeyAnimator) KeyAnimator = GetNode()->GetComponentInChildren<engine::Animator>();
}

void KeyObj::OnEnable() {
    if (KeyAnimator) KeyAnimator->SetEnabled(true);
    // When the key has no separate root, its own position is its cell on the board and must not be
    // reset.
    if (ObjRootTrf && ObjRootTrf.Get() != GetNode()) {
        engine::KillTweensOf(ObjRootTrf.Get());
        ObjRootTrf->localPosition = {0, 0, 0};
    }
    Triggered = false;
}

bool KeyObj::IsComputerPiece(const engine::Node* piece) {
    bool plantModel = false;
    for (const engine::Node* n = piece; n; n = n->Parent())
        if (n->Name().find(kPlantModelName) != std::string::npos) {
            plantModel = true;
            break;
        }
    const int selected = PlayerPrefsManager::SelectedAnimalOrPlant();
    // The computer shows the model the player did not choose: under choice 1 a plant is the
    // computer's, under choice 0 a plant is the player's and collects the key.
    return (plantModel && selected == 1) || (!plantModel && selected == 0);
}

void KeyObj::React(engine::Collider* other) {
    if (Triggered || !other) return;
    Triggered = true;
    if (IsComputerPiece(other->GetNode())) {
        GetNode()->SetActive(false);
        return;
    }
    MusicManager::Instance().PlayShotMusic("HitCoin", 1);
    PlayerPrefsManager::SetGoldKeyGetedMaxLevel(PlayMgr::Instance().PlayingLevel);
    if (PlayerPrefsManager::GoldKeyCount() <= 2)
        PlayerPrefsManager::SetGoldKeyCount(PlayerPrefsManager::GoldKeyCount() + 1);
    engine::Ref<engine::Node> self(GetNode());
    engine::Node* lifted = ObjRootTrf ? ObjRootTrf.Get() : GetNode();
    engine::DOLocalMoveY(lifted, 1.5f, 0.3f).OnComplete([self] {
        engine::DelayedCall(0.15f, [self] {
            if (self) self->SetActive(false);
        }).SetTarget(self.Get());
    });
}

}  // namespace pawtrove
