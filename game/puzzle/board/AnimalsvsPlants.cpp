/*
 * Plays the end-of-level duel as a chain of timed steps that ends by opening a result screen. Init
 * compares the two counts, works out which side the animal stands on and starts one of two
 * strikes. Both strikes finish in Result, which hands over to PlayMgr. Pauses go through Later and
 * the moves are tweens on the animal node; both compare the generation number they started with,
 * so Cancel, which Init calls first, silences steps still pending.
 */
#include "game/puzzle/board/AnimalsvsPlants.h"

#include <algorithm>
#include <cmath>

#include "engine/scene3d/Animator.h"
#include "engine/tween/TweenManager.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/platform/AndroidBase.h"
#include "game/platform/MusicManager.h"
#include "game/puzzle/PlayMgr.h"
#include "game/puzzle/board/CameraMgr.h"
#include "game/puzzle/board/EffectMgr.h"
#include "game/puzzle/board/SceneMgr.h"

namespace pawtrove {

namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979f;

// Turns a node about the vertical axis so its forward (+Z) points along dir.
void Face(engine::Node* node, engine::Vec3 dir) {
    // A direction without a horizontal part has no heading, so the node keeps the rotation it has.
    if (!node || (dir.x == 0 && dir.z == 0)) return;
    // With x as the first argument the angle counts from +Z: (1, 0, 0) gives 90 degrees and (0, 0,
    // -1) gives 180.
    node->localEuler = {0, std::atan2(dir.x, dir.z) * kDegrees, 0};
}

engine::Vec3 Flat(engine::Vec3 v) {
    return engine::Normalized(engine::Vec3{v.x, 0, v.z});
}

void Buzz() {
    if (PlayerPrefsManager::Vibrate() == 1) AndroidBase::SetVibrator(5);
}

void Trigger(engine::Node* node, const char* name) {
    if (!node) return;
    if (auto* animator = node->GetComponentInChildren<engine::Animator>()) animator->SetTrigger(name);
}

}  // namespace

void AnimalsvsPlants::Later(float seconds, std::function<void()> fn) {
    // Tied to this component so a new level (Cancel) or its removal ends it.
    engine::Ref<AnimalsvsPlants> self(this);
    // The number is taken when the step is scheduled and compared when it fires, so a step from
    // before a Cancel does nothing.
    const uint32_t gen = generation_;
    engine::DelayedCall(seconds, [self, gen, fn = std::move(fn)] {
        if (self && self->generation_ == gen) fn();
    }).SetTarget(this);
}

void AnimalsvsPlants::Cancel() {
    engine::KillTweensOf(this);
    // The strike's moves run on the animal node, not on this component, so it is this new number
    // that makes their completion callbacks return early.
    ++generation_;
    running_ = false;
}

void AnimalsvsPlants::Init(const VsObjInfo& a, const VsObjInfo& p) {
    Cancel();
    running_ = true;
    engine::Node* an = a.Obj.Get();
    engine::Node* pn = p.Obj.Get();
    // Points from p to a, so p faces along it and a against it. Its length also gives the gap: at
    // distance 10 with scales 2 and 4, 10 - 3 = 7 is left to run.
    const engine::Vec3 toA = a.Position - p.Position;
    Face(pn, toA);
    Face(an, -toA);
    // The gap between the two pieces; never negative, so a strike never
    // runs backwards when the two gathered pieces overlap.
    const float d = std::max(0.0f, toA.Length() - (a.Scale + p.Scale) / 2);

    playerWon_ = a.Count >= p.Count;
    const bool playerShowsAnimal = PlayerPrefsManager::SelectedAnimalOrPlant() == 1;
    engine::Ref<engine::Node> animalNode = playerShowsAnimal ? a.Obj : p.Obj;
    engine::Ref<engine::Node> plantNode = playerShowsAnimal ? p.Obj : a.Obj;
    // The winner shows the animal in two cases: the player won with it, or the player lost while
    // showing the plant. With counts 12 against 20 and the player on the plant, both flags are
    // false, hence equal, and the animal strikes.
    const bool winnerShowsAnimal = playerWon_ == playerShowsAnimal;
    if (winnerShowsAnimal)
        AnimalAttack(animalNode, plantNode, d, 0.55f);
    else
        PlantAttack(animalNode, plantNode, 0.65f);
}

