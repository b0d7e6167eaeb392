#include <memory>

#include "Scene3dFixture.h"
#include "engine/core/Log.h"

namespace scene3dtest {
namespace {

using Triggers = Scene3dFixture;
using Lines = std::vector<std::string>;

// A piece slides along a row past a key, a quarter cell a step, both in
// board containers offset from the origin. Volumes of 0.8 overlap while the
// piece is within 0.8 of the key: from x = 2.25 to 3.75.
TEST_F(Triggers, PieceSlidingPastAKeyEntersStaysAndExits) {
    Node* keys = engine.GetScene().CreateNode("Keys");
    Node* animals = engine.GetScene().CreateNode("Animals");
    keys->localPosition = animals->localPosition = {-7, 0, 7};
    Listen(Box("key", {3, 0, 0}, 0.8f, kTrigger | kBody, keys));
    Node* piece = Box("piece", {0, 0, 0}, 0.8f, kPlain, animals);
    Listen(piece);

    std::vector<Lines> got, want;
    for (int step = 1; step <= 20; ++step) {
        piece->localPosition.x = 0.25f * float(step);
        Step();
        got.push_back(TakeLog());
        if (step == 9)
            want.push_back({"key:Enter:piece", "piece:Enter:key"});
        else if (step >= 10 && step <= 15)
            want.push_back({"key:Stay:piece", "piece:Stay:key"});
        else if (step == 16)
            want.push_back({"key:Exit:piece", "piece:Exit:key"});
        else
            want.push_back({});
    }
    EXPECT_EQ(got, want);
}

// Which pairs are reported: at least one trigger and at least one body, not
// two parts of one body, not layers set apart.
TEST_F(Triggers, PairsNeedATriggerAndABody) {
    struct Case {
        const char* what;
        int a, b;
        bool sameBody, ignoreLayers, reported;
    } cases[] = {
        {"trigger body and a plain volume", kTrigger | kBody, kPlain, false, false, true},
        {"static trigger and a plain body", kTrigger, kBody, false, false, true},
        {"two triggers, one with a body", kTrigger, kTrigger | kBody, false, false, true},
        {"static trigger and a static volume", kTrigger, kPlain, false, false, false},
        {"two plain bodies", kBody, kBody, false, false, false},
        {"two parts of one body", kTrigger, kPlain, true, false, false},
        {"layers set to ignore each other", kTrigger | kBody, kPlain, false, true, false},
    };
    for (const Case& c : cases) {
        Node* a = Box("a", {0, 0, 0}, 1, c.a);
        Node* b = c.sameBody ? Box("b", {0, 0, 0}, 1, c.b, a) : Box("b", {0, 0, 0}, 1, c.b);
        if (c.sameBody) a->AddComponent<Rigidbody>();
        a->layer = 8;
        b->layer = 9;
        physics.IgnoreLayerCollision(8, 9, c.ignoreLayers);
        Listen(a);
        Listen(b);
        Step();
        EXPECT_EQ(physics.InContact(a->GetComponent<Collider>(), b->GetComponent<Collider>()), c.reported)
            << c.what;
        EXPECT_EQ(!TakeLog().empty(), c.reported) << c.what;
        a->Destroy();
        b->Destroy();
        Step();
        EXPECT_EQ(TakeLog(), Lines{}) << c.what << ": destroyed pairs end silently";
    }
}

// A piece model carries the volume; the body and the script sit on the
// piece's root. Both nodes are told, each once.
TEST_F(Triggers, TheBodysNodeIsToldToo) {
    Node* root = engine.GetScene().CreateNode("piece");
    root->AddComponent<Rigidbody>();
    Node* model = Box("model", {0, 0, 0}, 1, kPlain, root);
    Listen(root);
    Listen(model);
    Listen(Box("key", {0, 0, 0}, 1, kTrigger));
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"model:Enter:key", "piece:Enter:key", "key:Enter:model"}));
}

// How a pair ends decides who hears of it.
TEST_F(Triggers, EndingAPairTellsOnlyTheLiving) {
    struct Case {
        const char* what;
        void (*act)(Node* key, Node* piece);
        Lines heard;
    } cases[] = {
        {"piece moves away",
         [](Node*, Node* p) { p->localPosition.x = 5; },
         {"key:Exit:piece", "piece:Exit:key"}},
        {"key stops being a trigger",
         [](Node* k, Node*) { k->GetComponent<Collider>()->isTrigger = false; },
         {"key:Exit:piece", "piece:Exit:key"}},
        {"piece deactivated", [](Node*, Node* p) { p->SetActive(false); }, {"key:Exit:piece"}},
        {"piece's volume disabled",
         [](Node*, Node* p) { p->GetComponent<Collider>()->SetEnabled(false); },
         {"key:Exit:piece"}},
        {"piece destroyed", [](Node*, Node* p) { p->Destroy(); }, {}},
        {"key's container destroyed", [](Node* k, Node*) { k->Parent()->Destroy(); }, {}},
    };
    for (const Case& c : cases) {
        Node* keys = engine.GetScene().CreateNode("Keys");
        Node* key = Box("key", {0, 0, 0}, 1, kTrigger | kBody, keys);
        Node* piece = Box("piece", {0.5f, 0, 0}, 1);
        Listen(key);
        Listen(piece);
        Step();
        Step();
        ASSERT_EQ(TakeLog(),
                  (Lines{"key:Enter:piece", "piece:Enter:key", "key:Stay:piece", "piece:Stay:key"}))
            << c.what;
        const Ref<Node> keysLeft(keys), pieceLeft(piece);  // some cases delete them
        c.act(key, piece);
        Step();  // a destroy has been carried out by now
        EXPECT_EQ(TakeLog(), c.heard) << c.what;
        Step();
        EXPECT_EQ(TakeLog(), Lines{}) << c.what << ": nothing more";
        for (const Ref<Node>& n : {keysLeft, pieceLeft})
            if (n) n->Destroy();
        Step();
        TakeLog();
    }
}

