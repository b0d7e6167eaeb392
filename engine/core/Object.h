#pragma once
// Base of every engine object that scripts may hold a handle to (nodes and
// components). An object owns a small shared "life" record; weak handles
// (Ref<T>) read that record, so a destroyed object reads as empty instead of
// dangling.
#include <memory>

namespace engine {

class Object;

struct ObjectLife {
    Object* object = nullptr;
};

class Object {
  public:
    Object() : life_(std::make_shared<ObjectLife>(ObjectLife{this})) {}
    virtual ~Object() { life_->object = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ObjectLife>& Life() const { return life_; }
    // True once Destroy() was asked for; the object itself stays usable until
    // the end of the frame, when the engine deletes it.
    bool IsDestroyRequested() const { return destroyRequested_; }

  protected:
    void MarkDestroyRequested() { destroyRequested_ = true; }

  private:
    std::shared_ptr<ObjectLife> life_;
    bool destroyRequested_ = false;
};

// Weak handle to an engine object. Cheap to copy; Get() is empty once the
// object has been deleted.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) {
            life_ = static_cast<const Object*>(p)->Life();
            ptr_ = p;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return (life_ && life_->object) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        life_.reset();
        ptr_ = nullptr;
    }

  private:
    std::shared_ptr<ObjectLife> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
