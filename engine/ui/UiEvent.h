#pragma once
// A list of listeners called in the order they were added (a button's
// onClick). Listeners may add or remove listeners, or destroy what owns the
// event, while it is being invoked: one removed during the call is not
// called any more, one added waits for the next Invoke.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class UiEvent {
  public:
    using ListenerId = int;

    UiEvent() = default;
    ~UiEvent() { *alive_ = false; }
    UiEvent(const UiEvent&) = delete;
    UiEvent& operator=(const UiEvent&) = delete;

    // Returns an id for RemoveListener (a std::function cannot be compared).
    ListenerId AddListener(std::function<void()> fn);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners();
    int ListenerCount() const { return int(listeners_.size()); }

    void Invoke();

  private:
    struct Listener {
        ListenerId id;
        std::shared_ptr<std::function<void()>> fn;
    };
    bool Has(ListenerId id) const;

    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