// The key reacts by switching itself off at once. When it is told first,
// the piece is not told of a key that is gone; when the piece is told
// first, it later hears the key leave.
TEST_F(Triggers, KeySwitchingItselfOffInItsEnter) {
    for (bool pieceFirst : {false, true}) {
        Node* piece = pieceFirst ? Box("piece", {0, 0, 0}, 1) : nullptr;
        Node* key = Box("key", {0, 0, 0}, 1, kTrigger | kBody);
        if (!pieceFirst) piece = Box("piece", {0, 0, 0}, 1);
        Listen(piece);
        TriggerLog* keyLog = Listen(key);
        keyLog->on = [key](const std::string& call, Collider*) {
            if (call == "Enter") key->SetActive(false);
        };
        Step();
        Lines first = pieceFirst ? Lines{"piece:Enter:key", "key:Enter:piece"} : Lines{"key:Enter:piece"};
        EXPECT_EQ(TakeLog(), first) << "pieceFirst " << pieceFirst;
        Step();
        EXPECT_EQ(TakeLog(), pieceFirst ? Lines{"piece:Exit:key"} : Lines{}) << "pieceFirst " << pieceFirst;
        // Laid again on the next level, with the piece still there.
        keyLog->on = nullptr;
        key->SetActive(true);
        Step();
        Lines again = pieceFirst ? Lines{"piece:Enter:key", "key:Enter:piece"}
                                 : Lines{"key:Enter:piece", "piece:Enter:key"};
        EXPECT_EQ(TakeLog(), again) << "pieceFirst " << pieceFirst;
        key->Destroy();
        piece->Destroy();
        Step();
        TakeLog();
    }
}

// A handler destroys the piece it meets. Nothing more is said to or about
// the piece: not its own Enter, not a second key's Enter, no Exit later,
// and nothing touches it once it is deleted at the end of the frame.
TEST_F(Triggers, DestroyingTheOtherInsideACall) {
    Node* key1 = Box("key1", {0, 0, 0}, 1, kTrigger | kBody);
    Node* key2 = Box("key2", {1.2f, 0, 0}, 1, kTrigger | kBody);  // keys apart, the piece across both
    Node* piece = Box("piece", {0.6f, 0, 0}, 1);
    Listen(key1)->on = [](const std::string& call, Collider* other) {
        if (call == "Enter") other->GetNode()->Destroy();
    };
    Listen(key2);
    Listen(piece);
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"key1:Enter:piece"}));
    EXPECT_EQ(engine.GetScene().FindDeep("piece"), nullptr) << "deleted at the end of the frame";
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(TakeLog(), Lines{});
    EXPECT_EQ(physics.ContactCount(), 0);
}

// Two scripts on one key: the first destroys its own node, so the second is
// not called, and the piece is not told about a key being destroyed.
TEST_F(Triggers, DestroyingItselfStopsTheRestOfTheCalls) {
    Node* key = Box("key", {0, 0, 0}, 1, kTrigger | kBody);
    Listen(key)->on = [key](const std::string&, Collider*) { key->Destroy(); };
    key->AddComponent<TriggerLog>(log, "key-second");
    Listen(Box("piece", {0, 0, 0}, 1));
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"key:Enter:piece"}));
    Step();
    EXPECT_EQ(TakeLog(), Lines{});
}

TEST(PhysicsLifetime, MadeLateFindsLiveCollidersAndASecondOneStaysIdle) {
    std::vector<std::string> log;
    Engine engine;
    Node* key = engine.GetScene().CreateNode("key");
    key->AddComponent<BoxCollider>()->isTrigger = true;
    key->AddComponent<Rigidbody>();
    key->AddComponent<TriggerLog>(log, "key");
    engine.GetScene().CreateNode("piece")->AddComponent<BoxCollider>();
    auto physics = std::make_unique<Physics>(engine);
    EXPECT_EQ(physics->ColliderCount(), 2);
    {
        LogCapture capture;
        Physics second(engine);
        EXPECT_TRUE(capture.Contains("already has a physics"));
        EXPECT_EQ(Physics::Of(&engine), physics.get());
        engine.Frame(0.02f);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"key:Enter:piece"})) << "stepped once, by the first physics";
    // Gone before the colliders: they forget it.
    physics.reset();
    key->Destroy();
    engine.Frame(0.02f);
}

}  // namespace
}  // namespace scene3dtest
