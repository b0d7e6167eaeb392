/*
 * Steps an animator and a pair of particle systems through simulated time and checks where their
 * clocks, counters and current clips stand. Tests build nodes in the fixture's scene and, where
 * time matters, move it with engine.Frame, directly or through Run. Checks made with no frame in
 * between show what takes effect within the call itself.
 */
#include "Scene3dFixture.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene3d/Animator.h"
#include "engine/scene3d/ParticleSystem.h"

namespace scene3dtest {
namespace {

class Animation : public Scene3dFixture {
  protected:
    // The clips of a board piece: idle rests and loops, the others play once
    // and go back to it; "die" here holds its last frame.
    Animator* Piece() {
        Node* n = engine.GetScene().CreateNode("ShiRenHua");
        Animator* a = n->AddComponent<Animator>();
        // After name and length come the loop and hold flags; with both left out, atk plays once
        // and gives way to the default clip.
        a->AddClip({"atk", 0.6f});
        a->AddClip({"die", 1.0f, false, true});
        a->AddClip({"idle", 1.0f, true});
        a->AddClip({"walk", 0.8f, true});
        a->SetDefaultClip("idle");
        a->Play("idle");
        return a;
    }
    // Frames of 0.1 s (five fixed steps each).
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count, as the cast alone would cut a product just
        // under 3 down to 2: Run(0.3f) gives int(3.5) = 3 frames.
        for (int i = 0; i < int(seconds * 10 + 0.5f); ++i) engine.Frame(0.1f);
    }
};

TEST_F(Animation, TriggersPlayClipsForTheirLengths) {
    Animator* a = Piece();
    engine.Frame(0);  // started: Update runs from the next frame on
    Run(1.5f);
    EXPECT_EQ(a->CurrentClip(), "idle");
    EXPECT_NEAR(a->NormalizedTime(), 0.5f, 1e-4);
    EXPECT_EQ(a->LoopCount(), 1);

    a->SetTrigger("atk");
    EXPECT_EQ(a->CurrentClip(), "atk");
    Run(0.3f);
    EXPECT_NEAR(a->NormalizedTime(), 0.5f, 1e-4);
    Run(0.5f);  // 0.8 s: atk ended at 0.6, idle has run 0.2
    EXPECT_EQ(a->CurrentClip(), "idle");
    EXPECT_NEAR(a->ClipTime(), 0.2f, 1e-4);

    a->SetTrigger("walk");
    Run(0.5f);
    a->SetTrigger("walk");  // already walking: keeps its place
    EXPECT_NEAR(a->ClipTime(), 0.5f, 1e-4);
    Run(0.5f);
    EXPECT_EQ(a->CurrentClip(), "walk");
    // Walk has run 1.0 s of its 0.8 s length, so it wrapped once; a restart at the second trigger
    // would leave it at 0.5 s with no loop.
    EXPECT_EQ(a->LoopCount(), 1);

    a->SetTrigger("die");
    Run(3);
    EXPECT_EQ(a->CurrentClip(), "die");
    EXPECT_TRUE(a->IsFinished());
    EXPECT_FLOAT_EQ(a->NormalizedTime(), 1);
    // A trigger for the clip already playing is still recorded, hence walk twice, while the
    // Play("idle") in Piece is not.
    EXPECT_EQ(a->History(), (std::vector<std::string>{"atk", "walk", "walk", "die"}));

    // Paused game time pauses the animation.
    engine.SetTimeScale(0);
    // The second argument is a fraction of the clip, not seconds: 0.5 s into atk would read 0.5 /
    // 0.6 = 0.83.
    a->Play("atk", 0.5f);
    Run(1);
    EXPECT_NEAR(a->NormalizedTime(), 0.5f, 1e-4);
}

TEST_F(Animation, UnknownClipsAreSaidOnceAndChangeNothing) {
    // Problems are reported once per cache, so an earlier report about the same clip could
    // otherwise swallow the one counted below.
    Resources::ClearCache();
    Animator* a = Piece();
    a->SetTrigger("atk");
    LogCapture capture;
    for (int i = 0; i < 3; ++i) {
        a->SetTrigger("jump");
        a->Play("jump");
    }
    EXPECT_EQ(capture.Count("has no clip \"jump\""), 1);
    EXPECT_EQ(a->CurrentClip(), "atk");
    EXPECT_EQ(a->History(), (std::vector<std::string>{"atk"}));
}

TEST_F(Animation, HistoryKeepsTheLatestTriggers) {
    Animator* a = Piece();
    for (int i = 0; i < 40; ++i) a->SetTrigger(i % 2 ? "walk" : "atk");
    ASSERT_EQ(a->History().size(), Animator::kHistoryLength);
    EXPECT_EQ(a->TriggerCount(), 40);
    EXPECT_EQ(a->History().front(), "atk");  // trigger 8
    EXPECT_EQ(a->History().back(), "walk");  // trigger 39
}

TEST_F(Animation, ReactivationStartsTheDefaultAgain) {
    Animator* a = Piece();
    a->SetTrigger("die");
    a->GetNode()->SetActive(false);
    a->GetNode()->SetActive(true);
    EXPECT_EQ(a->CurrentClip(), "idle");
    EXPECT_EQ(a->ClipTime(), 0);
}

TEST_F(Animation, ParticleEffectsAreTimed) {
    Node* fx = engine.GetScene().CreateNode("EnemyStun");
    // Switched off during setup, so that playOnAwake cannot start anything before the fields below
    // are set.
    fx->SetActive(false);
    ParticleSystem* burst = fx->AddComponent<ParticleSystem>();
    burst->loop = false;
    burst->duration = 0.5f;
    ParticleSystem* sparks = fx->CreateChild("Sparks")->AddComponent<ParticleSystem>();  // loops
    sparks->playOnAwake = false;

    fx->SetActive(true);  // shown: plays on awake
    EXPECT_TRUE(burst->IsPlaying());
    EXPECT_FALSE(sparks->IsPlaying());
    engine.Frame(0);
    Run(0.3f);
    burst->Play(false);  // already playing: goes on
    EXPECT_NEAR(burst->PlayTime(), 0.3f, 1e-4);
    Run(0.3f);
    EXPECT_FALSE(burst->IsPlaying()) << "one-shot ends after its duration";

    burst->Play();  // with children
    EXPECT_TRUE(burst->IsPlaying());
    EXPECT_TRUE(sparks->IsPlaying());
    // The two are the start on awake and the Play just above; Play(false) on a running effect adds
    // none.
    EXPECT_EQ(burst->PlayCount(), 2);
    Run(2);
    EXPECT_TRUE(sparks->IsPlaying()) << "loops until stopped";
    burst->Stop();
    EXPECT_FALSE(sparks->IsPlaying());

    burst->Play();
    fx->SetActive(false);  // hidden
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_FALSE(sparks->IsPlaying());
}

}  // namespace
}  // namespace scene3dtest
