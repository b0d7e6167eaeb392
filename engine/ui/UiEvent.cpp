#include "engine/ui/UiEvent.h"

#include <algorithm>

namespace engine {

UiEvent::ListenerId UiEvent::AddListener(std::function<void()> fn) {
    if (!fn) return 0;
    ListenerId id = nextId_++;
    listeners_.push_back(Listener{id, std::make_shared<std::function<void()>>(std::move(fn))});
    return id;
}

void UiEvent::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void UiEvent::RemoveAllListeners() {
    listeners_.clear();
}

bool UiEvent::Has(ListenerId id) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
}

void UiEvent::Invoke() {
    // Work from a snapshot; the shared function objects stay alive through
    // their own call even when the listener removes itself.
    std::vector<Listener> snapshot = listeners_;
    std::shared_ptr<bool> alive = alive_;
    for (const Listener& l : snapshot) {
        if (!*alive) return;  // a listener destroyed the event's owner
        if (Has(l.id)) (*l.fn)();
    }
}

}  // namespace engine
