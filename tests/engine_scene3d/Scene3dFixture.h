#pragma once
// An engine with its physics, helpers to place volumes, and a handler that
// records the trigger calls it receives as "receiver:Call:other".
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene3d/Collider.h"
#include "engine/scene3d/Physics.h"
#include "engine/scene3d/Rigidbody.h"

namespace engine {
inline void PrintTo(const Vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace engine

namespace scene3dtest {

using namespace engine;

inline void ExpectNear(Vec3 got, Vec3 want, float tol, const std::string& what = {}) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

struct TriggerLog : Component, ITriggerHandler {
    TriggerLog(std::vector<std::string>& log, std::string id) : log_(log), id_(std::move(id)) {}
    const char* TypeName() const override { return "TriggerLog"; }

    // Runs after the call is logged: (call, other).
    std::function<void(const std::string&, Collider*)> on;

    void OnTriggerEnter(Collider* other) override { Say("Enter", other); }
    void OnTriggerStay(Collider* other) override { Say("Stay", other); }
    void OnTriggerExit(Collider* other) override { Say("Exit", other); }

  private:
    void Say(const std::string& call, Collider* other) {
        log_.push_back(id_ + ":" + call + ":" + other->GetNode()->Name());
        if (on) on(call, other);
    }
    std::vector<std::string>& log_;
    std::string id_;
};

class Scene3dFixture : public ::testing::Test {
  protected:
    enum Flags { kPlain = 0, kTrigger = 1, kBody = 2 };

    // A node with a box volume of the given edge at a position.
    Node* Box(const std::string& name, Vec3 pos, float edge, int flags = kPlain, Node* parent = nullptr) {
        Node* n = parent ? parent->CreateChild(name) : engine.GetScene().CreateNode(name);
        n->localPosition = pos;
        auto* box = n->AddComponent<BoxCollider>();
        box->size = {edge, edge, edge};
        box->isTrigger = (flags & kTrigger) != 0;
        if (flags & kBody) n->AddComponent<Rigidbody>()->isKinematic = true;
        return n;
    }
    TriggerLog* Listen(Node* n) { return n->AddComponent<TriggerLog>(log, n->Name()); }
    // One frame of exactly one fixed step.
    void Step() { engine.Frame(0.02f); }
    std::vector<std::string> TakeLog() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    std::vector<std::string> log;  // declared first: handlers write to it until the engine goes
    Engine engine;
    Physics physics{engine};
};

}  // namespace scene3dtest