void AnimalsvsPlants::Result() {
    // Cleared before the hand-over, so Running() is already false while PlayMgr opens the panel.
    running_ = false;
    if (playerWon_) {
        PlayMgr::Instance().GotoCompletedPanel();
    } else {
        MusicManager::Instance().PlayShotMusic("Failed", 1);
        PlayMgr::Instance().GotoFailedPanel();
    }
}

void AnimalsvsPlants::PlantAttack(engine::Ref<engine::Node> animal, engine::Ref<engine::Node> plant,
                                  float finalDelay) {
    engine::Ref<AnimalsvsPlants> self(this);
    // Later tests self before it runs the function, so the nested steps use self without a check
    // of their own. With Init's 0.65 the attack starts at 0.5 s, the animal vanishes at 1.0 s and
    // the result comes at 1.65 s.
    Later(0.5f, [self, animal, plant, finalDelay] {
        Trigger(plant.Get(), "atk");
        self->Later(0.5f, [self, animal, finalDelay] {
            if (animal) animal->SetActive(false);
            MusicManager::Instance().PlayShotMusic("EatAnimal", 1);
            Buzz();
            self->Later(finalDelay, [self] { self->Result(); });
        });
    });
}

void AnimalsvsPlants::AnimalAttack(engine::Ref<engine::Node> animal, engine::Ref<engine::Node> plant, float d,
                                   float finalDelay) {
    engine::Ref<AnimalsvsPlants> self(this);
    Later(0.5f, [self, animal, plant, d, finalDelay] {
        // Without an animal there is no move whose end could lead to the result, so it is
        // scheduled directly.
        if (!animal) {
            self->Later(finalDelay, [self] { self->Result(); });
            return;
        }
        const engine::Vec3 home = animal->localPosition;
        const engine::Vec3 forward = Flat(animal->WorldMatrix().TransformVector({0, 0, 1}));
        // The cap limits the time, not the distance. A gap of 7 is still crossed in full, in 3 *
        // 0.08 = 0.24 s, and the way back takes 0.15 s.
        const float run = std::min(d, 3.0f);
        const uint32_t gen = self->generation_;
        engine::DOLocalMove(animal.Get(), home + forward * d, run * 0.08f)
            .OnComplete([self, gen, animal, plant, home, forward, run, finalDelay] {
                // Move callbacks do not pass through Later, so they repeat its check by hand.
                if (!self || self->generation_ != gen) return;
                if (SceneMgr* scene = SceneMgr::Current())
                    if (CameraMgr* camera = scene->Camera()) camera->CameraShake(forward);
                Trigger(plant.Get(), "die");
                MusicManager::Instance().PlayShotMusic("HitEnemy", 1);
                Buzz();
                if (!animal) return;
                engine::DOLocalMove(animal.Get(), home, run * 0.05f)
                    .OnComplete([self, gen, plant, finalDelay] {
                        if (!self || self->generation_ != gen) return;
                        // Scheduled before the plant is tested, so a plant that is gone costs only
                        // the stun effect and not the result screen.
                        self->Later(finalDelay, [self] { self->Result(); });
                        if (!plant) return;
                        const float s = plant->localScale.x;
                        if (EffectMgr* effects = EffectMgr::Current())
                            effects->ShowEffect("EnemyStun",
                                                plant->WorldPosition() + engine::Vec3{0, 3 * s, 0},
                                                engine::Vec3{0.85f * s, 0.85f * s, 0.85f * s}, true);
                    });
            });
    });
}

}  // namespace pawtrove
