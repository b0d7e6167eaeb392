#pragma once
// Process-wide state, and the one way to put all of it back.
//
// Everything the process keeps outside the scene (the game's managers, the
// engine's paths, settings, random source, clock, sound record, main-thread
// queue, tweens, the service stand-ins) joins one registry, and
// Globals::ResetAll() returns every piece to the state it had when the
// process started. The application's teardown calls it, and so does every
// test bed before it sets up and when it is done, so no test inherits what
// an earlier one left behind. A bed that needs a piece set up its own way
// sets it after the reset.
//
// Two shapes join:
//
//   - Global<T>: a value of plain state (a struct of fields with their first
//     values as member initialisers). A reset makes a fresh T in its place.
//     Declare it at namespace scope in the owner's .cpp, or as a
//     function-local static where another static may read it first. State
//     that has a reset of its own joins with Globals::Join, in the .cpp that
//     defines the functions using it (the libraries are static: the linker
//     drops an object file nobody names, and its joining with it).
//
//   - Singleton<T>: a manager reached as T::Instance(), made on first use.
//     A reset destroys it and the next Instance() makes a new one, exactly as
//     the first use in a fresh process does. Its constructor takes a key only
//     Singleton<T> can make, so an instance made any other way (a hand-made
//     `static T instance;`, a copy) does not build: a singleton cannot skip
//     the registry.
//
// A manager whose life is the scene's is not a singleton: it is a component
// the scene owns and is reached as T::Current() (SceneOwned<T>), which reads
// empty once the scene destroys it and so needs no reset.
//
// Main thread only, except Singleton<T>::Instance(), which workers may call
// once the instance exists. ResetAll() runs while nothing else touches the
// state, with one exception: when background work still runs, an instance a
// worker may hold (see kWorkersHoldIt) is left to that worker, alive until
// the process ends, and the next Instance() makes a fresh one.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Globals {
  public:
    using ResetFn = std::function<void()>;

    // Joins a piece of state under a name of its own. Refused (false, with an
    // error line) for a name already joined, for an empty reset, and while a
    // reset pass runs: state born in the middle of a reset would survive it.
    static bool Join(std::string_view name, ResetFn reset);
    // Resets every joined piece, the last joined first (later state may lean
    // on earlier state while it goes).
    static void ResetAll();
    // The joined names, in joining order.
    static std::vector<std::string> Names();
    static bool Joined(std::string_view name);
    // During a pass: whether background work (BackgroundWork::Busy) was
    // running when it began.
    static bool WorkersBusyAtReset();

    // Keeps an object alive until the process ends (an old instance that a
    // worker still holds).
    static void KeepUntilExit(std::shared_ptr<void> object);
};

// A value of process state that a reset makes anew.
template <class T>
class Global {
  public:
    explicit Global(std::string_view name) {
        Globals::Join(name, [this] { Renew(); });
    }
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;

    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

  private:
    void Renew() {
        value_.~T();
        new (&value_) T();
    }
    T value_{};
};

// Base of a process-wide manager: `class X : public engine::Singleton<X>`
// with a constructor `explicit X(Key key) : Singleton(key) {}` (and whatever
// else it sets up). A manager that a worker thread may still be using when
// the registry resets declares `static constexpr bool kWorkersHoldIt = true;`.
template <class T>
class Singleton {
  public:
    static T& Instance() {
        T* p = slot_.load(std::memory_order_acquire);
        return p ? *p : Create();
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

  protected:
    // Only Singleton<T> makes one, so only Instance() can make a T.
    class Key {
        friend class Singleton<T>;
        Key() = default;
    };
    explicit Singleton(Key) {}
    ~Singleton() = default;

  private:
    static T& Create();
    static void Retire();
    static inline std::atomic<T*> slot_{nullptr};
};

// Demangled C++ name of a type, the registry's name for a singleton.
std::string GlobalTypeName(const char* mangled);

template <class T>
T& Singleton<T>::Create() {
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    if (T* p = slot_.load(std::memory_order_acquire)) return *p;
    static const bool joined = Globals::Join(GlobalTypeName(typeid(T).name()), &Retire);
    (void)joined;
    T* p = new T(Key{});
    slot_.store(p, std::memory_order_release);
    return *p;
}

template <class T>
void Singleton<T>::Retire() {
    T* p = slot_.exchange(nullptr, std::memory_order_acq_rel);
    if (!p) return;
    if constexpr (requires { T::kWorkersHoldIt; }) {
        if (T::kWorkersHoldIt && Globals::WorkersBusyAtReset()) {
            Globals::KeepUntilExit(std::shared_ptr<void>(p, [](void*) {}));
            return;
        }
    }
    delete p;
}

// Base of a component of which a scene holds one and the game reaches
// without a path: `class X : public engine::Component, public
// engine::SceneOwned<X>`, calling Claim(this) in Awake. X::Current() is the
// latest claimant still alive, or nullptr; the scene deleting it empties it.
template <class T>
class SceneOwned {
  public:
    static T* Current() { return current_.Get(); }

  protected:
    static void Claim(T* self) { current_ = self; }
    // For a component that stops serving before it is deleted.
    static void Release(T* self) {
        if (current_.Get() == self) current_.Reset();
    }

  private:
    static inline Ref<T> current_;
};

}  // namespace engine
