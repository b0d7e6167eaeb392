/*
 * Drives one frame at a time: Frame sets the clocks, then runs phase hooks, component hooks,
 * routines and queued destroys in a fixed order. Callbacks may add, stop or destroy things at any
 * point, so lists that are being walked are not shrunk under the walk: entries are blanked or
 * flagged first and erased once the pass ends. Entries that outlive a call pair a raw pointer with
 * its life record, which has to be checked before the pointer is used. Everything here runs on the
 * calling thread without locks, except the posted work queue, which a mutex guards.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <deque>

#include "engine/core/Globals.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
Engine* g_current = nullptr;

std::mutex g_postMutex;
// Work posted and not yet run; a reset drops it with everything else.
Global<std::deque<std::function<void()>>> g_posted{"engine::MainThread"};
}  // namespace

// Remembers the engine that was current, so that deleting this one can put it back.
Engine::Engine() : scene_(std::make_unique<Scene>(this)), previous_(g_current) {
    g_current = this;
}

Engine::~Engine() {
    // The scene is cleared while this engine is still current and its routine list still exists,
    // so teardown code that reaches for either finds them.
    scene_->Clear();
    routines_.clear();
    scene_.reset();
    if (g_current == this) g_current = previous_;
}

Engine* Engine::Current() {
    return g_current;
}

int Engine::AddHook(FramePhase phase, std::function<void()> fn) {
    int id = nextHookId_++;
    hooks_.push_back(Hook{id, phase, std::move(fn)});
    return id;
}

void Engine::RemoveHook(int id) {
    // Only the function is blanked. Erasing here would shift the entries that a running RunHooks
    // is indexing.
    for (auto& h : hooks_)
        if (h.id == id) h.fn = nullptr;  // compacted after the running phase
}

void Engine::RunHooks(FramePhase phase) {
    // Hooks added while running wait for the next frame; removed ones are skipped.
    size_t n = hooks_.size();
    for (size_t i = 0; i < n && i < hooks_.size(); ++i)
        if (hooks_[i].phase == phase && hooks_[i].fn) {
            // The copy also keeps the callable alive if the hook adds another one and the vector
            // reallocates. The count taken above limits this phase only: a hook added for a later
            // phase still runs in the current frame.
            auto fn = hooks_[i].fn;  // the hook may remove itself
            fn();
        }
    std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}

const std::shared_ptr<Engine::Order>& Engine::WalkOrder() {
    if (!order_ || orderVersion_ != scene_->Version()) {
        // A fresh list is built instead of refilling the old one, because a walk in progress may
        // still hold the old one.
        auto order = std::make_shared<Order>();
        order->reserve(order_ ? order_->size() : 64);
        // Depth-first, parents before children, siblings in order.
        std::vector<Node*> stack{scene_->Root()};
        while (!stack.empty()) {
            Node* n = stack.back();
            stack.pop_back();
            // Skipping an inactive node also skips its whole subtree, as its children are never
            // pushed.
            if (!n->ActiveInHierarchy()) continue;
            for (auto& c : n->Components())
                if (c->live_ && !c->destroyed_) order->push_back(Entry{c.get(), c->Life()});
            // Pushed in reverse because the stack pops the last one first: for children A, B the
            // pushes are B, A, so A and all below it come out before B.
            for (auto it = n->Children().rbegin(); it != n->Children().rend(); ++it)
                stack.push_back(it->get());
        }
        order_ = std::move(order);
        orderVersion_ = scene_->Version();
    }
    return order_;
}

void Engine::Walk(void (Component::*hook)()) {
    std::shared_ptr<Order> order = WalkOrder();  // held: a rebuild mid-walk must not free it
    // Alive must be tested first, since the component may already be deleted. A component that
    // went live after this frame's RunStarts is not started yet, so it gets no updates until the
    // next frame.
    for (const Entry& e : *order)
        if (e.Alive() && e.c->live_ && e.c->started_ && !e.c->destroyed_) (e.c->*hook)();
}

void Engine::QueueStart(Component* c) {
    pendingStart_.push_back(Entry{c, c->Life()});
}

void Engine::RunStarts() {
    while (!pendingStart_.empty()) {
        // Start may make more components live and queue them. They land in the emptied list and
        // are started by the next turn of the loop, within the same call.
        std::vector<Entry> batch;
        batch.swap(pendingStart_);
        for (const Entry& e : batch)
            if (e.Alive() && e.c->live_ && !e.c->started_ && !e.c->destroyed_) {
                // Set before the call, so a component queued twice still gets a single Start.
                e.c->started_ = true;
                e.c->Start();
            }
    }
}

RoutineId Engine::StartRoutine(Component* owner, Routine routine) {
    if (!routine.Valid()) return 0;
    auto slot = std::make_unique<RoutineSlot>(
        RoutineSlot{nextRoutineId_++, owner, owner->Life(), std::move(routine)});
    // The slot lives on the heap, so this pointer stays good if Begin starts another routine and
    // the vector grows.
    RoutineSlot* raw = slot.get();
    routines_.push_back(std::move(slot));
    raw->routine.Begin();  // runs to its first wait at once
    return raw->id;
}

void Engine::StopRoutine(RoutineId id) {
    // Clearing the owner lets a routine stop itself while its own step is running. The slot still
    // counts in RoutineCount until the next routine pass erases it.
    for (auto& s : routines_)
        if (s->id == id) s->owner = nullptr;  // removed after the routine pass
}

void Engine::StopRoutinesOf(Component* owner) {
    for (auto& s : routines_)
        if (s->owner == owner) s->owner = nullptr;
}

void Engine::StepRoutines() {
    size_t n = routines_.size();  // routines started in this pass wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        RoutineSlot* s = routines_[i].get();
        // The life record is read before the owner is dereferenced, as the owner may have been
        // deleted since the last pass.
        if (!s->owner || !s->life->object || !s->owner->live_) {
            s->owner = nullptr;
            continue;
        }
        if (!s->routine.Step(deltaTime_, unscaledDeltaTime_)) s->owner = nullptr;
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineSlot>& s) { return !s->owner; });
}

void Engine::Destroy(Node* node) {
    // The scene root can't be destroyed, and a repeated request is ignored.
    if (!node || node->IsDestroyRequested() || node == scene_->Root()) return;
    node->MarkDestroyRequested();
    destroyNodes_.emplace_back(node);
}

void Engine::Destroy(Component* component) {
    if (!component || component->IsDestroyRequested()) return;
    component->MarkDestroyRequested();
    destroyComponents_.emplace_back(component);
}

// Marks the whole subtree destroyed and collects its awoken components, parents first. OnDisable
// therefore runs throughout the subtree before the first OnDestroy.
void Engine::DisableTree(Node* n, std::vector<Ref<Component>>& awoken) {
    n->destroyed_ = true;
    n->RefreshActive();  // OnDisable of everything live below
    for (auto& c : n->Components())
        if (c->Awoken() && !c->destroyed_) awoken.emplace_back(c.get());
    for (auto& ch : n->Children()) DisableTree(ch.get(), awoken);
}

void Engine::FlushDestroys() {
    // Each pass takes both lists, components before nodes. Requests made by the hooks it calls go
    // into the emptied lists for the next pass, up to 64 passes.
    for (int guard = 0; guard < 64 && (!destroyNodes_.empty() || !destroyComponents_.empty()); ++guard) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& r : comps) {
            Component* c = r.Get();
            if (!c || c->destroyed_) continue;
            Node* n = c->node_;
            if (n) n->GoDead(c);
            c->destroyed_ = true;
            if (c->awoken_) c->OnDestroy();
            StopRoutinesOf(c);
            if (n) {
                auto& v = n->components_;
                auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; });
                if (it != v.end()) v.erase(it);  // deletes it
                if (n->scene_) n->scene_->Touch();
            }
        }
        auto nodes = std::move(destroyNodes_);
        destroyNodes_.clear();
        for (auto& r : nodes) {
            Node* n = r.Get();
            // A child queued along with its parent is skipped here once the parent's turn has
            // dealt with it.
            if (!n || n->destroyed_) continue;
            std::vector<Ref<Component>> awoken;
            DisableTree(n, awoken);
            for (auto& rc : awoken)
                if (Component* c = rc.Get(); c && !c->destroyed_) {
                    c->destroyed_ = true;
                    StopRoutinesOf(c);
                    c->OnDestroy();
                }
            if (Node* parent = n->Parent()) {
                auto& sib = parent->children_;
                auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == n; });
                if (it != sib.end()) sib.erase(it);
            }
            scene_->Touch();
        }
    }
    if (!destroyNodes_.empty() || !destroyComponents_.empty())
        Log::Warning("Engine: destroy requests keep creating destroy requests; the rest waits a frame");
}

void Engine::Frame(float realDelta) {
    if (realDelta < 0) realDelta = 0;
    inFrame_ = true;
    ++frameCount_;
    unscaledDeltaTime_ = realDelta;
    deltaTime_ = realDelta * timeScale_;
    unscaledTime_ += realDelta;
    time_ += deltaTime_;

    MainThread::Drain();
    RunHooks(FramePhase::Input);
    RunStarts();

    // A stall never makes more than about a third of a second of fixed steps.
    fixedAccumulator_ = std::min(fixedAccumulator_ + double(deltaTime_), 0.34);
    // With an empty accumulator, a delta of 0.05 gives two steps and carries about 0.01 over; the
    // 0.34 cap allows 17 steps. The small tolerance keeps rounding from delaying a step that is
    // due. At time scale 0 nothing accumulates, yet Update still runs.
    while (fixedAccumulator_ + 1e-7 >= fixedDeltaTime_) {
        fixedAccumulator_ -= fixedDeltaTime_;
        inFixedStep_ = true;
        Walk(&Component::FixedUpdate);
        RunHooks(FramePhase::Physics);
        inFixedStep_ = false;
    }

    Walk(&Component::Update);
    StepRoutines();
    RunHooks(FramePhase::Tweens);
    Walk(&Component::LateUpdate);
    RunHooks(FramePhase::AfterLateUpdate);
    RunHooks(FramePhase::Render);
    // Runs before the EndOfFrame hooks, so they see the tree without the destroyed objects.
    // Anything they destroy waits for the next flush.
    FlushDestroys();
    RunHooks(FramePhase::EndOfFrame);
    inFrame_ = false;
}

void Engine::SendApplicationPause(bool paused) {
    // Components that are live but not yet started are told too, unlike in Walk.
    std::shared_ptr<Order> order = WalkOrder();
    for (const Entry& e : *order)
        if (e.Alive() && e.c->live_) e.c->OnApplicationPause(paused);
}

void Engine::SendApplicationFocus(bool focused) {
    std::shared_ptr<Order> order = WalkOrder();
    for (const Entry& e : *order)
        if (e.Alive() && e.c->live_) e.c->OnApplicationFocus(focused);
}

// --- Time ------------------------------------------------------------------

float Time::DeltaTime() {
    // Inside a fixed step this is the fixed step length, so the same script code works in
    // FixedUpdate and Update. With no engine the clocks read 0 and the time scale 1.
    return g_current ? g_current->DeltaTime() : 0.f;
}
float Time::UnscaledDeltaTime() {
    return g_current ? g_current->UnscaledDeltaTime() : 0.f;
}
float Time::TimeScale() {
    return g_current ? g_current->TimeScale() : 1.f;
}
void Time::SetTimeScale(float s) {
    if (g_current) g_current->SetTimeScale(s);
}
double Time::Now() {
    return g_current ? g_current->GameTime() : 0.0;
}
double Time::UnscaledNow() {
    return g_current ? g_current->UnscaledTime() : 0.0;
}
int64_t Time::FrameCount() {
    return g_current ? g_current->FrameCount() : 0;
}

// --- MainThread ------------------------------------------------------------

void MainThread::Post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(g_postMutex);
    g_posted->push_back(std::move(fn));
}

void MainThread::Drain() {
    // Take the whole queue under the lock and run it outside, so posted work
    // may post more (it runs next frame).
    std::deque<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(g_postMutex);
        work.swap(*g_posted);
    }
    for (auto& fn : work)
        if (fn) fn();
}

size_t MainThread::Pending() {
    std::lock_guard<std::mutex> lock(g_postMutex);
    return g_posted->size();
}

void Destroy(Node* node) {
    if (node) node->Destroy();
}
void Destroy(Component* component) {
    if (component) component->Destroy();
}

}  // namespace engine
